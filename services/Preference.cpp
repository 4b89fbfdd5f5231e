#include "services/Preference.h"

#include "engine/storage/PlayerPrefs.h"

namespace Preference {

namespace {
constexpr const char* kSoundKey = "setting_sound";
}

bool Sound() { return engine::PlayerPrefs::GetInt(kSoundKey, 1) == 1; }

void SetSound(bool on) { engine::PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0); }

}

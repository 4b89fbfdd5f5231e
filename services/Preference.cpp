#include "services/Preference.h"

#include "engine/storage/PlayerPrefs.h"
#include "foundation/Const.h"

namespace Preference {

namespace {
constexpr const char* kSoundKey = Const::PrefsKey::SETTING_SOUND;
}

bool Sound() { return engine::PlayerPrefs::GetInt(kSoundKey, 1) == 1; }

void SetSound(bool on) { engine::PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0); }

}

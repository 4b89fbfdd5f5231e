#include "services/PlayerHelper.h"

#include "engine/storage/PlayerPrefs.h"

#include <random>

namespace ABTest::Helper {

PlayerEntity PlayerHelper::GetEntity()
{
    if (_entity)
        return *_entity;
    int id = engine::PlayerPrefs::GetInt(ID, -1);
    if (id < 0) {
        std::random_device device;
        id = std::uniform_int_distribution<int>(1, 100)(device);
        engine::PlayerPrefs::SetInt(ID, id);
    }
    _entity = PlayerEntity(id);
    return *_entity;
}

void PlayerHelper::ResetForTests() { _entity.reset(); }

}

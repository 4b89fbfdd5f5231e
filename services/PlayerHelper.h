#pragma once
#include <optional>

namespace ABTest::Helper {

struct PlayerEntity {
    explicit PlayerEntity(int id)
        : Id(id)
    { }
    int Id; // the bucket, 1 to 100
};

// The player's A/B bucket: drawn uniformly from 1 to 100 once per install and kept in the preferences.
class PlayerHelper {
public:
    static constexpr const char* ID = "ABTEST_PLAYER_ID";

    static PlayerEntity GetEntity();
    static void ResetForTests(); // forgets the kept entity; the preference stays

private:
    static inline std::optional<PlayerEntity> _entity;
};

}

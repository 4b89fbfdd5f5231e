#pragma once
#include "services/BaseItemBean.h"
#include "services/LenientJson.h"

#include <memory>
#include <string>
#include <vector>

namespace Logic::Scripts::V2::Honor::Logic {

// One level of an honor: claimable once the count reaches `count`; grants `reward` hints.
struct Level {
    std::string level;
    int count = 0;
    int reward = 0;
};

// An honor of the configuration, with the player's counts merged in at load.
class HonorBean : public ::Logic::Scripts::ListView::BaseItemBean {
public:
    bool CanReward() const;
    bool Reward();
    bool End() const { return currLevel >= static_cast<int>(levels.size()); }
    bool HasNextLevel() const { return currLevel < static_cast<int>(levels.size()) - 1; }
    // Past the last level, the last level answers. 0 for an honor without levels.
    int LevelTarget(int level) const;
    int CurrentTarget() const { return LevelTarget(currLevel); }
    int CurrentReward() const;
    std::string ToString() const;

    static HonorBean FromJsonObject(const LenientJson::Json& object); // throws LenientJson::ReadError

    std::string id;
    std::string key;
    std::string icon;
    std::string title;
    std::string subTitle;
    int hasDot = 0;
    bool show = false;
    bool operable = false;
    std::vector<Level> levels;
    int currLevel = 0;
    int currCount = 0;

private:
    const Level* LevelAt(int level) const;
};

// The player's counts of one honor, stored under the honor's id.
class HonorProgress {
public:
    bool ShouldShow() const { return showLevel < 0 || showLevel < currLevel; }
    void Showed() { showLevel = currLevel; }
    std::string ToString() const;

    LenientJson::Json ToJsonObject() const;
    static HonorProgress FromJsonObject(const LenientJson::Json& object); // throws LenientJson::ReadError

    std::string id;
    std::string key;
    int currLevel = 0;
    int currCount = 0;
    int showLevel = -1; // the level last announced; -1 never
};

namespace HonorKey {
inline constexpr const char* KeyShare = "share";
inline constexpr const char* KeyLogin = "login";
inline constexpr const char* KeyArt = "all";
inline constexpr const char* KeyClassify = "cid";
}

}

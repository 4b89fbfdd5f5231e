#pragma once
#include "engine/core/Forward.h"

#include <optional>
#include <string>
#include <vector>

namespace Logic::Scripts::Manger {

// The pictures a rewarded video unlocked, and those freed of their watermark. Each list is a JSON
// array of ids in the preferences, saved whole on every change. Lives as long as the engine.
class ImageRewardManager {
public:
    enum class Type { Images = 0, Water = 1 };

    explicit ImageRewardManager(engine::Engine& engine);
    static ImageRewardManager& Instance();

    // Start-up calls it only to create the lists.
    void OnInit() { }
    // Exact id match; any kind but the two lists answers true.
    bool IsReward(const std::string& imageId, Type type);
    // Appends (no duplicate check) and saves that list at once.
    void AddImageId(const std::string& imageId, Type type);

    // A stored list's text as ids; nothing (logged) when it is no list of ids, so a damaged
    // preference starts the list empty instead of stopping the game. `key` names it in the log.
    static std::optional<std::vector<std::string>> ParseStoredIds(const std::string& text, const char* key);

    const std::string& RewardImages() const { return _rewardImages; }
    void SetRewardImages(std::string text);
    const std::string& RewardWager() const { return _rewardWater; }
    void SetRewardWager(std::string text);

private:
    std::optional<std::vector<std::string>>* ListOf(Type type);
    void Save(Type type);

    std::string _rewardImages;
    std::string _rewardWater;
    std::optional<std::vector<std::string>> _rewardedIds;
    std::optional<std::vector<std::string>> _rewardedIdsWater;
};

}

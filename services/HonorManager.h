#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Handle.h"
#include "services/HonorBean.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Logic::Scripts::V2::Honor::Logic {

// The honors: their definitions from the packaged configuration and the player's progress,
// stored whole as JSON in the player data. Ticks that arrive before the configuration has loaded
// wait and are applied, in order, at load. Main thread only; lives as long as the engine.
class HonorManager {
public:
    explicit HonorManager(engine::Engine& engine);
    static HonorManager& Instance();

    // Loads the configuration bundle; `finish` runs once it is applied (or failed).
    void LoadHonorConfig(std::function<void()> finish = {});
    // The configuration text; missing or malformed leaves the game without honors.
    void ParseData(const std::optional<std::string>& text);
    void InitBeans(const std::vector<HonorBean>& beans);

    void OnHonorTick(const std::vector<std::string>& keys);
    void OnHonorTick(const std::string& key);
    void DoHonorTick(const std::string& key);
    void CheckCanReward();
    // After the honors screen raised the honor's level: stores it and re-evaluates CanReward.
    void Reward(const HonorBean& honorBean);
    // A non-null list replaces the progress first.
    void SaveHonorProgresses(const std::vector<std::shared_ptr<HonorProgress>>* list = nullptr);

    const std::vector<std::shared_ptr<HonorBean>>& GetHonorBeans() const { return _beans; }
    const std::vector<std::shared_ptr<HonorProgress>>& HonorProgresses() const { return _progresses; }
    int HonorReachCount() const { return _totalReachCount; }
    std::shared_ptr<HonorProgress> FindProgressBean(const std::string& key) const;
    std::shared_ptr<HonorBean> FindHonorBean(const std::string& key) const;
    // The progress record of one honor; the records are tied to honors by id.
    std::shared_ptr<HonorProgress> FindProgressById(const std::string& id) const;
    // Reading clears it.
    bool DataChanged();
    void SetDataChanged(bool value) { _dataChanged = value; }

    bool Inited = false;
    bool CanReward = false;

    engine::AliveToken& GetAliveToken() { return _aliveToken; }

private:
    static std::vector<std::shared_ptr<HonorProgress>> ParseProgress(const std::string& text);
    int TakePending(const std::string& key);

    engine::Engine& _engine;
    std::vector<std::shared_ptr<HonorBean>> _beans;
    std::vector<std::shared_ptr<HonorProgress>> _progresses;
    int _totalReachCount = 0;
    std::vector<std::string> _pendingKeys;
    bool _dataChanged = false;
    engine::AliveToken _aliveToken;
};

}

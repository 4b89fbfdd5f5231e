#pragma once
#include "ads/core/ADGroup.h"
#include "ads/core/ADGroupSet.h"
#include "ads/core/IADGroupSetNotify.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nettask_test {

using UnitMaker = std::function<std::unique_ptr<ADSDK::ADTask>(ADSDK::ADGroup* group, const std::string& unitId)>;

// A placement "place" of one group whose units (unit id, how its task is made) come best first,
// built as the configuration parser builds one; a unit whose maker gives no task is left out.
inline std::unique_ptr<ADSDK::ADGroupSet> MakeWaterfall(
    ADSDK::ADType type, const std::vector<std::pair<std::string, UnitMaker>>& units, ADSDK::IADGroupSetNotify* notify)
{
    using namespace ADSDK;
    auto placement = std::make_unique<ADGroupSet>("place");
    placement->SetADType(type);
    placement->SetAutoRefresh(false);
    placement->SetAutoRequestWhenConsume(false);
    auto group = std::make_unique<ADGroup>(placement.get(), "place_g0");
    std::vector<ADTask*> all;
    auto ids = nlohmann::json::array();
    int priority = static_cast<int>(units.size());
    for (const auto& [id, make] : units) {
        auto task = make(group.get(), id);
        if (!task)
            continue;
        task->SetADType(type);
        task->SetPriority(priority--);
        task->SetWeight(1);
        all.push_back(task.get());
        ids.push_back({ { "adUnitId", id } });
        group->AddADTask(std::move(task));
    }
    placement->AddADGroup(std::move(group));
    placement->recordTaskOriOrders(ids);
    placement->GetADWeightDecision().InitWeightInfo(all);
    placement->SetNotify(notify);
    return placement;
}

}

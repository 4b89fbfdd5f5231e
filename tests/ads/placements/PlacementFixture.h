#pragma once
#include "ads/core/ADGroupSet.h"
#include "ads/core/ADManagerImpl.h"
#include "ads/placements/GameAdManager.h"
#include "foundation/Log.h"
#include "services/ADInfo.h"
#include "tests/ads/core/AdTestDoubles.h"
#include "tests/services/RecordingPlugin.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace placements_test {

using namespace ad_test;

// The ad fixture with the game's facade looking its placements up here, the analytics events
// recorded as "name|key=value" (or "name|key" for an empty value) and the game's log lines in
// the captured console.
class PlacementFixture : public AdFixture {
protected:
    PlacementFixture()
    {
        services_test::RecordingPlugin::Install(events);
        BaseFramework::Log::logVireoStack = true;
        // The manager serves the placements; the fixture's stand-in keeps hearing the SDK's
        // analytics and requests.
        ADManagerImpl::Instance();
        IADManagerServices::Set(&services);
    }
    ~PlacementFixture() override
    {
        if (auto* object = GetEngine().FindGameObject("ADSDK"))
            engine::Object::DestroyImmediate(object);
        GameAdManager::onAdInited = nullptr;
        GameAdManager::isAdInited = false;
        ADInfo::onAdsRemoved = nullptr;
        BaseFramework::Log::logVireoStack = false;
        services_test::RecordingPlugin::Install(spareEvents);
    }

    // A placement of one group, its units best first, handed to the manager.
    ADGroupSet& Add(const std::string& id, ADType type, const std::vector<UnitSpec>& units)
    {
        auto placement = MakePlacement(id, type, { units });
        auto& added = *placement;
        ADManagerImpl::Instance()->AddADGroupSet(std::move(placement));
        return added;
    }
    // Drops every placement, as a new configuration does.
    static void DropPlacements() { ADManagerImpl::Instance()->UnInit(); }
    // Requests the placement and loads the unit.
    void Ready(ADGroupSet& placement, const std::string& unitId)
    {
        placement.StartRequest();
        Task(placement, unitId).Requested()->HandleOnAdLoaded("ok");
    }
    // The view of that unit that the last show put up.
    FakeView& Shown(ADGroupSet& placement, const std::string& unitId)
    {
        auto& task = Task(placement, unitId);
        for (int slot = 0; slot < 2; ++slot)
            if (auto* view = task.View(slot); view && view->GetIsShowing())
                return *view;
        ADD_FAILURE() << unitId << " shows nothing";
        return *task.View(0);
    }
    int Requests(const std::string& unitId) const
    {
        int count = 0;
        for (const auto& line : viewLog)
            count += line.starts_with(unitId + "[") && line.ends_with(".StartRequest");
        return count;
    }
    bool Sent(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    std::vector<std::string> events;
    std::vector<std::string> spareEvents;
};

}

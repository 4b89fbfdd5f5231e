/*
 * Supplies the ad tests with a world that has no network: a hand-set Unix clock, a recording
 * manager, and views and tasks that do what a test tells them. The fixture builds placements whose
 * groups own FakeTasks, and those create FakeViews on demand; a test answers on a view and reads
 * the effects from the recorders. Tasks and views write to one shared call log by reference, so
 * calls from several placements appear in the order they happened. Clock and manager are installed
 * globally and removed when the fixture ends, so placements must not outlive it.
 */
#pragma once
#include "ads/core/ADCacheTask.h"
#include "ads/core/ADContainer.h"
#include "ads/core/ADGroup.h"
#include "ads/core/ADGroupSet.h"
#include "ads/core/ADSDKSetting.h"
#include "ads/core/ADTimer.h"
#include "ads/core/IADGroupSetNotify.h"
#include "ads/core/IADManagerServices.h"
#include "engine/core/Debug.h"
#include "engine/java/JavaRuntime.h"
#include "foundation/Loom.h"
#include "host/AdSdkHelpers.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ad_test {

using namespace ADSDK;

// Unix time the tasks and timers read, stepped by the test.
class ManualUnixClock {
public:
    // The installed function keeps a pointer to this object, so it must stay in place while in
    // use. Only one may exist at a time, since its destructor brings the real clock back.
    ManualUnixClock()
    {
        ADTimer::Clock = [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(_seconds)); };
    }
    ~ManualUnixClock()
    {
        ADTimer::Clock = [] { return std::chrono::system_clock::now(); };
    }
    void Advance(int64_t seconds) { _seconds += seconds; }
    int64_t Seconds() const { return _seconds; }

private:
    int64_t _seconds = 1'800'000'000;
};

// Stands in for the ad manager: records the analytics, answers the network start and words
// the error codes as the network error helpers do.
class RecordingServices : public IADManagerServices {
public:
    // sampled tells which of the two send methods the event came through.
    struct Event {
        std::string name;
        ADEventFields fields;
        bool sampled;
    };

    bool InitPlatformSetting(ADPlatform platform) override
    {
        // Recorded before the answer is known, so refused network starts are listed too.
        initCalls.push_back(platform);
        return !failingPlatforms.contains(platform);
    }
    void SendEvent(const std::string& name, const ADEventFields& fields) override
    {
        events.push_back({ name, fields, false });
    }
    void SendSampleEvent(const std::string& name, const ADEventFields& fields) override
    {
        events.push_back({ name, fields, true });
    }
    void OnADGroupSetStartRequest(ADGroupSet& groupSet) override
    {
        startRequests.push_back(groupSet.GetID());
        // Loom's tick drives the timeout monitors, so they work once a placement has started.
        Loom::Initialize();
    }
    // These words end up in log lines that tests compare, such as "(Server error)"; other codes
    // give an empty text.
    std::string GetMsgFromMsg(ErrorCode code) override
    {
        switch (code) {
        case ErrorCode::NotFill:
            return "No Fill";
        case ErrorCode::TimerOutNotRetry:
            return "严重timeout";
        case ErrorCode::ServerError:
            return "Server error";
        default:
            return "";
        }
    }

    // Returns copies in sending order, sampled or not, so a result does not grow with later
    // events.
    std::vector<Event> Named(const std::string& name) const
    {
        std::vector<Event> found;
        for (const auto& e : events)
            if (e.name == name)
                found.push_back(e);
        return found;
    }

    std::set<ADPlatform> failingPlatforms;
    std::vector<ADPlatform> initCalls;
    std::vector<Event> events;
    std::vector<std::string> startRequests;
};

// A network view that does only what the test tells it; every call lands in a shared log as
// "<unit>[<slot>].<Call>".
class FakeView : public ADContainer {
public:
    FakeView(std::string unitId, std::vector<std::string>& log)
        : _unitId(std::move(unitId))
        , _log(log)
    { }

    std::string GetName() override { return "FakeView"; }
    void StartRequest() override
    {
        // Each override calls the base first, so whatever the base sets off is logged ahead of
        // this call's own line.
        ADContainer::StartRequest();
        Record("StartRequest");
    }
    void ShowView() override
    {
        ADContainer::ShowView();
        Record("ShowView");
    }
    void HideView() override
    {
        ADContainer::HideView();
        Record("HideView");
    }
    void Destroy() override
    {
        ADContainer::Destroy();
        Record("Destroy");
        destroyed = true;
    }
    bool IsAutoShowByPlatform() override { return autoShow; }

    void Fail(ErrorCode error, const std::string& msg = "failed", int raw = RawError::None)
    {
        // Must come before the handler, which is given only the message and the raw code and not
        // the ErrorCode.
        SetLastError(error);
        HandleOnAdLoadFailed(msg, raw);
    }
    ADTask_State State() const { return mState; }
    // Sets the state directly, without the notifications and events a handler would cause.
    void ForceState(ADTask_State state) { mState = state; }

    bool autoShow = false;
    bool destroyed = false;

private:
    // Reads the slot number at each call because the constructor is not given one.
    void Record(const std::string& call) { _log.push_back(_unitId + "[" + std::to_string(GetTag()) + "]." + call); }

    std::string _unitId;
    std::vector<std::string>& _log;
};

// A network task whose views are FakeViews; the network rules it overrides are settable.
class FakeTask : public ADCacheTask {
public:
    FakeTask(ADGroup* parent, ADPlatform platform, std::string id, std::vector<std::string>& log)
        : ADCacheTask(parent, platform, std::move(id))
        , _log(log)
    { }

    // Gives null for a slot outside the list. The cast holds because createAdView below makes
    // nothing but FakeViews.
    FakeView* View(int slot) const
    {
        if (slot < 0 || slot >= static_cast<int>(mViews.size()))
            return nullptr;
        return static_cast<FakeView*>(mViews[slot].get());
    }
    // A retry may ask a different view, so fetch this again after each failure instead of keeping
    // the pointer.
    FakeView* Requested() { return static_cast<FakeView*>(getLastRequestView()); }
    // One bit per slot: 0b01 is slot 0 alone, 0b11 both.
    int UseFlags() const { return mUseVewFlag; }
    int CreatedViews() const { return _created; }

    bool InterceptRequest(int requestCount) override
    {
        interceptCounts.push_back(requestCount);
        // The hook returns true to let a request through, the reverse of the flag.
        return !intercept;
    }
    // The same interval for whatever error came last; the default 0 imposes no wait.
    int GetMinRetryIntervalTime(const RawError&) override { return minRetryInterval; }

    bool intercept = false;
    int minRetryInterval = 0;
    bool alwaysCreate = false;
    std::vector<int> interceptCounts;

protected:
    std::shared_ptr<ADContainer> createAdView() override
    {
        // Counts replacements too, so tests can tell a reused view from a new one in the same
        // slot.
        ++_created;
        return std::make_shared<FakeView>(GetID(), _log);
    }
    // When true, a retry destroys the slot's view and asks a new one.
    bool isAlwaysCreateIntance() override { return alwaysCreate; }

private:
    std::vector<std::string>& _log;
    int _created = 0;
};

// The game's listener: "<Call>:<unit>" lines.
class RecordingNotify : public IADRewardNotify {
public:
    void OnAdLoad(ADTask& task) override { calls.push_back("OnAdLoad:" + task.GetID()); }
    void OnAdLoadFailed() override { calls.push_back("OnAdLoadFailed"); }
    void OnAdClicked(ADTask& task) override { calls.push_back("OnAdClicked:" + task.GetID()); }
    void OnAdShow(ADTask& task) override { calls.push_back("OnAdShow:" + task.GetID()); }
    void OnAdClosed(ADTask& task) override { calls.push_back("OnAdClosed:" + task.GetID()); }
    void OnAdLeavingApplication(ADTask& task) override { calls.push_back("OnAdLeavingApplication:" + task.GetID()); }
    void OnAdGroupLoad(ADTask& task) override { calls.push_back("OnAdGroupLoad:" + task.GetID()); }
    // The reward value itself is dropped; only its class text is recorded.
    void OnRewarded(ADTask& task, const std::any&, const std::string& dataClazz) override
    {
        calls.push_back("OnRewarded:" + task.GetID() + ":" + dataClazz);
    }
    void OnNotRewarded(ADTask& task, const std::any&, const std::string& dataClazz) override
    {
        calls.push_back("OnNotRewarded:" + task.GetID() + ":" + dataClazz);
    }

    std::vector<std::string> calls;
};

// Filled by position, so the field order matters: { "u1", 3, 1 } is ID, priority, weight.
struct UnitSpec {
    std::string id;
    int priority = 0;
    int weight = 1;
    ADPlatform platform = ADPlatform::AdMob;
};

// An engine on the manual clock with the SDK's log captured, a manual Unix clock and the
// recording manager stand-in.
class AdFixture : public testing_support::EngineFixture {
protected:
    AdFixture()
    {
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        host::RegisterAdSdkHelpers();
        ADSDKSetting::SetReleaseMode(false);
        IADManagerServices::Set(&services);
        // The counter is static and would otherwise carry over from earlier tests.
        ADGroupSet::serialNum = 0;
    }
    ~AdFixture() override
    {
        // Runs while services still exists, so the global pointer never points at a destroyed
        // object.
        IADManagerServices::Set(nullptr);
        engine::JavaRuntime::Get().Reset();
    }

    // A placement built the way the configuration parser builds one: groups as given (best
    // first), the weight table over every unit.
    std::unique_ptr<ADGroupSet> MakePlacement(const std::string& id, ADType type,
        const std::vector<std::vector<UnitSpec>>& groups, const std::set<int>& passiveGroups = {})
    {
        auto placement = std::make_unique<ADGroupSet>(id);
        placement->SetADType(type);
        placement->SetAutoRefresh(type == ADType::Banner);
        // Plain pointers gathered on the way; the groups own the tasks, and moving a unique_ptr
        // leaves the task at its address.
        std::vector<ADTask*> all;
        nlohmann::json units = nlohmann::json::array();
        int index = 0;
        for (const auto& specs : groups) {
            bool passive = passiveGroups.contains(index);
            // The index is raised only after the passive check has read it, so both count from 0
            // and the first group is "<id>_g0".
            auto group = std::make_unique<ADGroup>(placement.get(), id + "_g" + std::to_string(index++), passive);
            for (const auto& spec : specs) {
                auto task = std::make_unique<FakeTask>(group.get(), spec.platform, spec.id, viewLog);
                task->SetADType(type);
                task->SetPriority(spec.priority);
                task->SetWeight(spec.weight);
                all.push_back(task.get());
                // Adds an object such as {"adUnitId": "u1"}, in the order the units are given
                // across all groups.
                units.push_back({ { "adUnitId", spec.id } });
                group->AddADTask(std::move(task));
            }
            placement->AddADGroup(std::move(group));
        }
        // Comes after the loop because the original order and the weight table both cover the
        // units of every group.
        placement->recordTaskOriOrders(units);
        placement->GetADWeightDecision().InitWeightInfo(all);
        return placement;
    }

    // The ID must belong to the placement, since the result is dereferenced unchecked. The cast
    // relies on MakePlacement having built the tasks.
    static FakeTask& Task(ADGroupSet& placement, const std::string& unitId)
    {
        return *static_cast<FakeTask*>(placement._getADTaskByTaskID(unitId));
    }

    // Whole seconds of both clocks, so Loom's one-second tick fires once for each.
    void PassSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            // The Unix clock moves first, so the tick that follows already reads the new second; a
            // 2 s timer thus fires when the clock shows 2.
            unixClock.Advance(1);
            Step(1, 1.0f);
        }
    }

    ManualUnixClock unixClock;
    RecordingServices services;
    std::vector<std::string> viewLog;
    engine::LogCapture log;
};

}

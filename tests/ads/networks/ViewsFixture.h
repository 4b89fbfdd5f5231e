#pragma once
#include "ads/networks/AdMobViews.h"
#include "ads/networks/BuAdViews.h"
#include "ads/networks/FbViews.h"
#include "ads/networks/HwAdViews.h"
#include "ads/networks/VireoAdsBridge_Android.h"
#include "ads/networks/VireoViews.h"
#include "host/AdNetworkPlugins.h"
#include "tests/ads/core/AdTestDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace views_test {

using namespace ADSDK;

using ViewFactory = std::function<std::shared_ptr<ADContainer>(const std::string& unitId)>;

template <typename View> ViewFactory Make()
{
    return [](const std::string& unitId) { return std::make_shared<View>(unitId); };
}

// One network view: its class, its plugin, and how its task makes it.
struct ViewKind {
    const char* name;
    const char* network; // the plugin stand-in's name
    ADPlatform platform;
    ADType type;
    ViewFactory make;
};

inline const std::vector<ViewKind>& AllViews()
{
    static const std::vector<ViewKind> views = {
        { "AdMobBannerView", "admob", ADPlatform::AdMob, ADType::Banner, Make<AdMobBannerView>() },
        { "AdMobInterstitalView", "admob", ADPlatform::AdMob, ADType::Interstitial,
            [](const std::string& id) { return std::make_shared<AdMobInterstitalView>(id, ""); } },
        { "AdMobRewardView", "admob", ADPlatform::AdMob, ADType::Reward,
            [](const std::string& id) { return std::make_shared<AdMobRewardView>(id, ""); } },
        { "FbBannerView", "facebook", ADPlatform::FaceBook, ADType::Banner, Make<FbBannerView>() },
        { "FbInterstitalView", "facebook", ADPlatform::FaceBook, ADType::Interstitial, Make<FbInterstitalView>() },
        { "FbRewardView", "facebook", ADPlatform::FaceBook, ADType::Reward, Make<FbRewardView>() },
        { "BuAdBannerView", "buad", ADPlatform::BUAD, ADType::Banner, Make<BuAdBannerView>() },
        { "BuInterstitialView", "buad", ADPlatform::BUAD, ADType::Interstitial, Make<BuInterstitialView>() },
        { "BuRewardView", "buad", ADPlatform::BUAD, ADType::Reward, Make<BuRewardView>() },
        { "BuSplashView", "buad", ADPlatform::BUAD, ADType::Splash, Make<BuSplashView>() },
        { "HwAdBannerView", "hw", ADPlatform::Huawei, ADType::Banner, Make<HwAdBannerView>() },
        { "HwInterstitialView", "hw", ADPlatform::Huawei, ADType::Interstitial, Make<HwInterstitialView>() },
        { "HwRewardView", "hw", ADPlatform::Huawei, ADType::Reward, Make<HwRewardView>() },
        { "HwSplashView", "hw", ADPlatform::Huawei, ADType::Splash, Make<HwSplashView>() },
        { "VireoInterstitialView", "vireoads", ADPlatform::Vireo, ADType::Interstitial, Make<VireoInterstitialView>() },
        { "VireoRewardView", "vireoads", ADPlatform::Vireo, ADType::Reward, Make<VireoRewardView>() },
    };
    return views;
}

inline const ViewKind& Kind(const std::string& name)
{
    for (const auto& kind : AllViews())
        if (kind.name == name)
            return kind;
    throw std::invalid_argument("no view " + name);
}

// A network task whose views come from the view kind under test.
class ViewTask : public ADCacheTask {
public:
    ViewTask(ADGroup* parent, ADPlatform platform, std::string id, ViewFactory make)
        : ADCacheTask(parent, platform, std::move(id))
        , _make(std::move(make))
    { }

protected:
    std::shared_ptr<ADContainer> createAdView() override { return _make(GetID()); }

private:
    ViewFactory _make;
};

// The SDK core on the manual clocks with the desktop plugins: one placement of one unit
// ("unit") whose views are the kind under test, and the game's listener of it.
class ViewsFixture : public ad_test::AdFixture {
protected:
    ViewsFixture() { _plugins = host::RegisterAdNetworkPlugins(); }
    ~ViewsFixture() override
    {
        if (placement)
            placement->UnInit();
        placement.reset();
        probe.reset();
        _plugins->WaitIdle();
        engine::JavaRuntime::Get().Reset();
        _plugins.reset();
    }

    ADGroupSet& MakePlacement(const ViewKind& kind)
    {
        placement = std::make_unique<ADGroupSet>("place");
        placement->SetADType(kind.type);
        placement->SetAutoRefresh(false);
        placement->SetAutoRequestWhenConsume(false);
        auto group = std::make_unique<ADGroup>(placement.get(), "place_g0", false);
        auto task = std::make_unique<ViewTask>(group.get(), kind.platform, "unit", kind.make);
        task->SetADType(kind.type);
        task->SetPriority(1);
        task->SetWeight(1);
        ADTask* raw = task.get();
        group->AddADTask(std::move(task));
        placement->AddADGroup(std::move(group));
        placement->recordTaskOriOrders(nlohmann::json::array({ { { "adUnitId", "unit" } } }));
        placement->GetADWeightDecision().InitWeightInfo({ raw });
        placement->SetNotify(&notify);
        return *placement;
    }
    ADCacheTask& Unit() { return *static_cast<ADCacheTask*>(placement->_getADTaskByTaskID("unit")); }
    ADContainer* View() { return Unit().getLastRequestView(); }

    // A task of no placement that holds one view in slot 0; its reports show as SDK log lines.
    ADContainer& MakeProbe(const ViewKind& kind)
    {
        probe = std::make_unique<ViewTask>(nullptr, kind.platform, "unit", kind.make);
        return *probe->CreateAvailableAdView(0);
    }
    // How many reports of `report` ("HandleOnAdClosed", ...) the view in slot 0 made to its task.
    int Reports(const std::string& viewName, const std::string& report) const
    {
        const std::string text = log.Text();
        int count = 0;
        // The task writes its unit id before the view's name for loads only.
        for (const char* prefix : { "\t\t", "\t\tunit: " }) {
            const std::string line = std::string("[ADSDK_android] ") + prefix + viewName + "[0] " + report;
            for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
                ++count;
        }
        return count;
    }

    // The newest Java instance of a network's plugin (the plugins number them across networks).
    std::string NewestInstance(const std::string& network) const
    {
        std::string newest;
        for (int n = 1; n < 1000; ++n)
            if (_plugins->Find(network + "-" + std::to_string(n)))
                newest = network + "-" + std::to_string(n);
        return newest;
    }
    // Lets the plugin thread finish, then runs one frame, which delivers what it reported.
    void Deliver()
    {
        ASSERT_TRUE(_plugins->WaitIdle());
        Step();
    }
    // The plugin operations `calls` sends ("loadAd", "show", "AddTestDevice", ...).
    std::vector<std::string> PluginCalls(const std::function<void()>& calls)
    {
        auto& runtime = engine::JavaRuntime::Get();
        runtime.ClearRecording();
        runtime.StartRecording();
        calls();
        runtime.StopRecording();
        std::vector<std::string> sent;
        for (const auto& call : runtime.GetRecordedCalls()) {
            if (call.kind == engine::JavaCall::Kind::Proxy)
                continue;
            if (call.text.find(".Invoke(") != std::string::npos) {
                auto end = call.text.rfind('"');
                auto begin = call.text.rfind('"', end - 1);
                sent.push_back(call.text.substr(begin + 1, end - begin - 1));
            } else if (call.text.find("AddTestDevice(") != std::string::npos) {
                sent.push_back("AddTestDevice");
            }
        }
        runtime.ClearRecording();
        return sent;
    }

    std::shared_ptr<host::AdNetworkPlugins> _plugins;
    ad_test::RecordingNotify notify;
    std::unique_ptr<ADGroupSet> placement;
    std::unique_ptr<ViewTask> probe;
};

}

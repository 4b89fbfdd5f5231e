#pragma once
#include "engine/java/JavaValue.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace host {

// How one network's plugin answers, set per network by tests and the debug front end.
struct AdPluginScript {
    double fillRate = 1.0; // share of loads that fill, 0..1, spread evenly over the loads
    double latencySeconds = 0; // from a load to its answer, and from a show to its close
    std::string errorReason = "No fill";
    int errorCode = 3;
    bool rewards = true; // a rewarded video watched to its end earns the reward
};

enum class AdFormat { Banner, Interstitial, RewardVideo, Splash };

// Where the plugins' ads appear when someone can see them (the desktop window). Called on the
// main thread, where the game shows its ads.
class AdScreen {
public:
    virtual ~AdScreen() = default;
    // A full-screen ad over the game until the player closes it; `closed(watched)` runs once, on
    // the main thread, with watched = it ran to its end.
    virtual void ShowFullScreen(const std::string& id, const std::string& network, AdFormat format,
        std::function<void(bool watched)> closed)
        = 0;
    virtual void ShowBanner(const std::string& id, const std::string& network) = 0;
    virtual void HideBanner(const std::string& id) = 0;
};

// The five ad networks' plugins on the desktop, registered under their facade classes
// "com.vek.<network>_plugin.AndroidBridge" (admob, facebook, vireoads, buad, hw) with
// CreateInstance, Invoke, toBool, AddTestDevice (admob), addTestDevice (facebook) and
// Initialize (vireoads), plus the helper library's consent class. An ad "loads" after the
// script's latency and opens when shown. Without a screen nothing is shown and a full-screen ad
// closes after the latency again; with one, banners show on it and a full-screen ad stays until
// the player closes it. Every listener call comes from the plugins' own thread, as on a phone.
//
//     auto plugins = host::RegisterAdNetworkPlugins();
//     plugins->SetScript("admob", { .fillRate = 0.5, .latencySeconds = 2 });
class AdNetworkPlugins : public std::enable_shared_from_this<AdNetworkPlugins> {
public:
    struct Instance {
        std::string network; // "admob", "facebook", "vireoads", "buad" or "hw"
        std::string className;
        std::string adUnitId;
        bool loaded = false;
        bool showing = false;
        bool destroyed = false;
    };

    AdNetworkPlugins();
    ~AdNetworkPlugins();
    AdNetworkPlugins(const AdNetworkPlugins&) = delete;
    AdNetworkPlugins& operator=(const AdNetworkPlugins&) = delete;

    void SetScript(const std::string& network, AdPluginScript script);
    // Null: nothing is shown (headless).
    void SetScreen(std::shared_ptr<AdScreen> screen);
    std::optional<Instance> Find(const std::string& instanceId) const;
    // Calls `method` of an instance's listener from the plugins' thread, as the plugin would.
    void Raise(const std::string& instanceId, std::string method, engine::JavaArgs args = {});
    // Waits until nothing is queued on the plugins' thread; false when `seconds` pass first.
    bool WaitIdle(double seconds = 10);

    // The facade calls, as registered on the Java bridge.
    engine::JavaResult CreateInstance(const std::string& network, const engine::JavaArgs& args);
    engine::JavaResult Invoke(const std::string& network, const engine::JavaArgs& args);
    void InitializeNetwork(const std::string& network);

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Instance instance;
        engine::JavaProxyRef listener;
    };
    struct Job {
        Clock::time_point due;
        std::function<void()> run;
    };

    void Schedule(double seconds, std::function<void()> run);
    void Load(const std::string& id);
    void Show(const std::string& id);
    void Close(const std::string& id, bool watched);
    void Send(const std::string& id, const std::string& method, engine::JavaArgs args = {});
    bool Fills(const std::string& network); // with _mutex held
    void RunJobs();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, AdPluginScript> _scripts;
    std::map<std::string, long> _loads; // per network, for the even fill spread
    std::map<std::string, bool> _started; // networks that load on their own once started
    std::map<std::string, Entry> _instances;
    std::shared_ptr<AdScreen> _screen;
    long _nextId = 1;
    std::vector<Job> _jobs;
    int _running = 0;
    bool _stopping = false;
    std::thread _thread;
};

// Registers the plugins' stand-ins; they live until the Java runtime is reset.
std::shared_ptr<AdNetworkPlugins> RegisterAdNetworkPlugins();
// The stand-ins registered last, while they live; null before.
std::shared_ptr<AdNetworkPlugins> RegisteredAdNetworkPlugins();

}

/*
 * Answers the static Java calls that the game makes to its ad network plugins, and plays each ad's
 * life as timed events. A facade call creates an instance or acts on one by id. Loading, opening
 * and closing become jobs that a single thread runs in order of due time, and those jobs report to
 * the instance's Java listener. One mutex guards the instances, scripts and job list; it is
 * released before a listener, the screen or a job is called, so these may call back in.
 */
#include "host/AdNetworkPlugins.h"

#include "engine/core/Debug.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaRuntime.h"
#include "host/AdSdkHelpers.h"

#include <algorithm>
#include <cmath>

namespace host {

using engine::JavaArgs;
using engine::JavaResult;
using engine::JavaSignatureIs;
using engine::JavaValue;
using Kind = engine::JavaValue::Kind;

namespace {

// Each name becomes part of a Java package, and some are compared literally further down
// ("vireoads", "buad", "hw"), so a rename has to be made in both places.
constexpr const char* kNetworks[] = { "admob", "facebook", "vireoads", "buad", "hw" };
constexpr const char* kConsentClass = "com.example.zem.vireo_android_helper.ConsentPatch";

// Logs and gives no value, which differs from the empty JavaValue that a successful void call
// returns.
JavaResult Refuse(const std::string& what)
{
    engine::Debug::LogError("ad plugin: " + what);
    return std::nullopt;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the unsigned subtraction would wrap around for a text
    // shorter than its ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The trailing dot makes the prefix test in CreateInstance stop at a package boundary.
std::string Package(const std::string& network) { return "com.vek." + network + "_plugin."; }

AdFormat FormatOf(const std::string& className)
{
    if (EndsWith(className, ".Banner"))
        return AdFormat::Banner;
    if (EndsWith(className, ".RewardVideo"))
        return AdFormat::RewardVideo;
    if (EndsWith(className, ".Splash"))
        return AdFormat::Splash;
    // Any other class name counts as an interstitial, since CreateInstance checks only the
    // package.
    return AdFormat::Interstitial;
}

// Weak, so this lookup does not keep the plugins alive; the facades' lambdas and the caller of
// RegisterAdNetworkPlugins do.
std::weak_ptr<AdNetworkPlugins>& Registered()
{
    static std::weak_ptr<AdNetworkPlugins> plugins;
    return plugins;
}

}

// The thread starts at once and uses the mutex, the condition and the job list, so those members
// must be declared before _thread.
AdNetworkPlugins::AdNetworkPlugins()
    : _thread([this] { RunJobs(); })
{ }

// Jobs still queued are dropped: RunJobs tests the flag before it takes another. A job already
// running is finished first.
AdNetworkPlugins::~AdNetworkPlugins()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void AdNetworkPlugins::SetScript(const std::string& network, AdPluginScript script)
{
    std::lock_guard lock(_mutex);
    _scripts[network] = std::move(script);
    // The fill pattern starts again from its first load with the new script.
    _loads[network] = 0;
}

void AdNetworkPlugins::SetScreen(std::shared_ptr<AdScreen> screen)
{
    std::lock_guard lock(_mutex);
    _screen = std::move(screen);
}

std::optional<AdNetworkPlugins::Instance> AdNetworkPlugins::Find(const std::string& instanceId) const
{
    std::lock_guard lock(_mutex);
    auto found = _instances.find(instanceId);
    if (found == _instances.end())
        return std::nullopt;
    return found->second.instance;
}

void AdNetworkPlugins::Raise(const std::string& instanceId, std::string method, JavaArgs args)
{
    // Unlike the plugin's own events this reaches a destroyed instance's listener too: a plugin
    // may still report on an ad after it was told to destroy it.
    Schedule(0, [this, instanceId, method = std::move(method), args = std::move(args)] {
        engine::JavaProxyRef listener;
        {
            std::lock_guard lock(_mutex);
            auto found = _instances.find(instanceId);
            if (found != _instances.end())
                listener = found->second.listener;
        }
        if (listener)
            listener->Invoke(method, args);
    });
}

// True once nothing is queued or running, false when the time runs out. Jobs due later count too,
// so a long latency needs a longer wait. Called from inside a job it cannot succeed, as that job
// itself counts as running.
bool AdNetworkPlugins::WaitIdle(double seconds)
{
    std::unique_lock lock(_mutex);
    return _changed.wait_for(
        lock, std::chrono::duration<double>(seconds), [this] { return _jobs.empty() && _running == 0; });
}

JavaResult AdNetworkPlugins::CreateInstance(const std::string& network, const JavaArgs& args)
{
    // The kinds are checked before the arguments are read as strings and proxy below.
    if (!JavaSignatureIs(args, { Kind::Object, Kind::String, Kind::String, Kind::Proxy }))
        return Refuse("CreateInstance(Activity, String, String, listener) called with other arguments");
    const std::string& className = args[1].AsString();
    if (className.rfind(Package(network), 0) != 0)
        return Refuse("the " + network + " plugin has no ad class " + className);
    std::string id;
    bool loadsItself = false;
    {
        std::lock_guard lock(_mutex);
        // The counter is shared by the networks: after "admob-7" comes "facebook-8".
        id = network + "-" + std::to_string(_nextId++);
        _instances[id] = { { network, className, args[2].AsString() }, args[3].AsProxy() };
        // Read under the same lock that adds the instance. Either the network has started and the
        // instance loads below, or InitializeNetwork comes later and finds it waiting; it is
        // neither missed nor loaded twice.
        loadsItself = _started[network];
    }
    if (loadsItself)
        Load(id);
    return JavaValue(id);
}

// Changes the instance's state under the lock, then acts on a copy of it, so the screen, Show and
// Load are reached with the lock free.
JavaResult AdNetworkPlugins::Invoke(const std::string& network, const JavaArgs& args)
{
    if (!JavaSignatureIs(args, { Kind::Object, Kind::String, Kind::String, Kind::String }))
        return Refuse("Invoke(Activity, String, String, String) called with other arguments");
    const std::string& id = args[2].AsString();
    const std::string& method = args[3].AsString();
    Instance instance;
    std::shared_ptr<AdScreen> screen;
    bool takenDown = false;
    {
        std::lock_guard lock(_mutex);
        auto found = _instances.find(id);
        if (found == _instances.end() || found->second.instance.network != network
            || found->second.instance.className != args[1].AsString())
            return Refuse("no " + args[1].AsString() + " instance " + id);
        auto& current = found->second.instance;
        // Worked out before "hide" clears `showing`, so the screen is told only about a banner
        // that was up; a second "hide" does not reach it.
        takenDown = (method == "destroy" || method == "hide") && current.showing
            && FormatOf(current.className) == AdFormat::Banner;
        // The entry stays in the map, because queued jobs still look it up with at(), which throws
        // for a missing id.
        if (method == "destroy")
            current.destroyed = true;
        if (method == "hide")
            current.showing = false;
        instance = current;
        screen = _screen;
    }
    if (takenDown && screen)
        screen->HideBanner(id);
    if (method == "isValid" || method == "isReady")
        return JavaValue(instance.loaded && !instance.destroyed);
    // Close clears `loaded`, so after a BuAd splash has closed, the next "loadAd" loads again
    // rather than shows.
    if (method == "loadAd") {
        // A second load of a loaded BuAd splash is how the game shows it.
        if (instance.network == "buad" && EndsWith(instance.className, ".Splash") && instance.loaded)
            Show(id);
        else
            Load(id);
    } else if (method == "show") {
        Show(id);
    } else if (method != "destroy" && method != "hide") {
        return Refuse(instance.className + " has no method " + method);
    }
    return JavaValue();
}

// Ids are gathered under the lock and loaded after it, since Load locks too. A repeated call tries
// again those whose load failed.
void AdNetworkPlugins::InitializeNetwork(const std::string& network)
{
    std::vector<std::string> waiting;
    {
        std::lock_guard lock(_mutex);
        _started[network] = true;
        for (const auto& [id, entry] : _instances)
            if (entry.instance.network == network && !entry.instance.loaded && !entry.instance.destroyed)
                waiting.push_back(id);
    }
    for (const auto& id : waiting)
        Load(id);
}

void AdNetworkPlugins::Schedule(double seconds, std::function<void()> run)
{
    {
        std::lock_guard lock(_mutex);
        auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        _jobs.push_back({ Clock::now() + delay, std::move(run) });
    }
    // The thread may be asleep until a later job is due; waking it makes it pick the earliest
    // again.
    _changed.notify_all();
}

// The script and the outcome are fixed when the load is asked for, not when it ends. Outcomes thus
// follow the order of the calls, and a SetScript in between does not alter a pending load.
void AdNetworkPlugins::Load(const std::string& id)
{
    AdPluginScript script;
    bool fills = false;
    {
        std::lock_guard lock(_mutex);
        const std::string& network = _instances.at(id).instance.network;
        script = _scripts[network];
        fills = Fills(network);
    }
    Schedule(script.latencySeconds, [this, id, fills, script] {
        bool showsItself = false;
        {
            std::lock_guard lock(_mutex);
            auto& instance = _instances.at(id).instance;
            if (instance.destroyed)
                return;
            // A failed reload also clears an earlier success.
            instance.loaded = fills;
            showsItself = fills && instance.network == "hw" && EndsWith(instance.className, ".Splash");
        }
        if (fills)
            Send(id, "onAdLoaded");
        else
            Send(id, "onAdFailedToLoad", { script.errorReason, script.errorCode });
        if (showsItself)
            Show(id);
    });
}

void AdNetworkPlugins::Show(const std::string& id)
{
    double latency = 0;
    Instance instance;
    std::shared_ptr<AdScreen> screen;
    {
        std::lock_guard lock(_mutex);
        auto& current = _instances.at(id).instance;
        if (!current.loaded || current.destroyed)
            return; // as the networks do: showing what is not there does nothing
        current.showing = true;
        instance = current;
        latency = _scripts[current.network].latencySeconds;
        // A splash that shows itself does so from the plugins' thread; the screen is the main
        // thread's, so such a splash stays unseen and closes on its own.
        if (std::this_thread::get_id() != _thread.get_id())
            screen = _screen;
    }
    // Queued before the screen is called, so that "onAdOpened" precedes the closing events even if
    // the screen reports back at once.
    Schedule(0, [this, id] { Send(id, "onAdOpened"); });
    const AdFormat format = FormatOf(instance.className);
    if (format == AdFormat::Banner) {
        if (screen)
            screen->ShowBanner(id, instance.network);
        // A banner has no closing job; it stays up until "hide" or "destroy".
        return;
    }
    if (!screen) {
        // With no screen the ad counts as watched to its end, so a reward video can still pay out.
        Schedule(latency, [this, id] { Close(id, true); });
        return;
    }
    // The callback holds a weak pointer, so a late report finds nothing once the plugins are gone.
    // The job gets a raw one: a shared pointer in the plugins' own queue would make them own
    // themselves, and its release could run the destructor on the thread that it has to join.
    screen->ShowFullScreen(id, instance.network, format, [weak = weak_from_this(), id](bool watched) {
        if (auto plugins = weak.lock())
            plugins->Schedule(0, [raw = plugins.get(), id, watched] { raw->Close(id, watched); });
    });
}

void AdNetworkPlugins::Close(const std::string& id, bool watched)
{
    bool rewarded = false;
    bool rewards = false;
    bool reloads = false;
    {
        std::lock_guard lock(_mutex);
        auto& instance = _instances.at(id).instance;
        // Makes closing happen once: a second report, or one after "hide" or "destroy", sends
        // nothing.
        if (instance.destroyed || !instance.showing)
            return;
        instance.loaded = false;
        instance.showing = false;
        rewarded = EndsWith(instance.className, ".RewardVideo");
        rewards = _scripts[instance.network].rewards && watched;
        reloads = instance.network == "vireoads";
    }
    // The reward verdict goes out before "onAdClosed", and the reload only after both.
    if (rewarded)
        Send(id, rewards ? "onAdReward" : "onAdNotReward");
    Send(id, "onAdClosed");
    if (reloads)
        Load(id);
}

void AdNetworkPlugins::Send(const std::string& id, const std::string& method, JavaArgs args)
{
    engine::JavaProxyRef listener;
    {
        std::lock_guard lock(_mutex);
        const auto& entry = _instances.at(id);
        // Checked at delivery, so events queued before a "destroy" are dropped.
        if (entry.instance.destroyed)
            return;
        listener = entry.listener;
    }
    if (IsAdPluginLogShown())
        engine::Debug::Log("ad plugin: " + id + " " + method);
    listener->Invoke(method, args);
}

// The caller holds the lock. Spreads fills evenly instead of at random: load n fills when n + 1
// times the rate reaches a new whole number. At 0.5 the products run 0.5, 1, 1.5, 2, so the second
// and fourth loads fill; at 0.25 it is each fourth; 0 never fills and 1 always does.
bool AdNetworkPlugins::Fills(const std::string& network)
{
    double rate = std::clamp(_scripts[network].fillRate, 0.0, 1.0);
    long n = _loads[network]++;
    return std::floor(static_cast<double>(n + 1) * rate) > std::floor(static_cast<double>(n) * rate);
}

void AdNetworkPlugins::RunJobs()
{
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (_jobs.empty()) {
            _changed.wait(lock);
            continue;
        }
        // The earliest job; among equals the first queued, so events keep their order.
        auto next
            = std::min_element(_jobs.begin(), _jobs.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
        if (next->due > Clock::now()) {
            // Also ends early for a new job or for stopping, hence the fresh look at the list
            // instead of running this job.
            _changed.wait_until(lock, next->due);
            continue;
        }
        // Moved out and erased before unlocking, as the job may queue others and so invalidate the
        // iterator.
        auto run = std::move(next->run);
        _jobs.erase(next);
        // Raised under the same lock as the erase, so WaitIdle cannot see an empty list while this
        // job is still to run.
        ++_running;
        lock.unlock();
        run();
        lock.lock();
        --_running;
        _changed.notify_all();
    }
}

namespace {

// The calls only one network's facade has.
void AddNetworkExtras(
    engine::JavaStandIn& facade, const std::string& network, std::shared_ptr<AdNetworkPlugins> plugins)
{
    // Java method names are case-sensitive: "AddTestDevice" and "addTestDevice" differ, as do
    // their arguments. Both only check what they are given.
    if (network == "admob")
        facade.Static("AddTestDevice", [](const JavaArgs& args) -> JavaResult {
            if (!JavaSignatureIs(args, { Kind::Object, Kind::String, Kind::String }))
                return Refuse("AddTestDevice(Activity, String, String) called with other arguments");
            return JavaValue();
        });
    if (network == "facebook")
        facade.Static("addTestDevice", [](const JavaArgs& args) -> JavaResult {
            if (!JavaSignatureIs(args, { Kind::Object, Kind::String }))
                return Refuse("addTestDevice(Activity, String) called with other arguments");
            return JavaValue();
        });
    if (network == "vireoads")
        facade.Static("Initialize", [plugins](const JavaArgs& args) -> JavaResult {
            if (!JavaSignatureIs(args, { Kind::Object, Kind::String, Kind::Bool }))
                return Refuse("Initialize(Activity, String, boolean) called with other arguments");
            // Loads the instances created so far; later ones load as they are created.
            plugins->InitializeNetwork("vireoads");
            return JavaValue();
        });
}

}

std::shared_ptr<AdNetworkPlugins> RegisterAdNetworkPlugins()
{
    auto plugins = std::make_shared<AdNetworkPlugins>();
    Registered() = plugins;
    auto& runtime = engine::JavaRuntime::Get();
    for (std::string network : kNetworks) {
        auto& facade = runtime.Register(Package(network) + "AndroidBridge");
        facade.Static("CreateInstance",
            [plugins, network](const JavaArgs& args) { return plugins->CreateInstance(network, args); });
        facade.Static("Invoke", [plugins, network](const JavaArgs& args) { return plugins->Invoke(network, args); });
        facade.Static("toBool", [](const JavaArgs& args) -> JavaResult {
            if (!JavaSignatureIs(args, { Kind::Bool }))
                return Refuse("toBool(Object) called with something that is no boolean");
            return args[0];
        });
        AddNetworkExtras(facade, network, plugins);
    }
    runtime.Register(kConsentClass).Static("setConsent", [](const JavaArgs& args) -> JavaResult {
        if (!JavaSignatureIs(args, { Kind::Object }))
            return Refuse("setConsent(Activity) called with other arguments");
        return JavaValue();
    });
    return plugins;
}

// Null before registration, or once the last owner has let go.
std::shared_ptr<AdNetworkPlugins> RegisteredAdNetworkPlugins() { return Registered().lock(); }

}

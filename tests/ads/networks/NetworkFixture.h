#pragma once
#include "engine/java/JavaRuntime.h"
#include "host/AdNetworkPlugins.h"
#include "host/AdSdkHelpers.h"
#include "host/SystemStandIns.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The engine with the desktop's ad plugins on the Java bridge.
class NetworkFixture : public testing_support::EngineFixture {
protected:
    NetworkFixture()
    {
        engine::JavaRuntime::Get().Reset();
        host::RegisterSystemStandIns();
        host::RegisterAdSdkHelpers();
        _plugins = host::RegisterAdNetworkPlugins();
    }
    ~NetworkFixture() override
    {
        engine::JavaRuntime::Get().Reset();
        _plugins.reset();
    }

    // The bridge calls `calls` makes, as the Java side saw them; the plugin's own calls of the
    // listeners, from its thread, are left out.
    std::vector<std::string> Record(const std::function<void()>& calls)
    {
        auto& runtime = engine::JavaRuntime::Get();
        _plugins->WaitIdle();
        runtime.ClearRecording();
        runtime.StartRecording();
        calls();
        _plugins->WaitIdle();
        runtime.StopRecording();
        std::vector<std::string> texts;
        for (const auto& call : runtime.GetRecordedCalls())
            if (call.kind != engine::JavaCall::Kind::Proxy)
                texts.push_back(call.text);
        runtime.ClearRecording();
        return texts;
    }

    static constexpr const char* kActivity = "org.engine.player.PlayerActivity$Activity";

    std::shared_ptr<host::AdNetworkPlugins> _plugins;
};

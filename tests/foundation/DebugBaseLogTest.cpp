/*
 * Replaces the engine's log sink with one that records message types, and checks that DebugBaseLog
 * writes only while the settings instance has debug on.
 */
#include "foundation/DebugBaseLog.h"

#include "engine/core/Debug.h"
#include "foundation/AppSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Base::Log::DebugBaseLog;
using Settings = Base::AppSetting::AppSetting;

TEST(DebugBaseLogTest, WritesOnlyWhenTheDebugSwitchIsOn)
{
    for (bool debug : { false, true }) {
        auto setting = std::make_shared<Settings>();
        setting->debug = debug;
        Settings::SetInstance(setting);
        std::vector<engine::LogType> types;
        auto previous = engine::Debug::SetSink([&](engine::LogType type, std::string_view) { types.push_back(type); });
        DebugBaseLog::Log("plain");
        DebugBaseLog::Warning("warning");
        // The sink refers to types, which dies at the end of this pass, so the previous sink must
        // return first.
        engine::Debug::SetSink(previous);
        std::vector<engine::LogType> expected;
        if (debug)
            expected = { engine::LogType::Log, engine::LogType::Warning };
        EXPECT_EQ(types, expected);
    }
    // Clears the shared settings so that later tests do not inherit debug switched on.
    Settings::SetInstance(nullptr);
}

}

/*
 * Forwards messages to the engine console, reading the debug setting on each call, so a change
 * applies from the next message.
 */
#include "foundation/DebugBaseLog.h"

#include "engine/core/Debug.h"
#include "foundation/AppSetting.h"

namespace Base::Log {

void DebugBaseLog::Log(std::string_view message)
{
    if (AppSetting::AppSetting::instance().debug)
        engine::Debug::Log(message);
}

void DebugBaseLog::Warning(std::string_view message)
{
    if (AppSetting::AppSetting::instance().debug)
        engine::Debug::LogWarning(message);
}

}

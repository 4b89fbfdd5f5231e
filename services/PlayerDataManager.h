#pragma once
#include "services/ADInfo.h"
#include "services/StatusInfo.h"
#include "services/TimeInfo.h"
#include "services/UserData.h"
#include "services/VersionInfo.h"

// The player data store: each record is created on first access and lives as long as the engine
// (the whole run in the game; one test in the tests).
class PlayerDataManager {
public:
    static UserData& userdata() { return UserData::Instance(); }
    static TimeInfo& timeInfo() { return TimeInfo::Instance(); }
    static VersionInfo& versionInfo() { return VersionInfo::Instance(); }
    static StatusInfo& statusInfo() { return StatusInfo::Instance(); }
    static ADInfo& adInfo() { return ADInfo::Instance(); }
};

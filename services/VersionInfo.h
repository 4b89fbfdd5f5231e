#pragma once
#include "engine/core/Forward.h"

#include <string>

// The installed version. Creating it runs the version check, which notices an upgrade.
class VersionInfo {
public:
    explicit VersionInfo(engine::Engine& engine);
    static VersionInfo& Instance();

    // Start-up calls it only so that the check has run.
    void Init() { }

    const std::string& FirstInstallVersion() const { return _firstInstallVersion; }
    void SetFirstInstallVersion(const std::string& version);
    // The running app's version; the setter stores the last seen one.
    std::string appVersion() const;
    void SetAppVersion(const std::string& version);

private:
    void CheckVersion();
    void OnUpgrade(const std::string& lastVersion, const std::string& curVersion);

    std::string _firstInstallVersion;
};

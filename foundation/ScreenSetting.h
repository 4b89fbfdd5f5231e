#pragma once
#include <memory>
#include <optional>
#include <string>

namespace BaseFramework::Setting {

// The design resolution and canvas match used by screen fitting, from the packaged resource
// "ScreenSetting/ScreenSetting" (a JSON object; missing members keep their defaults).
class ScreenSetting {
public:
    static constexpr const char* SETTING_RESOURCES = "ScreenSetting/ScreenSetting";
    static constexpr const char* SETTING_PATH = "Assets/Config/Resources/ScreenSetting";
    static constexpr const char* SETTING_NAME = "ScreenSetting";
    static constexpr const char* SETTING_FILE_PATH = "Assets/Config/Resources/ScreenSetting/ScreenSetting.asset";

    // Loaded on first use and kept; the defaults stand in (with GetLoadError set) when the
    // resource is missing or malformed.
    static const ScreenSetting& instance();
    static std::optional<std::string> GetLoadError();
    static std::shared_ptr<ScreenSetting> FindSetting(std::string* error = nullptr);
    static void SetInstance(std::shared_ptr<ScreenSetting> setting);

    float idealScreenSizeMin = 720; // short side of the design resolution, canvas units
    float idealScreenSizeMax = 1280; // long side
    float defaultMatch = 0.5f; // 0 fits the width, 1 the height
};

}

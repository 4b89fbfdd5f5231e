#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace BaseFramework {

// Reads a settings resource: a JSON object, plus the members of "<name>.local.json" beside its
// file when that exists (values kept out of the repository). The error says what is wrong
// without quoting any value.
class SettingsFile {
public:
    static std::optional<nlohmann::json> Load(const std::string& resource, std::string& error);

    // Copies member `name` into `field` when present; false (with `error`) for a wrong type.
    template <typename T> static bool Read(const nlohmann::json& json, const char* name, T& field, std::string& error)
    {
        auto found = json.find(name);
        if (found == json.end() || (found->is_null() && std::is_same_v<T, std::string>))
            return true;
        bool fits = false;
        if constexpr (std::is_same_v<T, bool>)
            fits = found->is_boolean();
        else if constexpr (std::is_integral_v<T>)
            fits = found->is_number_integer();
        else if constexpr (std::is_floating_point_v<T>)
            fits = found->is_number();
        else
            fits = found->is_string();
        if (!fits) {
            error = std::string("the member \"") + name + "\" has the wrong type";
            return false;
        }
        field = found->get<T>();
        return true;
    }
};

void LogSettingsError(const char* tag, const std::string& error);

// The loaded settings of one kind, shared by every reader: loaded on first use and kept. A load
// that fails logs its reason once (tagged `tag`) and leaves the defaults standing in.
template <typename T> class SettingsCache {
public:
    const T& Get(const char* tag)
    {
        std::lock_guard lock(_mutex);
        if (!_setting) {
            std::string error;
            _setting = T::FindSetting(&error);
            _error.reset();
            if (!_setting) {
                _error = "the settings cannot be used: " + error;
                LogSettingsError(tag, *_error);
                _setting = std::make_shared<T>();
            }
        }
        return *_setting;
    }
    std::optional<std::string> GetError(const char* tag)
    {
        Get(tag);
        std::lock_guard lock(_mutex);
        return _error;
    }
    void Set(std::shared_ptr<T> setting)
    {
        std::lock_guard lock(_mutex);
        _setting = std::move(setting);
        _error.reset();
    }

private:
    std::mutex _mutex;
    std::shared_ptr<T> _setting;
    std::optional<std::string> _error;
};

}

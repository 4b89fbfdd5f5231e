#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// Sets the process's three locale variables (null: unset) for one test and puts the old
// values back with the object. Set them before any worker thread reads the environment.
class LocaleVariables {
public:
    LocaleVariables(const char* all, const char* messages, const char* lang)
    {
        const char* values[] = { all, messages, lang };
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            _saved[i] = old ? std::optional<std::string>(old) : std::nullopt;
            Put(kNames[i], values[i]);
        }
    }
    ~LocaleVariables()
    {
        for (int i = 0; i < 3; ++i)
            Put(kNames[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    static void Put(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

    static constexpr const char* kNames[] = { "LC_ALL", "LC_MESSAGES", "LANG" };
    std::optional<std::string> _saved[3];
};

}

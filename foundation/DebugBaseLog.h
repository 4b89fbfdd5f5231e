#pragma once
#include <string_view>

namespace Base::Log {

// Console lines for debug builds only: nothing is written unless the settings' debug switch is on.
class DebugBaseLog {
public:
    static void Log(std::string_view message);
    static void Warning(std::string_view message);
};

}

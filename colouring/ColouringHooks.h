#pragma once
#include <functional>
#include <string>

// What the colouring engine tells the pieces around it that live in other libraries or are
// not built yet: the works lists hear of status changes, the toast shows a message. Each hook
// is set once by whoever implements it; an unset hook logs the call and does nothing.
namespace Logic::ColorLib {

// The works lists' status values.
enum class ColorStatus { None = 0, StartColor = 1, Finished = 2, Restart = 3, Delete = 4 };

class ColouringHooks {
public:
    using StatusHandler = std::function<void(ColorStatus)>;
    using ToastHandler = std::function<void(const std::string& text)>;

    static void SetColorStatusHandler(StatusHandler handler);
    static void SetToastHandler(ToastHandler handler);

    // Main thread.
    static void ColorStatusChange(ColorStatus status);
    static void ShowToast(const std::string& text);
};

}

#pragma once
#include <functional>
#include <string>

// What the colouring engine tells the pieces around it: the works lists hear of status changes,
// the toast shows a message. A handler set here takes the call instead (tests); without one,
// status changes go to the works lists and toasts to the scene's toast manager.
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

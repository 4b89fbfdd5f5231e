/*
 * Keeps one set of display values for the whole process behind free functions. Getters and setters
 * reach the same function-local object, which starts as a 1080 by 1920 portrait screen.
 */
#include "engine/core/Screen.h"

namespace engine::Screen {

namespace {
struct Display {
    int width = 1080;
    int height = 1920;
    Rect safeArea {0, 0, 1080, 1920};
    float dpi = 420;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool multiTouch = true;
};

Display& Get()
{
    // Built on the first call, so code running during static initialisation can already use it.
    static Display display;
    return display;
}
}

int GetWidth() { return Get().width; }
int GetHeight() { return Get().height; }
void SetSize(int width, int height)
{
    Get().width = width;
    Get().height = height;
    // Overwrites any custom safe area, so call SetSafeArea after SetSize.
    Get().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}
Rect GetSafeArea() { return Get().safeArea; }
void SetSafeArea(Rect area) { Get().safeArea = area; }
float GetDpi() { return Get().dpi; }
void SetDpi(float dpi) { Get().dpi = dpi; }
ScreenOrientation GetOrientation() { return Get().orientation; }
void SetOrientation(ScreenOrientation orientation) { Get().orientation = orientation; }
bool IsMultiTouchEnabled() { return Get().multiTouch; }
void SetMultiTouchEnabled(bool enabled) { Get().multiTouch = enabled; }

}

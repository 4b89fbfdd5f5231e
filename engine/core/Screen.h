#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The display the game draws on, in pixels. The front end sets it; tests set what they need.
namespace Screen {
int GetWidth();
int GetHeight();
void SetSize(int width, int height);           // also resets the safe area to the whole screen
Rect GetSafeArea();
void SetSafeArea(Rect area);
float GetDpi();
void SetDpi(float dpi);
// Unknown unless the front end says; callers that need one derive it from the aspect.
ScreenOrientation GetOrientation();
void SetOrientation(ScreenOrientation orientation);
bool IsMultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);
}

}

/*
 * Measures the screen once and derives from it the numbers that layout code asks for. Init turns
 * the design size to the screen's orientation, blends a scale factor, converts the full screen and
 * the safe area to canvas units, and compares aspects to choose a stretch type. The results stay
 * in fields, and the getters run Init before reading them, so callers need no set-up call.
 * Orientation is the exception: it is read from the engine at each call.
 */
#include "foundation/ScreenSizeManager.h"

#include "foundation/FloatExtension.h"
#include "foundation/Log.h"
#include "foundation/ScreenSetting.h"
#include "foundation/StringExtension.h"

#include <algorithm>
#include <cmath>

namespace BaseFramework {

namespace {

const char* OrientationName(engine::ScreenOrientation orientation)
{
    switch (orientation) {
    case engine::ScreenOrientation::Portrait:
        return "Portrait";
    case engine::ScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case engine::ScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case engine::ScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    case engine::ScreenOrientation::AutoRotation:
        return "AutoRotation";
    case engine::ScreenOrientation::Unknown:
        break;
    }
    return "Unknown";
}

}

void ScreenSizeManager::Init()
{
    const auto& setting = Setting::ScreenSetting::instance();
    // The getters come through here, so sizes other than the packaged ones take effect only if the
    // three-argument Init runs before the first getter.
    Init(setting.idealScreenSizeMin, setting.idealScreenSizeMax, setting.defaultMatch);
}

void ScreenSizeManager::Init(float sizeX, float sizeY, float match)
{
    // Later calls change nothing, whatever their arguments, so the numbers stay those of the first
    // call even if the window is resized.
    if (_isInit)
        return;
    _screenSize = { static_cast<float>(engine::Screen::GetWidth()), static_cast<float>(engine::Screen::GetHeight()) };
    _screenRatio = _screenSize.x / _screenSize.y;

    // An orientation the platform leaves open (a desktop window) follows the aspect, so the
    // ideal size is never left at zero.
    float shortSide = std::min(sizeX, sizeY);
    // Sorting the two sizes makes the order of sizeX and sizeY irrelevant.
    float longSide = std::max(sizeX, sizeY);
    _idealSize = IsLandscape() ? engine::Vector2 { longSide, shortSide } : engine::Vector2 { shortSide, longSide };
    _idealRatio = _idealSize.x / _idealSize.y;

    double logX = std::log2(static_cast<double>(_screenSize.x) / _idealSize.x);
    double logY = std::log2(static_cast<double>(_screenSize.y) / _idealSize.y);
    double t = std::clamp(static_cast<double>(match), 0.0, 1.0);
    // Match 0 makes the canvas exactly as wide as the design, match 1 exactly as high. In between
    // the ratios blend geometrically: 1080 x 2340 pixels on a 720 x 1280 design have ratios 1.5
    // and 1.828, so match 0.5 gives about 1.656 and a canvas of about 652 x 1413.
    _canvasScaleFactor = static_cast<float>(std::exp2(logX + (logY - logX) * t));
    _canvasSize = _canvasRealSize = { _screenSize.x / _canvasScaleFactor, _screenSize.y / _canvasScaleFactor };

    engine::Rect safeArea = engine::Screen::GetSafeArea();
    engine::Vector2 safeSize = safeArea.Size();
    Log::I("screensize: {0}, safeArea: {1}", _screenSize, safeSize);
    _isSpecificScreen = safeSize != _screenSize;
    _specificOffset = {};
    engine::Vector2 realPixels = _screenSize;
    if (_isSpecificScreen) {
        // The offset is the total taken off each axis, both sides together, not a position. With a
        // safe area of 1080 x 2200 on that 1080 x 2340 screen, it is 0 across and 140 / 1.656,
        // about 84.5, down.
        _specificOffset
            = { (_screenSize.x - safeSize.x) / _canvasScaleFactor, (_screenSize.y - safeSize.y) / _canvasScaleFactor };
        _canvasRealSize = { safeSize.x / _canvasScaleFactor, safeSize.y / _canvasScaleFactor };
        realPixels = safeSize;
    }
    // From the pixels: the same ratio as of the canvas units, without the rounding of the
    // division by the scale factor, so that a screen of exactly the design's aspect compares equal.
    _canvasRealRatio = realPixels.x / realPixels.y;

    bool landscape = IsLandscape();
    // Equality is tested first, so that the comparisons after it only choose between the axes. The
    // same result names opposite axes in the two orientations: in portrait, 1080 x 2200 has ratio
    // 0.491, below the design's 0.5625, and gives Width, while a ratio below the design's in
    // landscape gives Height.
    if (FloatExtension::Eq(_canvasRealRatio, _idealRatio))
        _stretchType = StretchType::None;
    else if (_canvasRealRatio > _idealRatio)
        _stretchType = landscape ? StretchType::Width : StretchType::Height;
    else
        _stretchType = landscape ? StretchType::Height : StretchType::Width;

    _logString = StringExtension::Format("screenModle:{0}\n idealRatio:{1}\n idealSize:{2}\n screenRatio:{3}\n "
                                         "screenSize{4}\n canvasRealRatio:{5}\n canvasRealSize:{6}",
        std::string(OrientationName(GetOrientation())), _idealRatio, _idealSize, _screenRatio, _screenSize,
        _canvasRealRatio, _canvasRealSize);
    // Set last, so the code above must read the fields directly: a getter would enter Init again
    // while the flag is still false. IsLandscape and GetOrientation do not call Init and can be
    // used there.
    _isInit = true;
}

engine::ScreenOrientation ScreenSizeManager::GetOrientation()
{
    auto orientation = engine::Screen::GetOrientation();
    switch (orientation) {
    case engine::ScreenOrientation::Portrait:
    case engine::ScreenOrientation::PortraitUpsideDown:
    case engine::ScreenOrientation::LandscapeLeft:
    case engine::ScreenOrientation::LandscapeRight:
        return orientation;
    default:
        // A square window counts as portrait, since the width must be strictly greater.
        return engine::Screen::GetWidth() > engine::Screen::GetHeight() ? engine::ScreenOrientation::LandscapeLeft
                                                                        : engine::ScreenOrientation::Portrait;
    }
}

bool ScreenSizeManager::IsPortrait()
{
    auto orientation = GetOrientation();
    return orientation == engine::ScreenOrientation::Portrait
        || orientation == engine::ScreenOrientation::PortraitUpsideDown;
}

// Defined as the opposite of IsPortrait, so each orientation falls on exactly one side.
bool ScreenSizeManager::IsLandscape() { return !IsPortrait(); }

// In these getters the comma operator runs Init first and then returns the field on its right.
engine::Vector2 ScreenSizeManager::GetScreenSize() { return Init(), _screenSize; }
float ScreenSizeManager::GetScreenRatio() { return Init(), _screenRatio; }
engine::Vector2 ScreenSizeManager::GetIdealSize() { return Init(), _idealSize; }
float ScreenSizeManager::GetIdealRatio() { return Init(), _idealRatio; }
engine::Vector2 ScreenSizeManager::GetCanvasSize() { return Init(), _canvasSize; }
engine::Vector2 ScreenSizeManager::GetCanvasRealSize() { return Init(), _canvasRealSize; }
float ScreenSizeManager::GetCanvasRealRatio() { return Init(), _canvasRealRatio; }
float ScreenSizeManager::GetCanvasScaleFactor() { return Init(), _canvasScaleFactor; }
bool ScreenSizeManager::IsSpecificScreen() { return Init(), _isSpecificScreen; }
engine::Vector2 ScreenSizeManager::GetSpecificOffset() { return Init(), _specificOffset; }
StretchType ScreenSizeManager::GetStretchType() { return Init(), _stretchType; }
std::string ScreenSizeManager::ToString() { return Init(), _logString; }

}

#pragma once
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "foundation/Singleton.h"

#include <string>

namespace BaseFramework {

// Which side of the safe area is longer than the design's aspect allows.
enum class StretchType { None = 0, Width = 1, Height = 2 };

// How the real screen relates to the design resolution (from ScreenSetting): the canvas scale
// factor, the canvas size, the part a notch hides, and which way the screen is stretched.
// Computed on first use and kept for the run; a later rotation or resize changes nothing.
class ScreenSizeManager : public Singleton<ScreenSizeManager> {
public:
    // With the design sizes and match of ScreenSetting.
    void Init();
    // `sizeX`, `sizeY`: the design resolution in either order; `match` 0 fits the width, 1 the height.
    void Init(float sizeX, float sizeY, float match);

    engine::Vector2 GetScreenSize();
    float GetScreenRatio();
    engine::Vector2 GetIdealSize();
    float GetIdealRatio();
    engine::Vector2 GetCanvasSize();
    engine::Vector2 GetCanvasRealSize(); // the safe area in canvas units
    float GetCanvasRealRatio();
    float GetCanvasScaleFactor(); // pixels per canvas unit
    bool IsSpecificScreen(); // the safe area is smaller than the screen
    engine::Vector2 GetSpecificOffset(); // screen minus safe area, in canvas units
    StretchType GetStretchType();
    bool ShouldFix() { return GetStretchType() != StretchType::None; }

    // The current orientation; one the platform does not report follows the screen's aspect.
    static engine::ScreenOrientation GetOrientation();
    static bool IsPortrait();
    static bool IsLandscape();

    // The cached description "screenModle:..." with one value per line.
    std::string ToString();

    // Forgets the computation (tests that change the screen).
    void ResetForTests() { _isInit = false; }

private:
    bool _isInit = false;
    engine::Vector2 _screenSize {};
    float _screenRatio = 0;
    engine::Vector2 _idealSize {};
    float _idealRatio = 0;
    float _canvasScaleFactor = 1;
    engine::Vector2 _canvasSize {};
    engine::Vector2 _canvasRealSize {};
    float _canvasRealRatio = 0;
    bool _isSpecificScreen = false;
    engine::Vector2 _specificOffset {};
    StretchType _stretchType = StretchType::None;
    std::string _logString;
};

}

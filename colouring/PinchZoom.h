#pragma once
#include "colouring/RegionRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
}
namespace engine::ui {
class Camera;
}
namespace engine {
class Font;
struct GUIStyle;
}

namespace Logic::ColorLib {

// One number label to draw: the rectangle's corner in GUI pixels (y down from the top), already
// moved so that the text is centred on the region's label point.
struct NumberLabel {
    engine::Rect rect;
    int number = 0;
    int fontSize = 0;
};

// What label layout needs to know about one frame.
struct NumberLabelFrame {
    engine::Vector2 origin; // screen point of the picture's top-left corner (y up)
    float pixelsPerRegionPixel = 1; // zoom x screen units per region-map pixel at zoom 1
    float screenWidth = 0;
    float screenHeight = 0;
    float barLine = 0; // screen y of the numbers strip's top edge
};

// The size of a number's text at a font size; asked only for labels that survive culling.
using NumberLabelMeasure = std::function<engine::Vector2(int number, int fontSize)>;

// Measured sizes of number texts, each measured once: in one font a text's size depends only
// on the number and the font size.
class NumberTextSizes {
public:
    engine::Vector2 Measure(const engine::GUIStyle& style, int number, int fontSize);

private:
    std::shared_ptr<engine::Font> _font; // the sizes below belong to it
    std::unordered_map<int, engine::Vector2> _sizes; // number * 64 + font size -> size
};

// Turns touches on the picture into one-finger panning, two-finger zooming and taps (sent as
// FillColorTaskEvent in region-map pixels), draws the number of every open region on top of
// the picture, and runs the picture's scripted moves (hint zoom, finish, restart, restore).
//
// The picture is always scaled (s, -s), s being the zoom, so region-map row 0 is at the top.
// Sits on the picture view; the screen sets the markers and the restore button.
class PinchZoom : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float kMoveLatch = 20; // units a finger moves before it pans instead of tapping
    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kLabelBox = 100;
    static constexpr float kLabelBarMargin = 50; // labels this close above the strip are hidden
    static constexpr int kMaxFontSize = 50;
    static constexpr float kMinLabelSize = 5;

    // Label layout for one frame, culled first: `measure` runs only for labels that are drawn.
    static void LayoutLabels(const NumberLabelFrame& frame, const std::unordered_map<int, Bean::NumberCenter>& centres,
        const NumberLabelMeasure& measure, std::vector<NumberLabel>& out);

    // Input locked: no touches, no labels, no multi-touch, restore button hidden.
    bool GetRelease() const { return _mRelease; }
    void SetRelease(bool release);

    void DoHint(const Bean::RegionCenter& center);
    void OnSaveData(const std::string& thumbFilePath, bool isEdited, const Action& finishAction);
    void DoFinishColor(const std::string& thumbFilePath, int wallpaper, bool inited, Action finishAction);
    void DoRestartColor();
    void OnRestoreScale();
    void OnPause(const std::string& thumbFilePath, bool isEdited);
    engine::Vector2 ScreenToAnchorPosition(const engine::RectTransform& rect, engine::Vector2 screenPoint);

    float GetZoom() const;
    void SetZoom(float zoom);
    // Screen units per region-map pixel at zoom 1: the canvas scale factor times the line art's
    // pixels per region-map pixel.
    float ScreenSizeScale() const;
    float BarLine() const { return _barLine; }
    engine::Vector2 CoordinateScreenPoint();

    // Set by the screen.
    std::array<engine::Handle<engine::Transform>, 4> areaVector;
    engine::Handle<engine::Transform> coordinateTransform;
    engine::Handle<engine::GameObject> scaleRestoreTransform;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void HandleOneTouch();
    void HandleTwoTouches();
    void Tap(engine::Vector2 screenPoint);
    void Move(const Bean::RegionCenter& center);
    // A world-position tween, or an immediate placement for a duration of 0 or less.
    void DoMove(engine::Vector3 target, float duration, Action finish);
    void OnGui();
    bool ShouldHideNumber() const;
    engine::ui::Camera* Camera();
    engine::Vector2 WorldToScreen(engine::Vector3 world);
    engine::Vector3 ScreenToWorld(engine::Vector2 screen, float depth = 0);

    engine::RectTransform* m_Transform = nullptr;
    engine::RectTransform* m_MParentTransform = nullptr;
    engine::Vector3 _originPosition {};
    bool _mRelease = false;
    bool m_MoveOrScale = false;
    int m_PriorInputCount = 0;
    engine::Vector2 mFirstTouch {};
    engine::Vector2 _start1 {}, _start2 {};
    float _touchScale = 1;
    float _touchLength = 1;
    engine::Vector2 pp3 {}, pp4 {};
    engine::Vector2 _midPoint {};
    bool _touching = false;
    bool _started = false;
    float _barLine = 0;
    engine::Handle<engine::ui::Camera> _camera;
    bool _cameraLooked = false;
    int _gui = 0;
    std::vector<NumberLabel> _labels; // reused every pass
    NumberTextSizes _textSizes;
};

}

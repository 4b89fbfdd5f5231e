/*
 * Each Update turns the current touches into a pan, a pinch or a tap, and a tap is converted to a
 * region-map pixel and dispatched as an event. Labels are drawn on a separate path, from a GUI
 * handler that OnEnable registers, and both paths stop while _mRelease is set. The same origin,
 * screen scale and zoom map region pixels to the screen for labels and hints and map taps back
 * again, so the three conversions must change together. Finish, restore and pause bring the
 * picture back to the position that Start recorded.
 */
#include "colouring/PinchZoom.h"

#include "colouring/AFillColorFiller.h"
#include "colouring/ColorManager.h"
#include "colouring/ColouringEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ImmediateGui.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/Const.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/EventManager.h"
#include "foundation/MessageManager.h"

#include <algorithm>
#include <cmath>

namespace Logic::ColorLib {

using engine::Vector2;
using engine::Vector3;

// --- Labels ---

void PinchZoom::LayoutLabels(const NumberLabelFrame& frame, const std::unordered_map<int, Bean::NumberCenter>& centres,
    const NumberLabelMeasure& measure, std::vector<NumberLabel>& out)
{
    out.clear();
    const float k = frame.pixelsPerRegionPixel;
    // The origin has y up while GUI y runs down: on a screen 1000 high, an origin at y 800 puts
    // the picture's top at GUI y 200, and region rows add to that.
    const float guiOriginY = frame.screenHeight - frame.origin.y;
    // Screen height 1000 and a bar line at 150 give 1000 - 150 - 50 = 800, so a label centred at
    // GUI y 800 or lower down is dropped.
    const float bottomLimit = frame.screenHeight - frame.barLine - kLabelBarMargin;
    for (const auto& [regionId, centre] : centres) {
        if (centre.Number <= 0)
            continue;
        // Half the label's height on screen. With k = 0.5, Size 4 gives 2h = 4 and is dropped,
        // while Size 5 gives exactly 5 and stays.
        const float h = k * static_cast<float>(centre.Center.Size);
        if (2 * h < kMinLabelSize)
            continue;
        const float x = frame.origin.x + k * static_cast<float>(centre.Center.X);
        const float y = guiOriginY + k * static_cast<float>(centre.Center.Y);
        // Only the centre point is tested, so a label can still be partly cut off by a screen
        // edge.
        if (x < 0 || y < 0 || x >= frame.screenWidth || y >= bottomLimit)
            continue;
        const int fontSize = std::min(static_cast<int>(2 * h), kMaxFontSize);
        const Vector2 size = measure(centre.Number, fontSize);
        // Only the corner depends on the measured text: a 30 x 20 text centred on (200, 300)
        // starts at (185, 290), whatever the box size.
        out.push_back({ engine::Rect(x - size.x / 2, y - size.y / 2, kLabelBox, kLabelBox), centre.Number, fontSize });
    }
}

engine::Vector2 NumberTextSizes::Measure(const engine::GUIStyle& style, int number, int fontSize)
{
    // Holding the font by shared pointer keeps it alive, so a new font cannot take its address and
    // be mistaken for it.
    if (style.font != _font) {
        _font = style.font;
        _sizes.clear();
    }
    // LayoutLabels asks for font sizes from 5 to 50, so number 3 at size 20 gives 212 and no other
    // pair shares that key. A kMaxFontSize of 64 or more would make keys collide.
    const int key = number * 64 + fontSize;
    if (auto it = _sizes.find(key); it != _sizes.end())
        return it->second;
    // The size is set on a copy, because the caller's style is still in use for drawing.
    engine::GUIStyle measuring = style;
    measuring.fontSize = fontSize;
    return _sizes.emplace(key, measuring.CalcSize(std::to_string(number))).first->second;
}

bool PinchZoom::ShouldHideNumber() const
{
    // These checks also guard the pointers OnGui goes on to use. m_Transform is null until Start
    // has run, which covers a GUI pass that comes between OnEnable and Start.
    const auto* manager = ColorManager::Instance();
    return _mRelease || !m_Transform || !manager || !manager->Inited() || !manager->ColorFiller;
}

void PinchZoom::OnGui()
{
    if (ShouldHideNumber())
        return;
    auto& style = engine::GUI::GetLabelStyle();
    style.textColor = engine::Color::Black();
    // Origin and scale are read afresh on each pass, so the labels follow pans, pinches and
    // running tweens.
    const NumberLabelFrame frame { CoordinateScreenPoint(), GetZoom() * ScreenSizeScale(),
        static_cast<float>(engine::Screen::GetWidth()), static_cast<float>(engine::Screen::GetHeight()), _barLine };
    LayoutLabels(
        frame, ColorManager::Instance()->ColorFiller->GetRegionNumberCenters(),
        [this, &style](int number, int fontSize) { return _textSizes.Measure(style, number, fontSize); }, _labels);
    for (const auto& label : _labels) {
        style.fontSize = label.fontSize;
        engine::GUI::Label(label.rect, std::to_string(label.number), style);
    }
}

// --- Lifecycle ---

void PinchZoom::OnEnable()
{
    // The strip's edge is sampled on enabling and not tracked afterwards, so areaVector has to be
    // filled by then. Without the marker the line is 0.
    _barLine = areaVector[3] ? WorldToScreen(areaVector[3]->GetPosition()).y : 0;
    // The stored handle keeps a second enable from adding another handler, which would draw the
    // labels twice.
    if (!_gui)
        _gui = engine::Engine::Current().GetService<engine::ImmediateGui>().AddHandler(this, [this] { OnGui(); });
}

void PinchZoom::Start()
{
    engine::Application::SetTargetFrameRate(60);
    m_Transform = GetRectTransform();
    m_MParentTransform = m_Transform && m_Transform->GetParent()
        ? dynamic_cast<engine::RectTransform*>(m_Transform->GetParent())
        : nullptr;
    SetZoom(Const::Value::CurrentScale);
    // The finish, restore and pause moves return here, so it is recorded before the first gesture;
    // Update ignores touches while m_Transform is null.
    _originPosition = GetTransform()->GetPosition();
    engine::Screen::SetMultiTouchEnabled(true);
    _started = true;
}

void PinchZoom::SetRelease(bool release)
{
    _mRelease = release;
    engine::Screen::SetMultiTouchEnabled(!release);
    if (scaleRestoreTransform)
        scaleRestoreTransform->SetActive(!release);
}

// --- Touches ---

void PinchZoom::Update()
{
    if (_mRelease || _touching || !m_Transform || !m_MParentTransform)
        return;
    _touching = true;
    const int count = engine::Input::GetTouchCount();
    if (count == 1) {
        // m_PriorInputCount is left unchanged on this path. A finger that slides onto the strip
        // and back therefore keeps its grab offset, while one that lands on the strip takes its
        // offset when it first rises above it.
        if (engine::Input::GetTouch(0).position.y <= _barLine) {
            _touching = false;
            return;
        }
        HandleOneTouch();
    } else if (count == 2) {
        HandleTwoTouches();
    } else {
        // The latch is cleared only here, with no fingers down or more than two. After a pinch,
        // the finger that stays therefore pans and cannot end as a tap.
        m_MoveOrScale = false;
    }
    _touching = false;
    m_PriorInputCount = count;
}

void PinchZoom::HandleOneTouch()
{
    const auto touch = engine::Input::GetTouch(0);
    const Vector2 p = ScreenToAnchorPosition(*m_MParentTransform, touch.position);
    // The grab offset is taken when a single finger lands or is left over from a pinch, so the
    // picture does not jump to it. A finger at (120, 80) over a picture anchored at (100, 50)
    // gives (20, 30).
    if (m_PriorInputCount != 1)
        mFirstTouch = p - m_Transform->GetAnchoredPosition();
    _midPoint = p - mFirstTouch;
    // Touches leave the picture in place until the latch is set, so this distance is the finger's
    // travel since the grab. Once it passes kMoveLatch, the picture catches up with the whole
    // travel in one step.
    if (!m_MoveOrScale && Vector2::Distance(_midPoint, m_Transform->GetAnchoredPosition()) > kMoveLatch)
        m_MoveOrScale = true;
    if (m_MoveOrScale) {
        // The return below applies to every phase, so lifting the finger after a pan does not
        // reach Tap.
        if (touch.phase == engine::TouchPhase::Moved)
            m_Transform->SetAnchoredPosition(_midPoint);
        return;
    }
    if (touch.phase == engine::TouchPhase::Ended)
        Tap(touch.position);
}

void PinchZoom::Tap(Vector2 t)
{
    const auto* manager = ColorManager::Instance();
    const auto& size = manager->GetImageSize();
    if (!size)
        return;
    const Vector2 o = CoordinateScreenPoint();
    const float k = ScreenSizeScale();
    const float z = GetZoom();
    // The origin is the picture's top-left corner and screen y points up, hence t.x - o.x but o.y
    // - t.y. With k = 2 and z = 1.5, a tap 300 right of and 150 below the origin is region pixel
    // (100, 50).
    const int x = static_cast<int>(static_cast<float>(static_cast<int>(t.x - o.x)) / k / z);
    const int y = static_cast<int>(static_cast<float>(static_cast<int>(o.y - t.y)) / k / z);
    if (x < 0 || y < 0 || x >= size->RegionSizeX || y >= size->RegionSizeY)
        return;
    BaseFramework::EventManager::Instance()->DispatchEvent(Machine::FillColorTaskEvent({ x, y }, ScreenToWorld(t)));
}

void PinchZoom::HandleTwoTouches()
{
    m_MoveOrScale = true;
    const auto first = engine::Input::GetTouch(0).position;
    const auto second = engine::Input::GetTouch(1).position;
    // These local points must be read before SetZoom, because the correction below compares them
    // with the same fingers after it.
    _start1 = ScreenToAnchorPosition(*m_Transform, first);
    _start2 = ScreenToAnchorPosition(*m_Transform, second);
    const float d = Vector2::Distance(first, second);
    // The zoom is relative to the moment the pinch began: starting at zoom 1 with the fingers 200
    // apart, spreading them to 300 gives 1.5 before clamping.
    if (m_PriorInputCount != 2) {
        _touchScale = GetZoom();
        _touchLength = d;
    }
    // Two touches on the same spot give a start length of 0; the zoom is then kept instead of
    // dividing by it.
    const float s = _touchLength > 0
        ? std::clamp(d * _touchScale / _touchLength, Const::Value::MinScale, Const::Value::MaxScale)
        : GetZoom();
    SetZoom(s);
    const Vector2 m0 = (_start1 + _start2) / 2;
    const Vector2 m1 = (ScreenToAnchorPosition(*m_Transform, first) + ScreenToAnchorPosition(*m_Transform, second)) / 2;
    // Moves the picture so that the point between the fingers stays under them. Going from zoom 1
    // to 2 with the midpoint at (200, 100) from the pivot, m0 is (200, -100), m1 is (100, -50) and
    // the move is (-200, -100). The y term is negated because the picture's y scale is -s. With
    // the fingers no more than kMoveLatch apart, the picture scales about its pivot instead.
    if (d > kMoveLatch) {
        const Vector2 shift = m1 - m0;
        m_Transform->SetAnchoredPosition(m_Transform->GetAnchoredPosition() + Vector2 { shift.x * s, -shift.y * s });
    }
    const Vector2 l = ScreenToAnchorPosition(*m_MParentTransform, first);
    const Vector2 r = ScreenToAnchorPosition(*m_MParentTransform, second);
    const Vector2 mid = (l + r) / 2;
    const Vector2 previousMid = (pp3 + pp4) / 2;
    // pp3 and pp4 hold the previous two-finger frame's positions in the parent's space, which
    // zooming the picture does not alter. On the first frame of a pinch they are left over from an
    // earlier one, so no pan is made then.
    if (m_PriorInputCount == 2 && Vector2::Distance(mid, previousMid) > kMoveLatch)
        m_Transform->SetAnchoredPosition(m_Transform->GetAnchoredPosition() + (mid - previousMid));
    pp3 = l;
    pp4 = r;
}

// --- Moves ---

void PinchZoom::DoHint(const Bean::RegionCenter& center)
{
    // Move calculates with MaxScale rather than the current zoom, so that zoom has to be set
    // first.
    SetZoom(Const::Value::MaxScale);
    BaseFramework::CoroutineTaskExtension::Delay(this, 0.1f, [self = engine::Handle(this), center] {
        if (self)
            self->Move(center);
    });
}

void PinchZoom::Move(const Bean::RegionCenter& center)
{
    const Vector2 o = CoordinateScreenPoint();
    const float k = ScreenSizeScale() * Const::Value::MaxScale;
    const float screenHeight = static_cast<float>(engine::Screen::GetHeight());
    // With k = 4 and the origin at screen (100, 900), region pixel (50, 30) lies at screen (300,
    // 780). The flip to GUI y here is undone in the ScreenToWorld call.
    const Vector2 gui { o.x + k * static_cast<float>(center.X), screenHeight - o.y + k * static_cast<float>(center.Y) };
    const float depth = coordinateTransform ? coordinateTransform->GetPosition().z : 0;
    const Vector3 w = ScreenToWorld({ gui.x, screenHeight - gui.y }, depth);
    const Vector3 current = GetTransform()->GetPosition();
    // Shifting the picture by -w brings the region's label point to world x and y 0; the picture's
    // own z is kept.
    DoMove({ current.x - w.x, current.y - w.y, current.z }, kMoveSeconds, nullptr);
}

void PinchZoom::DoMove(Vector3 target, float duration, Action finish)
{
    // finish is not called on this path, so a caller that depends on it has to check m_Transform
    // first, as DoFinishColor does.
    if (!m_Transform)
        return;
    if (duration <= 0) {
        m_Transform->SetPosition(target);
        if (finish)
            finish();
        return;
    }
    auto tween = engine::Tweens::Move(m_Transform, target, duration);
    if (finish)
        tween->OnComplete(std::move(finish));
}

void PinchZoom::OnSaveData(const std::string&, bool, const Action& finishAction)
{
    if (!_mRelease)
        SetRelease(true);
    if (finishAction)
        finishAction();
}

void PinchZoom::DoFinishColor(const std::string&, int wallpaper, bool inited, Action finishAction)
{
    // With nothing to animate, the action runs at once so that the caller's next step is not held
    // up.
    if (!inited || !m_Transform) {
        if (finishAction)
            finishAction();
        return;
    }
    SetRelease(true);
    const float a = wallpaper == 1 ? 1.04f : Const::Value::CurrentScale * 0.74f;
    engine::Tweens::Scale(m_Transform, Vector3 { a, -a, 1 }, kMoveSeconds);
    DoMove(_originPosition, kMoveSeconds,
        [self = engine::Handle(this), wallpaper, finishAction = std::move(finishAction)] {
            // The object is deactivated before the action runs, and the action runs even if the
            // component has gone by then.
            if (self && wallpaper == 1)
                self->GetGameObject()->SetActive(false);
            if (finishAction)
                finishAction();
        });
}

void PinchZoom::DoRestartColor()
{
    // DoFinishColor may have deactivated the object, so it is activated before its tween starts.
    GetGameObject()->SetActive(true);
    const float s = Const::Value::CurrentScale;
    engine::Tweens::Scale(GetTransform(), Vector3 { s, -s, 1 }, kMoveSeconds)
        ->OnComplete([self = engine::Handle(this)] {
            // Input is unlocked only when the scaling ends, so a pinch cannot compete with the
            // tween over the scale.
            if (self)
                self->SetRelease(false);
        });
}

void PinchZoom::OnRestoreScale()
{
    const float s = Const::Value::CurrentScale;
    DoMove(_originPosition, kMoveSeconds, nullptr);
    engine::Tweens::Scale(GetTransform(), Vector3 { s, -s, 1 }, kMoveSeconds);
}

void PinchZoom::OnPause(const std::string&, bool isEdited)
{
    if (_mRelease || !m_Transform || !isEdited)
        return;
    SetZoom(Const::Value::CurrentScale);
    m_Transform->SetPosition(_originPosition);
    if (auto* messages = MessageManager::Instance())
        messages->HideMessage();
}

// --- Geometry ---

float PinchZoom::GetZoom() const { return GetTransform()->GetLocalScale().x; }

// Since y is negated, GetZoom reads x to get a positive zoom.
void PinchZoom::SetZoom(float zoom) { GetTransform()->SetLocalScale({ zoom, -zoom, 1 }); }

float PinchZoom::ScreenSizeScale() const
{
    const auto& size = ColorManager::Instance()->GetImageSize();
    const float regionScale = size ? size->GetPdfRegionScale() : 2;
    auto* canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
    auto* root = canvas ? canvas->GetRootCanvas() : nullptr;
    // A canvas factor of 1.5 and a region scale of 2 give 3 screen units per region pixel.
    return (root ? root->GetScaleFactor() : 1) * regionScale;
}

Vector2 PinchZoom::CoordinateScreenPoint()
{
    return coordinateTransform ? WorldToScreen(coordinateTransform->GetPosition()) : Vector2 {};
}

Vector2 PinchZoom::ScreenToAnchorPosition(const engine::RectTransform& rect, Vector2 screenPoint)
{
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, Camera());
}

engine::ui::Camera* PinchZoom::Camera()
{
    // The camera the picture's canvas is seen through; none for an overlay canvas.
    if (!_cameraLooked) {
        // Null is a valid result here, so a separate flag records that the search was done. A
        // later change of canvas or camera is not picked up.
        _cameraLooked = true;
        auto* canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
        auto* root = canvas ? canvas->GetRootCanvas() : nullptr;
        _camera = engine::Handle<engine::ui::Camera>(root ? root->GetEventCamera() : engine::ui::Camera::GetMain());
    }
    return _camera.Get();
}

Vector2 PinchZoom::WorldToScreen(Vector3 world)
{
    return engine::ui::RectTransformUtility::WorldToScreenPoint(Camera(), world);
}

Vector3 PinchZoom::ScreenToWorld(Vector2 screen, float depth)
{
    auto world = engine::ui::RectTransformUtility::ScreenPointToWorldPoint(Camera(), screen);
    // The converted z is replaced, so the caller alone decides the depth.
    world.z = depth;
    return world;
}

}

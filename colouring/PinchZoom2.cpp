/*
 * Polls the touches every frame and moves or scales the picture directly, with no events and no
 * tweens. Start caches the picture's rectangle and its parent, and Update does nothing without
 * both. Update stores the finger count last, so Drag and Pinch can recognise their first frame and
 * take new baselines there.
 */
#include "colouring/PinchZoom2.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/Log.h"

#include <algorithm>

namespace Logic::ColorLib {

using BaseFramework::Log;
using engine::Vector2;

void PinchZoom2::Start()
{
    engine::Application::SetTargetFrameRate(60);
    _rect = GetRectTransform();
    _parent = _rect ? dynamic_cast<engine::RectTransform*>(_rect->GetParent()) : nullptr;
    auto* canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
    auto* camera = canvas ? canvas->GetEventCamera() : nullptr;
    Log::D(this, "PinchZoom2 camera: {0}", camera ? camera->GetGameObject()->GetName() : std::string("none"));
}

void PinchZoom2::Update()
{
    if (!_rect || !_parent)
        return;
    const int count = engine::Input::GetTouchCount();
    if (count == 1)
        Drag();
    else if (count == 2)
        Pinch();
    _priorCount = count;
}

Vector2 PinchZoom2::LocalPoint(const engine::RectTransform& rect, Vector2 screen) const
{
    auto* canvas = GetGameObject()->GetComponentInParent<engine::ui::Canvas>();
    auto* root = canvas ? canvas->GetRootCanvas() : nullptr;
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        rect, screen, root ? root->GetEventCamera() : nullptr);
}

void PinchZoom2::Drag()
{
    const Vector2 p = LocalPoint(*_parent, engine::Input::GetTouch(0).position);
    // This also runs when one finger of a pinch lifts, so the picture does not jump to the finger
    // that stays.
    if (_priorCount != 1)
        _grab = p - _rect->GetAnchoredPosition();
    _rect->SetAnchoredPosition(p - _grab);
}

void PinchZoom2::Pinch()
{
    const Vector2 first = engine::Input::GetTouch(0).position;
    const Vector2 second = engine::Input::GetTouch(1).position;
    // Has to be read before the scale changes, as it is compared with m1 afterwards.
    const Vector2 m0 = (LocalPoint(*_rect, first) + LocalPoint(*_rect, second)) / 2;
    const float d = Vector2::Distance(first, second);
    const Vector2 mid = (LocalPoint(*_parent, first) + LocalPoint(*_parent, second)) / 2;
    if (_priorCount != 2) {
        _startScale = _rect->GetLocalScale().x;
        _startLength = d;
    }
    const float s
        = _startLength > 0 ? std::clamp(d * _startScale / _startLength, MinScale, MaxScale) : _rect->GetLocalScale().x;
    _rect->SetLocalScale({ s, s, 1 });
    const Vector2 m1 = (LocalPoint(*_rect, first) + LocalPoint(*_rect, second)) / 2;
    // Keeps the point between the fingers in place. Going from scale 1 to 2 with the midpoint 100
    // from the pivot, m0 is 100 and m1 is 50, so the picture moves by -100.
    _rect->SetAnchoredPosition(_rect->GetAnchoredPosition() + (m1 - m0) * s);
    // On a pinch's first frame _previousMid is still from an earlier pinch, so panning waits for
    // the second.
    if (_priorCount == 2)
        _rect->SetAnchoredPosition(_rect->GetAnchoredPosition() + (mid - _previousMid));
    _previousMid = mid;
}

}

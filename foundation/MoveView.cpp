/*
 * Slides a panel between two world positions that Init works out once from the panel's place, its
 * size and the screen edges. PlayIn and PlayOut check the status and pass the target to Slide,
 * which replaces the running tween and moves the status on as the new one starts and completes.
 * Stop skips the animation, and MoveButton uses the status to filter clicks.
 */
#include "foundation/MoveView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "foundation/ScreenSizeManager.h"

using BaseFramework::ScreenSizeManager;

void MoveView::Init()
{
    if (initFinished)
        return;
    initFinished = true;
    engine::Vector3 screenMax { static_cast<float>(engine::Screen::GetWidth()),
        static_cast<float>(engine::Screen::GetHeight()), 0 };
    engine::Vector3 bottomLeft {};
    engine::Vector3 topRight = screenMax;
    // Without a camera the UI is an overlay, whose world units are screen pixels.
    if (auto* camera = engine::ui::Camera::GetMain()) {
        bottomLeft = camera->ScreenToWorldPoint({});
        topRight = camera->ScreenToWorldPoint(screenMax);
    }
    auto* transform = GetTransform();
    engine::Vector3 scale = transform->GetLocalScale();
    // Without a RectTransform the size is zero, and the outer position lies exactly on the screen
    // edge.
    engine::Vector2 size = rectTransform() ? rectTransform()->GetSize() : engine::Vector2 {};
    engine::Vector2 half = ScreenToWordOffset({ scale.x * size.x * 0.5f, scale.y * size.y * 0.5f });

    _innerPosition = transform->GetPosition();
    _outPosition = { _innerPosition.x, _innerPosition.y, 0 };
    // Half the panel's size is added beyond the edge, which clears the screen when the position is
    // the panel's centre. On a 1080 pixel wide overlay with scale factor 1, a panel 200 wide
    // leaving right goes to x = 1080 + 100 = 1180.
    switch (moveViewType) {
    case MoveViewType::Left:
        _outPosition.x = bottomLeft.x - half.x;
        break;
    case MoveViewType::Top:
        _outPosition.y = topRight.y + half.y;
        break;
    case MoveViewType::Right:
        _outPosition.x = topRight.x + half.x;
        break;
    case MoveViewType::Bottom:
        _outPosition.y = bottomLeft.y - half.y;
        break;
    }
}

engine::Vector2 MoveView::ScreenToWordOffset(engine::Vector2 offset) const
{
    auto* screen = ScreenSizeManager::Instance();
    auto* camera = engine::ui::Camera::GetMain();
    if (!camera)
        return offset * screen->GetCanvasScaleFactor();
    // The orthographic size is half the visible height. A canvas 1920 high with size 5 gives 960 /
    // 5 = 192 canvas units per world unit, so an offset of 192 becomes 1.
    float canvasPerWorld = screen->GetCanvasSize().y * 0.5f / camera->GetOrthographicSize();
    return offset * (1.0f / canvasPerWorld);
}

void MoveView::PlayIn(float customDelay, std::function<void()> finish, engine::Ease ease)
{
    if (!hasToken || (moveStatus != EMoveStatus::Out && moveStatus != EMoveStatus::Outting)) {
        if (finish)
            finish();
        return;
    }
    Init();
    Slide(_innerPosition, customDelay, ease, EMoveStatus::Inning, EMoveStatus::In, std::move(finish));
}

void MoveView::PlayOut(float customDelay, std::function<void()> finish)
{
    if (!hasToken || (moveStatus != EMoveStatus::In && moveStatus != EMoveStatus::Inning)) {
        if (finish)
            finish();
        return;
    }
    // Has to run before the first movement, or a displaced position would be stored as the inner
    // one.
    Init();
    Slide(_outPosition, customDelay, engine::Ease::InQuad, EMoveStatus::Outting, EMoveStatus::Out, std::move(finish));
}

void MoveView::Slide(engine::Vector3 to, float customDelay, engine::Ease ease, EMoveStatus moving, EMoveStatus done,
    std::function<void()> finish)
{
    // Two live tweens would both write the position.
    KillTween();
    auto self = engine::Handle<MoveView>(this);
    // A customDelay of 0 means the delay field, so a call cannot ask for no delay while that field
    // is set. The status keeps its old value during the delay.
    _tween = engine::Tweens::Move(GetTransform(), to, moveTime)
                 ->SetEase(ease)
                 ->SetDelay(customDelay != 0 ? customDelay : delay)
                 ->OnStart([self, moving] {
                     if (self)
                         self->moveStatus = moving;
                 })
                 ->OnComplete([self, done, finish = std::move(finish)] {
                     // Runs while the status is still the moving one, which the opposite Play call
                     // accepts. The handle is tested afterwards because finish may destroy the
                     // panel.
                     if (finish)
                         finish();
                     if (self)
                         self->moveStatus = done;
                 });
}

// Works without the token too, unlike the slides. Init comes first because both positions are zero
// until it has run.
void MoveView::Stop(bool atIn)
{
    Init();
    KillTween();
    GetTransform()->SetPosition(atIn ? _innerPosition : _outPosition);
    moveStatus = atIn ? EMoveStatus::In : EMoveStatus::Out;
}

void MoveView::KillTween()
{
    if (auto tween = std::move(_tween))
        tween->Kill();
}

void MoveButton::Awake()
{
    MoveView::Awake();
    if (!button)
        button = GetComponent<engine::ui::Button>();
    if (auto* own = button.Get())
        own->onClick.AddListener([self = engine::Handle<MoveButton>(this)] {
            // Clicks are ignored while the panel is out or leaving; DoClick called directly has no
            // such check.
            if (self && (self->moveStatus == EMoveStatus::In || self->moveStatus == EMoveStatus::Inning))
                self->DoClick();
        });
}

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <memory>

enum class EMoveStatus { In = 0, Out = 1, Inning = 2, Outting = 3 };

// A panel that slides between where it was placed and a place just outside one screen edge.
// A slide asked for in the wrong state, or without the token, moves nothing and calls its finish
// action at once, so that callers can always chain on it.
class MoveView : public engine::Component {
public:
    enum class MoveViewType { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    bool isIn = false;
    MoveViewType moveViewType = MoveViewType::Left; // the edge it slides out of
    float moveTime = 0.5f; // seconds
    float delay = 0; // seconds, for calls that pass no delay of their own
    EMoveStatus moveStatus = EMoveStatus::In;
    bool hasToken = true; // false makes every slide a no-op

    // Takes the inner (current) and outer positions, once.
    void Init();
    // From Out or Outting; the status turns Inning when the movement starts after its delay.
    virtual void PlayIn(
        float customDelay = 0, std::function<void()> finish = nullptr, engine::Ease ease = engine::Ease::OutQuad);
    // From In or Inning, easing in-quadratic.
    virtual void PlayOut(float customDelay = 0, std::function<void()> finish = nullptr);
    // Stops a slide and jumps to the inner or outer position.
    void Stop(bool atIn);
    virtual bool ShowGuide() { return false; }
    // Canvas units to world units.
    engine::Vector2 ScreenToWordOffset(engine::Vector2 offset) const;
    engine::RectTransform* rectTransform() const { return GetRectTransform(); }

private:
    void Slide(engine::Vector3 to, float customDelay, engine::Ease ease, EMoveStatus moving, EMoveStatus done,
        std::function<void()> finish);
    void KillTween();

    engine::Vector3 _innerPosition {};
    engine::Vector3 _outPosition {};
    std::shared_ptr<engine::Tween> _tween;
    bool initFinished = false;
};

// A sliding panel whose button works only while the panel is in or coming in.
class MoveButton : public MoveView {
public:
    engine::ui::UiEvent<> onClick;
    engine::Handle<engine::ui::Button> button; // its own button when not set

    void DoClick() { onClick.Invoke(); }

protected:
    void Awake() override;
};

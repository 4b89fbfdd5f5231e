#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <vector>

namespace BaseFramework {

// A screen-covering transition animation: Enter covers the screen, Exit uncovers it.
class TransitionBase : public engine::Component {
public:
    std::function<void(TransitionBase*)> onEnterCallback;
    std::function<void(TransitionBase*)> onExitCallback;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    void KillTween();

protected:
    void OnDestroy() override;
    virtual void OnEnterComplete();
    virtual void OnExitComplete() { }

    std::shared_ptr<engine::Sequence> tweener;
};

// Venetian blinds: black cells across a turned container, each turning about its vertical axis
// in a staggered wave. One per run, kept across scene loads.
class BlindTransition : public TransitionBase {
public:
    static BlindTransition* Instance();

    float cellSize = 120;
    float rotation = 30;

    void Init();
    void InitCanvas();
    void Enter() override;
    void Exit() override;
    const std::vector<engine::Handle<engine::ui::Image>>& GetCells() const { return cellList; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::RectTransform> container;
    std::vector<engine::Handle<engine::ui::Image>> cellList;
};

}

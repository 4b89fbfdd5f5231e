#pragma once
#include "colouring/NumberBean.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>

class ProgressFillBar;
namespace engine {
class RectTransform;
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}
namespace Logic::ColorLib::Event {
struct ColorNumberClickEvent;
}

namespace Logic::ColorLib::View {

// One cell of the numbers strip: the number's swatch, its label, a progress bar and the
// finished mark. A completed number plays a short finishing animation and collapses to nothing.
class NumberItemView : public engine::Component {
public:
    using ClickAction = std::function<void(int position)>;
    // The bean is the one that finished, so the list removes that very number whatever index
    // it has moved to meanwhile.
    using FilledAction
        = std::function<void(const std::shared_ptr<Bean::NumberBean>& bean, int position, bool aniFinish)>;

    static constexpr float kAniDuration = 0.3f;
    static constexpr float kSelectedScale = 1.3f;
    static constexpr engine::Color kDarkLabel { 0.137f, 0.137f, 0.137f, 1 };

    void Init(int position, std::shared_ptr<Bean::NumberBean> bean, ClickAction onClickAction,
        FilledAction onFilledAction, engine::Handle<engine::Transform> aniTransform);
    // Bound to the cell's button.
    void OnClick();
    // One more filled region of this cell's number.
    void ColorFill();
    void NumberClick(const Event::ColorNumberClickEvent& evt);

    // White on dark swatches (0.3 r + 0.6 g + 0.1 b below 0.63), else dark grey.
    static engine::Color GetTextColor(engine::Color color);

    bool IsSelected() const { return _bean && _bean->Selected; }
    void ScrollCellIndex(int position);
    const std::shared_ptr<Bean::NumberBean>& GetNumberBean() const { return _bean; }
    int GetPosition() const { return _position; }

    engine::Handle<engine::ui::Image> colorImg;
    engine::Handle<engine::ui::Image> finishImg;
    engine::Handle<engine::Transform> contentTransform;
    engine::Handle<engine::ui::Text> numberText;
    engine::Handle<ProgressFillBar> progressFillBar;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitUi();
    void UpdateProgress();
    void ResetStatus();
    void DoAniHide();

    int _position = -1;
    std::shared_ptr<Bean::NumberBean> _bean;
    engine::Handle<engine::Transform> _aniTransform;
    engine::Handle<NumberItemView> _aniNumberItemView;
    ClickAction _onClickAction;
    FilledAction _onFilledAction;
    bool _needRest = false;
    engine::Vector2 _originSize {};
};

}

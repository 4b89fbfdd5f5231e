#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "services/BaseItemBean.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace Logic::Scripts::ListView {

// One cell of a list or grid, bound to one record and its index in the bound list; the target of
// the cell's taps. The cell template binds its button to OnItemClick and its background button
// to OnItemBgClick. Picture cells keep the key of their pending image request so that a late
// answer for the record they showed before is dropped.
class BaseItemView : public engine::Component {
public:
    using ClickAction = std::function<void(int position, engine::GameObject* item)>;
    using BgClickAction = std::function<void(int position)>;

    void Init(int position, std::shared_ptr<BaseItemBean> itemBean, ClickAction onClickAction,
        BgClickAction onItemBgClickAction);
    void OnItemClick();
    void OnItemBgClick();

    virtual void DoItemClick();
    virtual void OnSelected(bool) { }
    virtual engine::Vector2 GetCenterPosition();
    virtual void InitUi() { }

    // The image loader reports the key of a request before it answers.
    void SetHashCode(int code) { ItemHashCode = code; }
    engine::RectTransform* GetCachedRectTransform();

    int Position = 0;
    std::shared_ptr<BaseItemBean> ItemBean;
    int ItemHashCode = -1; // -1: no request

protected:
    // True when `code` is the key of the pending request; otherwise logs the stale answer.
    bool IsCurrentRequest(int code) const;

    ClickAction _onClickAction;
    BgClickAction _onItemBgClickAction;
    engine::Handle<engine::RectTransform> _rectTransform;
};

}

/*
 * Binds a cell to a record and passes its taps to the actions supplied by the list or grid. Init
 * runs again whenever the cell is reused, replacing record, index and actions together, so a tap
 * reports the latest binding. Picture cells also compare request keys here before they accept an
 * image.
 */
#include "screens/BaseItemView.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "foundation/StringExtension.h"

namespace Logic::Scripts::ListView {

void BaseItemView::Init(
    int position, std::shared_ptr<BaseItemBean> itemBean, ClickAction onClickAction, BgClickAction onItemBgClickAction)
{
    Position = position;
    ItemBean = std::move(itemBean);
    _onClickAction = std::move(onClickAction);
    _onItemBgClickAction = std::move(onItemBgClickAction);
    // Last, so that an override finds the new record and index in place.
    InitUi();
}

void BaseItemView::OnItemClick()
{
    if (ItemBean)
        DoItemClick();
}

void BaseItemView::DoItemClick()
{
    if (_onClickAction)
        _onClickAction(Position, GetGameObject());
}

// Unlike OnItemClick, this does not need a record.
void BaseItemView::OnItemBgClick()
{
    if (_onItemBgClickAction)
        _onItemBgClickAction(Position);
}

engine::Vector2 BaseItemView::GetCenterPosition()
{
    auto* rect = GetCachedRectTransform();
    if (!rect)
        return {};
    const engine::Vector3 position = rect->GetPosition();
    return { position.x, position.y };
}

engine::RectTransform* BaseItemView::GetCachedRectTransform()
{
    // Looked up again whenever the handle is empty.
    if (!_rectTransform)
        _rectTransform = GetRectTransform();
    return _rectTransform.Get();
}

// If the cell asked for key 11 and then, for its next record, for key 12, a late answer for 11
// fails the comparison and is logged.
bool BaseItemView::IsCurrentRequest(int code) const
{
    if (code == ItemHashCode)
        return true;
    engine::Debug::Log(BaseFramework::StringExtension::Format("complete LoadFinish : {0} {1}", ItemHashCode, code));
    return false;
}

}

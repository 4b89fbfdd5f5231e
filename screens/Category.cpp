/*
 * Fills one category row with pictures and reports how many it holds to the panel that made it.
 * Init comes first, since it stores the position and the action used for that report. The pictures
 * then arrive either directly through SetUp or from a request answered in OnCategoryItems, and
 * both paths end in the same report. The list view and this row share one record list, from which
 * Count is taken.
 */
#include "screens/Category.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ChildScrollRect.h"
#include "foundation/EventManager.h"
#include "foundation/ParentScrollRect.h"
#include "screens/CategoryItemListView.h"
#include "screens/HomeApi.h"
#include "services/APIManager.h"
#include "services/HomeEvents.h"

using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Home::Category::CategoryBean;
using Logic::Scripts::ListView::MakeItemBeanList;

void Category::Init(int position, std::shared_ptr<CategoryBean> item, engine::Handle<ParentScrollRect> parentScrollRect,
    TotalSizeAction totalSizeAction)
{
    _position = position;
    _categoryBean = std::move(item);
    _totalSizeAction = std::move(totalSizeAction);
    // The child scroll view needs the page's scroll view to hand vertical drags on to it.
    if (childScrollRect)
        childScrollRect->parentScroll = parentScrollRect;
}

void Category::ShowName()
{
    if (nameText && _categoryBean)
        nameText->SetText(_categoryBean->Name());
}

void Category::SetUp(const std::vector<ImageItemBeanPtr>& imageItemBeans)
{
    ShowName();
    _categoryItemBeans = MakeItemBeanList(imageItemBeans);
    if (categoryItemListView)
        categoryItemListView->InitBaseListView(_categoryItemBeans, nullptr);
    // Reported even for an empty list: a count of 0 is what makes the owning panel hide the row.
    if (_totalSizeAction)
        _totalSizeAction(_position, Count());
}

void Category::SetUp()
{
    ShowName();
    if (!_categoryBean)
        return;
    // A missing id is sent as an empty string. The handle is tested in the answer because the row
    // may be destroyed while the request runs.
    HomeApi::Get().QueryCategoryItems(
        _categoryBean->id.value_or(""), 1, [self = engine::Handle(this)](std::optional<std::string> text) {
            if (self)
                self->OnCategoryItems(text);
        });
}

void Category::OnCategoryItems(const std::optional<std::string>& text)
{
    if (text && !text->empty()) {
        auto pictures = ImageItemBean::ListFromJson(*text);
        if (pictures && !pictures->empty()) {
            // The first pictures create the list and start the view. Later ones are added to the
            // same list object, so 10 pictures held and 5 received make Count 15.
            if (!_categoryItemBeans || _categoryItemBeans->empty()) {
                _categoryItemBeans = MakeItemBeanList(*pictures);
                if (categoryItemListView)
                    categoryItemListView->InitBaseListView(_categoryItemBeans, nullptr);
            } else {
                // The view shares the list and shows the new pictures on its next refresh.
                _categoryItemBeans->insert(_categoryItemBeans->end(), pictures->begin(), pictures->end());
            }
        }
    }
    // Runs for a failed, empty or unreadable answer too, with the count of what the row already
    // holds. A first request that fails therefore reports 0.
    if (_totalSizeAction)
        _totalSizeAction(_position, Count());
}

void Category::OnMoreClick()
{
    if (!_categoryBean)
        return;
    // The event carries the category's id and name instead of a picture record.
    BaseFramework::EventManager::Instance()->DispatchEvent(
        Logic::Scripts::Home::Event::ImageItemClickEvent(_categoryBean->id.value_or(""), _categoryBean->Name()));
}

void Category::OnImageClick(std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>) { }

void Category::HideMore()
{
    if (moreTransform)
        moreTransform->SetActive(false);
}

engine::RectTransform* Category::CachedRectTransform()
{
    if (!_rectTransform)
        _rectTransform = engine::Handle(GetRectTransform());
    return _rectTransform.Get();
}

void Category::SetHeight(float heightScale)
{
    auto* rect = CachedRectTransform();
    if (!rect)
        return;
    // Both components of the size are multiplied, starting from the current size, so calls add up:
    // 0.5 applied twice leaves a quarter.
    _sizeDelta = rect->GetSizeDelta() * heightScale;
    rect->SetSizeDelta(_sizeDelta);
}

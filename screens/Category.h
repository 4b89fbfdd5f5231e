#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "screens/ItemBeanList.h"
#include "services/CategoryBean.h"
#include "services/ImageItemBean.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}
namespace engine::ui {
class Text;
}
namespace Logic::Scripts::Home::Category::Item {
class CategoryItemListView;
}
class ChildScrollRect;
class ParentScrollRect;

// One row of the older home layout: a category's title, its pictures in a horizontal list that
// hands vertical drags to the page, and a button for more pictures.
class Category : public engine::Component {
public:
    using TotalSizeAction = std::function<void(int position, int count)>;
    using ImageItemBeanPtr = Logic::Scripts::Home::Base::ImageItemBeanPtr;

    void Init(int position, std::shared_ptr<Logic::Scripts::Home::Category::CategoryBean> item,
        engine::Handle<ParentScrollRect> parentScrollRect, TotalSizeAction totalSizeAction);
    // Shows `imageItemBeans` as the row's pictures, then reports their count.
    void SetUp(const std::vector<ImageItemBeanPtr>& imageItemBeans);
    // Asks for the first page of the row's category and shows or appends what comes back.
    void SetUp();
    void OnMoreClick();
    void OnImageClick(std::shared_ptr<Logic::Scripts::ListView::BaseItemBean> itemBean);
    void HideMore();
    void SetHeight(float heightScale);

    int Position() const { return _position; }
    int Count() const { return _categoryItemBeans ? static_cast<int>(_categoryItemBeans->size()) : 0; }
    const std::shared_ptr<Logic::Scripts::Home::Category::CategoryBean>& Bean() const { return _categoryBean; }

    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::GameObject> moreTransform;
    engine::Handle<Logic::Scripts::Home::Category::Item::CategoryItemListView> categoryItemListView;
    engine::Handle<ChildScrollRect> childScrollRect;

private:
    void OnCategoryItems(const std::optional<std::string>& text);
    void ShowName();
    engine::RectTransform* CachedRectTransform();

    int _position = 0;
    Logic::Scripts::ListView::ItemBeanListPtr _categoryItemBeans;
    std::shared_ptr<Logic::Scripts::Home::Category::CategoryBean> _categoryBean;
    TotalSizeAction _totalSizeAction;
    engine::Handle<ParentScrollRect> _parentScrollRect; // unused: the child scroll view holds the parent
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Vector2 _sizeDelta;
};

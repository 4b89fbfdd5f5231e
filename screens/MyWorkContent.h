#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "screens/BaseContent.h"
#include "screens/ItemBeanList.h"

#include <array>
#include <memory>

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Scrollbar;
class Text;
}
class MyWorkListView;
class ParentScrollRect;

// The my-works tab: the pictures in progress and the finished ones on two pages side by side in
// a horizontal pager, switched by two tabs or by a swipe that snaps to the nearer page.
class MyWorkContent : public BaseContent {
public:
    static constexpr float kSnapDelay = 0.2f; // seconds after a drag ends
    static constexpr float kPageTweenSeconds = 0.2f;

    void InitOrRefresh();
    void OnTabClick(int index);
    void OnEndDragAction();
    void SmoothDamp();
    void OnSettingClick() { }
    void OnPrivacyClick();
    void OnAchieveClick();

    int GetCurrentIndex() const { return _currentIndex; }

    engine::Handle<MyWorkListView> progressListView;
    engine::Handle<MyWorkListView> finishedListView;
    engine::Handle<ParentScrollRect> parentScrollRect;
    engine::Handle<engine::ui::Scrollbar> horizontalScrollbar; // 0: in progress, 1: finished
    std::array<engine::Handle<engine::ui::Text>, 2> texts;
    std::array<engine::Handle<engine::ui::Image>, 2> tabImage;
    engine::Color normalColor { 0.5f, 0.5f, 0.5f, 1 };
    engine::Color selectedColor { 0.1f, 0.1f, 0.1f, 1 };
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> selectedSprite;
    float SmoothTime = 0.2f; // nothing reads it

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetTabLook(int index, bool selected);
    void SelectPage(int index);

    Logic::Scripts::ListView::ItemBeanListPtr _progressItemBeans;
    Logic::Scripts::ListView::ItemBeanListPtr _finishedItemBeans;
    float _mTargetValue = 0;
    int _currentIndex = 0;
};

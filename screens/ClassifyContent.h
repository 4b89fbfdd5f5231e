#pragma once
#include "engine/core/Handle.h"
#include "screens/BaseContent.h"
#include "services/CategoryBean.h"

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
class ScrollRect;
}

namespace Logic::Scripts::UI::Classify {

class ClassifyItem;
namespace Panel {
class ImagePanel;
}

// Home tab 0: a strip of category tabs over the grid of the chosen category's pictures, with the
// banner carousel between them (hidden until the first page of pictures is shown). The categories
// are asked for once, when the content is created; the first tab is chosen once they arrive.
// A tab tap scrolls the strip towards it, moves the highlight under it and, 0.2 s later, shows
// its category from page 1 (also when it was the chosen tab already).
class ClassifyContent : public BaseContent {
public:
    void OnCategoryList(const std::optional<std::string>& result);
    void AddAllClassify();
    // Every tab's click action.
    void OnItemClick(int position, engine::GameObject* itemTransform);
    void Clicked(int position, engine::GameObject* itemTransform);
    // Chooses a tab from outside: the highlight moves there first, then the tab taps itself.
    void Clicked2(int position, engine::GameObject* itemTransform);
    // Chooses the category with this exact id; an unknown id, or no categories yet, does nothing.
    void ScrollToSpecialClassify(const std::string& classify);
    // Scrolls the strip so the chosen tab comes towards the middle; true when a scroll started.
    bool MoveScrollBar();
    void DoMoveToTargetItem(
        engine::GameObject* itemTransform, bool moveScrollBaring, std::function<void()> finishAction);

    int SelectedPosition() const { return _position; }
    const std::vector<std::shared_ptr<Home::Category::CategoryBean>>& Beans() const { return _beans; }
    ClassifyItem* Tab(int position) const;
    int TabCount() const { return static_cast<int>(_classifyItems.size()); }

    engine::Handle<engine::RectTransform> contentTransform; // the strip's content, parent of the tabs
    engine::Handle<engine::GameObject> bannerTransform;
    std::string classifyPrefab; // the tab template
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<Panel::ImagePanel> imagePanel;
    engine::Handle<engine::RectTransform> itemBgTransform; // the highlight under the chosen tab

    static constexpr float kMoveSeconds = 0.3f;
    static constexpr float kSwitchDelaySeconds = 0.2f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The strip's horizontal position, 0 left .. 1 right: its bar's value when it has one.
    float ScrollValue() const;
    void SetScrollValue(float value);
    // Side by side from the left, the content as wide as the tabs.
    void LayOutTabs();

    int _position = -1;
    engine::Handle<engine::GameObject> _cacheTransform;
    bool _autoMoveBg = false;
    std::vector<std::shared_ptr<Home::Category::CategoryBean>> _beans;
    std::vector<engine::Handle<ClassifyItem>> _classifyItems;
    float _contentWidth = 0;
};

}

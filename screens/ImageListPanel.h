#pragma once
#include "screens/PagedImageContent.h"

#include <functional>
#include <string>

namespace Logic::Scripts::UI::Classify::Panel {

// The category grid of home tab 0. Its first page ever shown also picks the banner's daily
// picture when none is set, then runs the init action (which reveals the banner).
class ImageListPanel : public PagedImageContent {
public:
    // Empties the grid, scrolls it to the top and loads page 1 of `categoryId`.
    void Init(const std::string& categoryId, const std::string& categoryName);
    void OnEndDrag(bool isBottom) override;
    void SetInitAction(std::function<void()> action) { _initFinishAction = std::move(action); }
    void OnReturnClick();

protected:
    void OnFirstPageShown() override;

private:
    void PickDailyPicture();

    std::function<void()> _initFinishAction;
};

// Holds the grid panels of the category tab; only the first is used.
class ImagePanel : public engine::Component {
public:
    void SetInitAction(std::function<void()> action);
    void SwitchToClassify(const std::string& cId, const std::string& classifyName);

    std::vector<engine::Handle<ImageListPanel>> contents;
};

}

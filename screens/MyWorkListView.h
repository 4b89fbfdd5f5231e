#pragma once
#include "engine/core/Handle.h"
#include "screens/ImageGridView.h"
#include "services/ImageItemBean.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}
class ChildScrollRect;
class ContinuePanel;

// One page of the my-works tab. A tap on a picture with saved progress opens the continue
// dialog (made once, under `homeTransform`); any other picture opens at once.
class MyWorkListView : public Logic::Scripts::Home::Base::ImageGridView {
public:
    static constexpr const char* kContinuePanel = "ContinuePanel";
    static constexpr const char* kContinuePanelWallpaper = "ContinuePanelWallpaper";

    bool NeedFreshOnEnable() override { return false; }
    void DoClick(const std::shared_ptr<BaseItemBean>& itemBean) override;
    void InitContinuePanel(const std::string& imageId, int wallpaper, bool type);
    void OnContinue(bool flag, bool change);

    ContinuePanel* GetContinuePanel() const { return _continuePanel.Get(); }

    engine::Handle<ChildScrollRect> childscrollrect;
    engine::Handle<engine::GameObject> homeTransform; // unset: no dialog
    std::function<void()> freshItemAction;

private:
    engine::Handle<ContinuePanel> _continuePanel;
    std::shared_ptr<Logic::Scripts::Home::Base::ImageItemBean> _item;
};

#pragma once
#include "engine/core/Handle.h"
#include "engine/gfx/Forward.h"
#include "screens/BaseItemView.h"
#include "screens/ThemeItemBean.h"

#include <memory>

namespace engine::ui {
class RawImage;
class Text;
}

namespace Logic::Scripts::V2::Discovery {

// A theme of the discovery grid: its cover at full size, its name and description, and the
// vip mark for a theme that has no worth.
class DiscoveryItemView : public ListView::BaseItemView {
public:
    std::shared_ptr<ThemeItemBean> GetBean() const { return std::dynamic_pointer_cast<ThemeItemBean>(ItemBean); }
    void InitUi() override;
    void LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture);
    // Keeps the cover's height and gives it the width of the texture's proportions.
    void UpdateImageSize();

    engine::Handle<engine::ui::RawImage> image;
    engine::Handle<engine::GameObject> newImage;
    engine::Handle<engine::GameObject> rewardAd; // never touched
    engine::Handle<engine::GameObject> vipImage;
    engine::Handle<engine::GameObject> loadingTransform;
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> descText;

protected:
    void OnEnable() override;
};

}

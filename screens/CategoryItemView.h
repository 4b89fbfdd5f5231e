#pragma once
#include "engine/core/Handle.h"
#include "engine/gfx/Forward.h"
#include "screens/BaseItemView.h"
#include "services/ImageItemBean.h"

#include <memory>
#include <string>

namespace engine::ui {
class RawImage;
}

namespace Logic::Scripts::Home::Category::Item {

// A picture of a category grid: its finished colours when done, else its thumbnail or line art,
// with the new, special, reward and finished marks, and a load-failed mark when no image came.
class CategoryItemView : public ListView::BaseItemView {
public:
    std::shared_ptr<Base::ImageItemBean> GetBean() const
    {
        return std::dynamic_pointer_cast<Base::ImageItemBean>(ItemBean);
    }
    void InitUi() override;
    void LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture);
    // The file to show; also sets the marks.
    std::string GetFilePath(const Base::ImageItemBean& bean);

    engine::Handle<engine::ui::RawImage> image;
    engine::Handle<engine::GameObject> newImage;
    engine::Handle<engine::GameObject> specialImage;
    engine::Handle<engine::GameObject> rewardAd;
    engine::Handle<engine::GameObject> vipImage; // never touched
    engine::Handle<engine::GameObject> forYourImage;
    engine::Handle<engine::GameObject> finishImage;
    engine::Handle<engine::GameObject> loadingTransform;
    engine::Handle<engine::GameObject> loadFailedTransform; // may be unset

protected:
    void OnEnable() override;

private:
    // Sets the marks for the picture's state and tells whether it is finished.
    bool IsComplete(const Base::ImageItemBean& bean);
};

}

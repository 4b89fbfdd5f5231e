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

namespace Logic::Scripts::Home::MyWork {

// A picture of the my-works pages: the player's thumbnail of a picture in progress, the
// finished colours of a finished one.
class MyItemView : public ListView::BaseItemView {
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
    engine::Handle<engine::GameObject> rewardAd;
    engine::Handle<engine::GameObject> forYourImage;
    engine::Handle<engine::GameObject> finishImage;
    engine::Handle<engine::GameObject> loadingTransform;

protected:
    void OnEnable() override;

private:
    // Sets the marks for the picture's state and tells whether it is finished.
    bool IsComplete(const Base::ImageItemBean& bean);
};

}

#pragma once
#include "engine/core/Handle.h"
#include "engine/gfx/Forward.h"
#include "screens/BaseItemView.h"

#include <memory>
#include <string>

namespace engine::ui {
class RawImage;
class Text;
}

namespace Logic::Scripts::UI::Banner {

// One banner: its headline over a packaged background, and for the daily picture banner a second
// line and the picture (its local thumbnail, colours or line art, else the server's thumbnail).
class BannerItemView : public ListView::BaseItemView {
public:
    void InitUi() override;
    void LoadImage(const std::string& imageId, const std::string& imagePng);
    void LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture);
    // The picture's first local file that exists among thumbnail, full-colour image and line art
    // raster; empty when none does.
    static std::string GetFilePath(const std::string& imageId);

    engine::Handle<engine::ui::Text> text;
    engine::Handle<engine::ui::RawImage> bgImage;
    engine::Handle<engine::ui::Text> subText; // may be unset
    engine::Handle<engine::ui::RawImage> paintImage; // may be unset
};

}

#pragma once
#include "engine/core/Handle.h"
#include "engine/gfx/Forward.h"
#include "screens/BaseItemView.h"

#include <memory>

namespace engine::ui {
class RawImage;
class Text;
}

namespace Logic::Scripts::V2::Discovery::ThemeDetails {

// The header row of the theme page: the theme's cover, covering the row, its name and its
// description.
class ThemeTopItem : public ListView::BaseItemView {
public:
    void InitUi() override;
    void LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture);

    engine::Handle<engine::ui::RawImage> image;
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> descText;

protected:
    void OnEnable() override;
};

// The marker row between the header and the pictures.
class EditChoiceItem : public ListView::BaseItemView { };

}

/*
 * Shows a theme's name, description and cover in the header row. InitUi sets the texts at once and
 * requests the cover, which LoadFinish puts in place later.
 */
#include "screens/ThemeTopItem.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/ImageExtension.h"
#include "screens/CoverRequest.h"
#include "screens/ThemeBeans.h"

namespace Logic::Scripts::V2::Discovery::ThemeDetails {

// Drops a request left over from before the row was enabled.
void ThemeTopItem::OnEnable() { API::APIManager::Instance()->ClearRequests(ItemHashCode); }

void ThemeTopItem::InitUi()
{
    auto bean = std::dynamic_pointer_cast<Bean::ThemeTopItemBean>(ItemBean);
    if (!bean)
        return;
    if (nameText)
        nameText->SetText(bean->name.value_or(""));
    if (descText)
        descText->SetText(bean->desc.value_or(""));
    RequestCover(this, bean->cover.value_or(""));
}

void ThemeTopItem::LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture)
{
    if (!IsCurrentRequest(code) || !image)
        return;
    image->SetTexture(texture);
    image->GetGameObject()->SetActive(true);
    // A null texture is still assigned, but it has no size to scale by.
    if (texture)
        BaseFramework::ImageExtension::ScaleToShow(
            image.Get(), static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
}

}

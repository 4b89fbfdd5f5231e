/*
 * Fills a theme cell and takes in its cover. InitUi sets the texts and the vip mark and asks for
 * the cover; the request key and the answer come back through RequestCover's callbacks. LoadFinish
 * accepts the answer if its key is still current, so a recycled cell does not show an earlier
 * theme's cover.
 */
#include "screens/DiscoveryItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/TextExtension.h"
#include "screens/CoverRequest.h"

namespace Logic::Scripts::V2::Discovery {

void DiscoveryItemView::OnEnable()
{
    // The cell was recycled: its last request is for a theme it no longer shows.
    API::APIManager::Instance()->ClearRequests(ItemHashCode);
}

void DiscoveryItemView::InitUi()
{
    auto bean = GetBean();
    if (!bean)
        return;
    RequestCover(this, bean->cover.value_or(""));
    BaseFramework::TextExtension::SetTextWithEllipsis(nameText.Get(), bean->name.value_or(""));
    BaseFramework::TextExtension::SetTextWithEllipsis(descText.Get(), bean->desc.value_or(""));
    // A missing worth counts as an empty one, so both show the mark.
    if (vipImage)
        vipImage->SetActive(bean->worth.value_or("").empty());
}

void DiscoveryItemView::LoadFinish(int code, std::shared_ptr<engine::Texture2D> texture)
{
    if (!IsCurrentRequest(code))
        return;
    if (image) {
        image->SetTexture(std::move(texture));
        image->GetGameObject()->SetActive(true);
    }
    // Reached for a current answer even if the image handle is empty.
    if (loadingTransform)
        loadingTransform->SetActive(false);
}

void DiscoveryItemView::UpdateImageSize()
{
    if (!image || !image->GetTexture())
        return;
    auto* rect = image->GetRectTransform();
    // Read before SetNativeSize, which replaces the size. With a height of 400 and a texture of
    // 800 by 600, the ratio is 1.33 and the width becomes about 533.
    const float height = rect->GetRect().height;
    const auto& texture = *image->GetTexture();
    // A height of zero would make the division below meaningless.
    if (texture.GetHeight() <= 0)
        return;
    image->SetNativeSize();
    const float ratio = static_cast<float>(texture.GetWidth()) / static_cast<float>(texture.GetHeight());
    rect->SetSizeDelta({ height * ratio, height });
}

}

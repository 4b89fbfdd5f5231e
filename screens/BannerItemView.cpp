/*
 * Binds a banner record to its row's texts and images. InitUi fills the parts the row template
 * wired, then LoadImage picks one of three sources for the picture: a packaged texture at once, a
 * local file, or a download. All three end in LoadFinish, which sets the texture.
 */
#include "screens/BannerItemView.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/Const.h"
#include "foundation/ResourcesManager.h"
#include "screens/HomeApi.h"
#include "screens/PictureCell.h"
#include "services/APIManager.h"
#include "services/BannerBean.h"

namespace Logic::Scripts::UI::Banner {

namespace {

std::shared_ptr<engine::Texture2D> Packaged(const std::string& name)
{
    return ::Base::ResManager::_Resources::ResourcesManager::Instance()->Load<engine::Texture2D>(name);
}

// A banner that does not begin with this names a thumbnail URL instead of a packaged texture.
constexpr std::string_view kPackagedPrefix = "banner";

}

void BannerItemView::InitUi()
{
    // A null record, or one of another type, gives null here and the row keeps what it showed.
    auto bean = std::dynamic_pointer_cast<V2::Banner::BannerBean>(ItemBean);
    if (!bean)
        return;
    if (text)
        text->SetText(bean->text);
    if (bgImage)
        bgImage->SetTexture(Packaged(bean->bgName));
    if (subText)
        subText->SetText(bean->subText);
    if (paintImage)
        LoadImage(bean->imageId, bean->imagePng);
}

std::string BannerItemView::GetFilePath(const std::string& imageId)
{
    // A refused id yields an empty path, the same answer as when no file exists, so LoadImage goes
    // on to the download.
    if (!ColorLib::ColorFileLocalStorage::IsSafeImageId(imageId))
        return {};
    const auto& storage = ColorLib::ColorFileLocalStorage::Instance();
    for (const std::string& path :
        { storage.GetThumbFilePath(imageId), storage.GetColoredFilePath(imageId), storage.GetPngFilePath(imageId) })
        if (ListView::PictureCell::Exists(path))
            return path;
    return {};
}

void BannerItemView::LoadImage(const std::string& imageId, const std::string& imagePng)
{
    if (imagePng.starts_with(kPackagedPrefix)) {
        LoadFinish(-1, Packaged(imagePng));
        return;
    }
    // The view may be destroyed before the answer comes, so the callback holds a handle and tests
    // it rather than keeping a bare pointer.
    auto onFinish = [self = engine::Handle(this)](int code, std::shared_ptr<engine::Texture2D> texture) {
        if (self)
            self->LoadFinish(code, std::move(texture));
    };
    auto& api = HomeApi::Get();
    const std::string path = GetFilePath(imageId);
    if (!path.empty())
        api.LoadLocalImage(path, nullptr, onFinish);
    else
        api.DownloadPngImage(imagePng, Const::Value::ItemImageSize, nullptr, onFinish);
}

void BannerItemView::LoadFinish(int, std::shared_ptr<engine::Texture2D> texture)
{
    if (paintImage)
        paintImage->SetTexture(std::move(texture));
}

}

/*
 * Resolves a picture's local files and sets how a cell shows its image while loading and once
 * loaded. FilesOf hands back paths without promising that the files are there; Exists answers
 * that.
 */
#include "screens/PictureCell.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Transform.h"
#include "foundation/ImageExtension.h"

#include <filesystem>

namespace Logic::Scripts::ListView::PictureCell {

LocalFiles FilesOf(const Home::Base::ImageItemBean& bean)
{
    if (!bean.id || !ColorLib::ColorFileLocalStorage::IsSafeImageId(*bean.id))
        return {};
    const auto& storage = ColorLib::ColorFileLocalStorage::Instance();
    return { storage.GetThumbFilePath(*bean.id), storage.GetColoredFilePath(*bean.id),
        storage.GetPngFilePath(*bean.id) };
}

bool Exists(const std::string& path)
{
    std::error_code error;
    // The error code overload turns a failing lookup into false instead of an exception.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void StartLoading(const engine::Handle<engine::GameObject>& loading, const engine::Handle<engine::ui::RawImage>& image)
{
    Show(loading, true);
    if (image)
        image->GetGameObject()->SetActive(false);
}

void ApplyScale(engine::ui::RawImage* image, const Home::Base::ImageItemBean& bean,
    const std::shared_ptr<engine::Texture2D>& texture)
{
    if (!image)
        return;
    if (bean.wallpaper == 1 && texture) {
        BaseFramework::ImageExtension::ScaleToShow(
            image, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
        return;
    }
    // Also undoes the scale a wallpaper left on a reused image, and serves a wallpaper whose
    // texture is null.
    image->GetTransform()->SetLocalScale({ 1, 1, 1 });
}

}

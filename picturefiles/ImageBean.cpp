/*
 * Holds the file paths of one picture and tells from the disk whether its files are present and
 * whether it was finished. Construction takes the paths from the storage and the finished state
 * from the marker file. The paths are snapshots, so after new files arrive ReloadPlanFile() has to
 * run before CheckImageBean() can notice another fallback name.
 */
#include "picturefiles/ImageBean.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "foundation/SaveStatus.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Logic::ColorLib {

static bool FileExists(const std::string& path)
{
    // An empty path, as given for a refused id, and a failed query both count as missing.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

ImageBean::ImageBean(std::string imageId, int wallpaper, ImageType type)
    : ImageBean(std::move(imageId), wallpaper, type, ColorFileLocalStorage::Instance())
{ }

// Only the storage's address is kept, so the storage must outlive the bean.
ImageBean::ImageBean(std::string imageId, int wallpaper, ImageType type, const ColorFileLocalStorage& storage)
    : ImageId(std::move(imageId))
    , Type(type)
    , Wallpaper(wallpaper)
    , _storage(&storage)
{
    SetUpImageBean();
}

void ImageBean::SetUpImageBean()
{
    PlanFile = _storage->GetPlanFilePath(ImageId);
    CenterFile = _storage->GetCenterFilePath(ImageId);
    Origin = _storage->GetOriginFilePath(ImageId);
    Png = _storage->GetPngFilePath(ImageId);
    Region = _storage->GetRegionFilePath(ImageId);
    Colored = _storage->GetColoredFilePath(ImageId);
    EditFile = _storage->GetEditFilePath(ImageId);
    EditBitmap = _storage->GetEditBitmapPath(ImageId);
    EditBitmap2 = _storage->GetEditBitmapPath2(ImageId);
    ThumbFile = _storage->GetThumbFilePath(ImageId);
    SuccessArchiveFile = _storage->GetSuccessArchiveInfoPath(ImageId);
    _hasComplete = FileExists(SuccessArchiveFile);
}

void ImageBean::ReloadPlanFile()
{
    // These four have fallback names: a bean made before "color.txt" arrived holds "plan.txt"
    // until this runs. The other paths depend on the id alone.
    Origin = _storage->GetOriginFilePath(ImageId);
    Region = _storage->GetRegionFilePath(ImageId);
    Colored = _storage->GetColoredFilePath(ImageId);
    PlanFile = _storage->GetPlanFilePath(ImageId);
}

bool ImageBean::CheckImageBean() const
{
    bool complete = FileExists(PlanFile) && FileExists(CenterFile) && FileExists(Origin) && FileExists(Region);
    if (Type == ImageType::Special)
        complete = complete && FileExists(Colored);
    return complete;
}

void ImageBean::SetHasComplete(bool complete)
{
    if (complete && !_hasComplete && !SuccessArchiveFile.empty()) {
        // Opening in append mode creates the file and keeps any content; its existence alone is
        // the mark, so nothing is written.
        std::ofstream marker(SuccessArchiveFile, std::ios::binary | std::ios::app);
        if (!marker)
            BaseFramework::SaveStatus::Failed("the finished marker", SuccessArchiveFile);
    }
    _hasComplete = complete;
}

}

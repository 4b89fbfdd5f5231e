/*
 * Builds the path of each picture file from the base folder, the picture id and a fixed file name.
 * Every getter that takes an id ends in FilePath(), directly or through FirstExisting(), so the
 * one id check there covers them all. Getters with fallback names look at the disk on each call,
 * so their answer can change as files appear.
 */
#include "picturefiles/ColorFileLocalStorage.h"

#include "engine/core/Application.h"
#include "foundation/Log.h"

#include <system_error>

namespace Logic::ColorLib {

ColorFileLocalStorage& ColorFileLocalStorage::Instance()
{
    // The language initialises a local static once even when several threads arrive together, so
    // no lock is needed.
    static ColorFileLocalStorage storage(engine::Application::GetPersistentDataPath() / "Images");
    return storage;
}

ColorFileLocalStorage::ColorFileLocalStorage(std::filesystem::path basePath)
    : _basePath(std::move(basePath))
{ }

bool ColorFileLocalStorage::IsSafeImageId(std::string_view imageId)
{
    // An empty id would make the appended part start with "/", and path's operator/ then drops the
    // base folder on POSIX.
    if (imageId.empty() || imageId == "." || imageId == "..")
        return false;
    // The explicit length 3 keeps the NUL in the searched set. "a/b" is refused while "a..b"
    // passes, since dots matter only as the whole name.
    return imageId.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string ColorFileLocalStorage::GetBaseFilePath() const { return _basePath.string(); }

std::string ColorFileLocalStorage::FilePath(const std::string& imageId, std::string_view fileName) const
{
    if (!IsSafeImageId(imageId)) {
        BaseFramework::Log::E(
            this, "refusing picture id \"{0}\": it must name one folder inside the pictures folder", imageId);
        return {};
    }
    return (_basePath / (imageId + "/" + std::string(fileName))).string();
}

// List order is priority: with both "color.txt" and "plan.txt" present, the first is returned.
std::string ColorFileLocalStorage::FirstExisting(
    const std::string& imageId, std::initializer_list<std::string_view> fileNames) const
{
    std::string path;
    for (auto name : fileNames) {
        path = FilePath(imageId, name);
        // With an error_code, exists() returns false on a failed query instead of throwing, and
        // the next name is tried.
        std::error_code error;
        // An empty path means the id was refused, which no other name would change; stopping here
        // also logs the refusal just once.
        if (path.empty() || std::filesystem::exists(path, error))
            return path;
    }
    return path;
}

std::string ColorFileLocalStorage::GetPlanFilePath(const std::string& imageId) const
{
    return FirstExisting(imageId, { "color.txt", "plan.txt" });
}

std::string ColorFileLocalStorage::GetCenterFilePath(const std::string& imageId) const
{
    return FilePath(imageId, "center.txt");
}

std::string ColorFileLocalStorage::GetOriginFilePath(const std::string& imageId) const
{
    return FirstExisting(imageId, { "origin", "origin.pdf" });
}

std::string ColorFileLocalStorage::GetPngFilePath(const std::string& imageId) const
{
    return FilePath(imageId, "origin.png");
}

std::string ColorFileLocalStorage::GetRegionFilePath(const std::string& imageId) const
{
    return FirstExisting(imageId, { "region", "region.png" });
}

std::string ColorFileLocalStorage::GetColoredFilePath(const std::string& imageId) const
{
    return FirstExisting(imageId, { "colored.jpg", "colored.png", "colored" });
}

std::string ColorFileLocalStorage::GetEditFilePath(const std::string& imageId) const
{
    return FilePath(imageId, "edit");
}

std::string ColorFileLocalStorage::GetEditBitmapPath(const std::string& imageId) const
{
    return FilePath(imageId, "edit.png");
}

std::string ColorFileLocalStorage::GetEditBitmapPath2(const std::string& imageId) const
{
    return FilePath(imageId, "edit2.png");
}

std::string ColorFileLocalStorage::GetThumbFilePath(const std::string& imageId) const
{
    return FilePath(imageId, "thumb.png");
}

std::string ColorFileLocalStorage::GetSuccessArchiveInfoPath(const std::string& imageId) const
{
    return FilePath(imageId, "info.txt");
}

}

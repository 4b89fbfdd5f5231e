#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Logic::ColorLib {

// Where every file of a picture lives: `Images/<imageId>/<name>` under the persistent data
// folder. Getters with fallbacks check which file exists when they are called and name the last
// candidate when none does. The storage creates no folders.
class ColorFileLocalStorage {
public:
    // The process-wide storage; its folder is fixed from the persistent data path on first use.
    static ColorFileLocalStorage& Instance();
    explicit ColorFileLocalStorage(std::filesystem::path basePath);

    // A picture id comes from the server and becomes a folder name: it must name exactly one
    // folder inside the pictures folder (not empty, ".", "..", no '/', '\\' or NUL).
    static bool IsSafeImageId(std::string_view imageId);

    std::string GetBaseFilePath() const;
    // Each gives "" for an unsafe id (logged), so nothing is read, written or deleted outside
    // the pictures folder.
    std::string GetPlanFilePath(const std::string& imageId) const; // "color.txt", else "plan.txt"
    std::string GetCenterFilePath(const std::string& imageId) const; // "center.txt"
    std::string GetOriginFilePath(const std::string& imageId) const; // "origin", else "origin.pdf"
    std::string GetPngFilePath(const std::string& imageId) const; // "origin.png"
    std::string GetRegionFilePath(const std::string& imageId) const; // "region", else "region.png"
    std::string GetColoredFilePath(const std::string& imageId) const; // "colored.jpg", "colored.png", "colored"
    std::string GetEditFilePath(const std::string& imageId) const; // "edit"
    std::string GetEditBitmapPath(const std::string& imageId) const; // "edit.png"
    std::string GetEditBitmapPath2(const std::string& imageId) const; // "edit2.png"
    std::string GetThumbFilePath(const std::string& imageId) const; // "thumb.png"
    std::string GetSuccessArchiveInfoPath(const std::string& imageId) const; // "info.txt"

private:
    std::string FilePath(const std::string& imageId, std::string_view fileName) const;
    std::string FirstExisting(const std::string& imageId, std::initializer_list<std::string_view> fileNames) const;

    std::filesystem::path _basePath;
};

}

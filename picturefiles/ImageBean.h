#pragma once
#include "picturefiles/Forward.h"
#include "picturefiles/ImageType.h"

#include <string>

namespace Logic::ColorLib {

// One picture: its id, kind and the full paths of its files, resolved when the bean is built.
// Beans are not changed after they are built except by ReloadPlanFile before decoding starts,
// so any thread may read the paths.
class ImageBean {
public:
    // Resolves through ColorFileLocalStorage::Instance().
    ImageBean(std::string imageId, int wallpaper, ImageType type);
    // Resolves through the given storage, which must outlive the bean.
    ImageBean(std::string imageId, int wallpaper, ImageType type, const ColorFileLocalStorage& storage);

    // Resolves every path and reads the finished marker.
    void SetUpImageBean();
    // Resolves again the paths whose name depends on which files exist (after a download).
    void ReloadPlanFile();
    // The plan, centre, line-art and region files exist, and for a special picture the
    // full-colour image too.
    bool CheckImageBean() const;

    bool HasComplete() const { return _hasComplete; }
    // true creates the empty marker file when the flag was false; false only clears the flag.
    void SetHasComplete(bool complete);

    std::string ImageId;
    ImageType Type = ImageType::Normal;
    int Wallpaper = 0; // 1: portrait wallpaper picture; anything else: square

    std::string PlanFile;
    std::string CenterFile;
    std::string Origin;
    std::string Png;
    std::string Region;
    std::string Colored;
    std::string EditFile;
    std::string EditBitmap;
    std::string EditBitmap2;
    std::string ThumbFile;
    std::string SuccessArchiveFile;

private:
    const ColorFileLocalStorage* _storage;
    bool _hasComplete = false;
};

}

#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Logic::ColorLib {

// Fetches a picture's archive and unpacks it into the picture's folder.
class IPictureDownloader {
public:
    using FinishAction = std::function<void(bool)>;
    using ProgressAction = std::function<void(float)>;

    virtual ~IPictureDownloader() = default;
    // finish runs on the main thread, possibly more than once (once per package); progress
    // values run from about 0.1 to 1.1 while the archive downloads.
    virtual void DoLoadPaintInfo(const std::string& imageId, FinishAction finish, ProgressAction progress) = 0;
    // Stops the running download, if any.
    virtual void CancelDownload() = 0;
};

// Stands in while no downloader is installed: every fetch fails, a frame later.
class UnavailablePictureDownloader : public IPictureDownloader {
public:
    void DoLoadPaintInfo(const std::string& imageId, FinishAction finish, ProgressAction progress) override;
    void CancelDownload() override { }
};

}

#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Logic::ColorLib {

// Fetches a picture's archive and unpacks it into the picture's folder. The orchestrator calls
// it through this interface, so tests can script what a download answers.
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

// The game's picture fetch from the content server.
class ContentPictureDownloader : public IPictureDownloader {
public:
    void DoLoadPaintInfo(const std::string& imageId, FinishAction finish, ProgressAction progress) override;
    void CancelDownload() override;
};

}

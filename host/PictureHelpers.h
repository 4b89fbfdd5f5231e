#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {

// Where the desktop "photo gallery" is: the folder a setting names, else a folder in the user's
// pictures folder.
struct PictureHelperSettings {
    std::filesystem::path galleryFolder; // empty: DefaultGalleryFolder()
    int pdfBands = 0; // 0: one band per core, at most 8
};

std::filesystem::path DefaultGalleryFolder();

struct UMengEvent {
    std::string key;
    std::string label; // EventWithLabel
    std::vector<std::pair<std::string, std::string>> attributes; // EventWithAttributes, in put order
    bool hasAttributes = false;
};

// What the stand-ins did that has no other trace: vibrations and analytics events.
class PictureHelperRecord {
public:
    void AddVibration();
    void AddEvent(UMengEvent event);
    int GetVibrationCount() const;
    std::vector<UMengEvent> GetEvents() const;

private:
    mutable std::mutex _mutex;
    int _vibrations = 0;
    std::vector<UMengEvent> _events;
};

// Registers on the Java bridge the stand-ins of "com.vek.marlin.util.FillColorHelper"
// (getBitmapPixelsPdf, getBitmapPixelsF, savePdfToPng, saveThumbImage, vibration),
// "com.vek.marlin.util.ImageUtil" (saveToGallery) and "com.kestrel.util.UMengUtils"
// (EventWithLabel, EventWithAttributes). A call with the wrong arguments, or one that fails,
// is logged and fails on the Java side.
std::shared_ptr<PictureHelperRecord> RegisterPictureHelpers(PictureHelperSettings settings = {});

}

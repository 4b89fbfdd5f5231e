#pragma once
#include <string>

namespace Logic::Base::AssetsFile {

// Copies files out of the packaged streaming assets into local storage. Each answer is true only
// when the destination file is really in place.
class StreamingAssetsFile {
public:
    // Copies `fileName` from the packaged folder `assetFileDir` into the folder `destPath`
    // (created when missing), unless it is there already.
    static bool CopyAsset(const std::string& assetFileDir, const std::string& fileName, const std::string& destPath);
    // `destPath`/`fileName` from `originPath`/`fileName`: kept when present unless `force`.
    static bool CheckoutFile(
        const std::string& fileName, const std::string& destPath, const std::string& originPath, bool force);
    // Writes the packaged file `originPath` to `destPath` (whole, or not at all).
    static bool LoadFile(const std::string& destPath, const std::string& originPath);
};

}

// A picture archive as downloaded: unpacked with the archive password into a scratch folder, which
// must hold nothing afterwards when the unpack reports failure.
#include "services/ZipUtility.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The password of the seed archives in corpus/ZipUtility (made with zip -P).
constexpr const char* kPassword = "fuzz-pass";

class AcceptAll : public Zip::UnzipCallback {
public:
    void OnFinished(bool result) override { finished = result ? 1 : 0; }
    int finished = -1;
};

bool HoldsAnyFile(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (!entry.is_directory())
            return true;
    return false;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto folder = fuzz::FreshScratchFolder("fuzz-zip");
    AcceptAll callback;
    Zip::UnzipOptions options;
    options.maxUnpackedBytes = 1 << 20;
    // As the picture downloader asks: only the picture's own folder (the seeds' "1001") is unpacked.
    options.requiredTopFolder = "1001";
    bool unpacked = Zip::ZipUtility::UnzipFromBytes(fuzz::Text(data, size), folder, kPassword, callback, options);
    if (callback.finished != (unpacked ? 1 : 0))
        __builtin_trap(); // OnFinished must come once, with the result
    if (!unpacked && HoldsAnyFile(folder))
        __builtin_trap(); // a failed unpack must leave nothing that looks unpacked
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename() != "1001")
            __builtin_trap(); // nothing outside the picture's folder is written
    return 0;
}

// A bundle file ({"assets": {...}}) and a bundle folder's description (bundle.json), as loaded from disk.
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetLoaders.h"
#include "engine/resources/TextAsset.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>

namespace {

std::filesystem::path scratch;

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    // The stream closes on return, so a load that follows sees the complete file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LoadEveryAsset(const std::shared_ptr<engine::AssetBundle>& bundle)
{
    // Input that can't be read as a bundle may give none, which is an ordinary result here.
    if (!bundle)
        return;
    // Everything is requested as text, whatever its file extension says.
    for (const auto& name : bundle->GetAllAssetNames())
        bundle->LoadAsset<engine::TextAsset>(name);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    scratch = fuzz::FreshScratchFolder("fuzz-asset-bundle");
    std::filesystem::create_directories(scratch / "folder");
    // These two files stay in place for all inputs, so a description that names them can lead to
    // real files.
    WriteFile(scratch / "folder" / "a.png", "not really a picture");
    WriteFile(scratch / "folder" / "b.txt", "text");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto bytes = fuzz::Text(data, size);
    // The same bytes are tried in both roles, first as a bundle file and then as a folder's
    // description.
    WriteFile(scratch / "bundle", bytes);
    LoadEveryAsset(engine::AssetBundle::LoadFromFile(scratch / "bundle"));
    WriteFile(scratch / "folder" / "bundle.json", bytes);
    LoadEveryAsset(engine::AssetBundle::LoadFromFile(scratch / "folder"));
    return 0;
}

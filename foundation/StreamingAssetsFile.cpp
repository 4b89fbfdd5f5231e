#include "foundation/StreamingAssetsFile.h"

#include "engine/core/Application.h"
#include "engine/resources/AssetData.h"
#include "foundation/DebugBaseLog.h"
#include "foundation/Log.h"

#include <filesystem>
#include <fstream>

namespace Logic::Base::AssetsFile {

namespace fs = std::filesystem;

namespace {
constexpr BaseFramework::LogTag::Named kTag { "StreamingAssetsFile" };
}

bool StreamingAssetsFile::CopyAsset(
    const std::string& assetFileDir, const std::string& fileName, const std::string& destPath)
{
    std::error_code error;
    // The destination is the folder the file goes into, so that folder itself must exist.
    if (!fs::exists(destPath, error))
        fs::create_directories(destPath, error);
    auto origin = engine::Application::GetStreamingAssetsPath() / assetFileDir;
    return CheckoutFile(fileName, destPath, origin.string(), false);
}

bool StreamingAssetsFile::CheckoutFile(
    const std::string& fileName, const std::string& destPath, const std::string& originPath, bool force)
{
    auto destination = (fs::path(destPath) / fileName).string();
    std::error_code error;
    if (fs::exists(destination, error) && !force) {
        ::Base::Log::DebugBaseLog::Log(destination + " has exists ");
        return true;
    }
    return LoadFile(destination, (fs::path(originPath) / fileName).string());
}

bool StreamingAssetsFile::LoadFile(const std::string& destPath, const std::string& originPath)
{
    auto bytes = engine::AssetData::ReadFile(originPath);
    if (!bytes) {
        BaseFramework::Log::W(kTag, "packaged file {0} cannot be read", originPath);
        return false;
    }
    // Written beside the destination and renamed, so a failed write leaves no partial file.
    auto partial = destPath + ".part";
    std::error_code error;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(partial, error);
            BaseFramework::Log::W(kTag, "cannot write {0}", destPath);
            return false;
        }
    }
    fs::rename(partial, destPath, error);
    if (error) {
        fs::remove(partial, error);
        BaseFramework::Log::W(kTag, "cannot write {0}", destPath);
        return false;
    }
    BaseFramework::Log::I(kTag, "LoadFile finished: {0}", destPath);
    return true;
}

}

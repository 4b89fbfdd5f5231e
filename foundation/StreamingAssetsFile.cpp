/*
 * Copies a packaged file into a local folder unless a file of that name is already there.
 * CopyAsset works out both folders, CheckoutFile decides whether a copy is needed, and LoadFile
 * does the reading and writing; its result is passed back unchanged.
 */
#include "foundation/StreamingAssetsFile.h"

#include "engine/core/Application.h"
#include "engine/core/FileIo.h"
#include "foundation/DebugBaseLog.h"
#include "foundation/Log.h"

#include <filesystem>

namespace Logic::Base::AssetsFile {

namespace fs = std::filesystem;

namespace {
constexpr BaseFramework::LogTag::Named kTag { "StreamingAssetsFile" };
}

bool StreamingAssetsFile::CopyAsset(
    const std::string& assetFileDir, const std::string& fileName, const std::string& destPath)
{
    // The error_code overloads report filesystem errors without throwing, and the answer to the
    // caller comes from CheckoutFile alone.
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
    // Presence alone decides: contents are not compared, so an older copy stays until a caller
    // passes `force`, which CopyAsset does not.
    if (fs::exists(destination, error) && !force) {
        ::Base::Log::DebugBaseLog::Log(destination + " has exists ");
        return true;
    }
    return LoadFile(destination, (fs::path(originPath) / fileName).string());
}

bool StreamingAssetsFile::LoadFile(const std::string& destPath, const std::string& originPath)
{
    // The whole file is held in memory between reading and writing.
    auto bytes = engine::ReadFileText(originPath);
    if (!bytes) {
        BaseFramework::Log::W(kTag, "packaged file {0} cannot be read", originPath);
        return false;
    }
    // Written beside the destination and renamed, so a failed write leaves no partial file.
    if (!engine::WriteFileAtomically(destPath, *bytes)) {
        BaseFramework::Log::W(kTag, "cannot write {0}", destPath);
        return false;
    }
    BaseFramework::Log::I(kTag, "LoadFile finished: {0}", destPath);
    return true;
}

}

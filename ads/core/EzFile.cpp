/*
 * Reads and writes whole text files, encrypted on request. LoadText reads and then decrypts,
 * SaveText encrypts and then writes, and both pass an empty key so that KeyOrDefault supplies the
 * one from the settings. Failures come back as an empty optional or false.
 */
#include "ads/core/EzFile.h"

#include "ads/core/ADSDKLog.h"
#include "engine/core/FileIo.h"
#include "foundation/AppSetting.h"
#include "foundation/RijndaelCryptUtil.h"

#include <filesystem>
#include <system_error>

namespace ADSDK {

namespace {

using BaseFramework::RijndaelCryptUtil;

// The crypt util's own empty-key default is the text tables' key, not ours.
std::optional<std::string> KeyOrDefault(const std::string& key)
{
    if (!key.empty())
        return key;
    const auto& fallback = Base::AppSetting::AppSetting::instance().ezFileKey;
    // Stopping here keeps an empty key from reaching the crypt util, which would use its own
    // default instead.
    if (fallback.empty()) {
        ADSDKLog::Log("EzFile: no default key in the settings (ezFileKey)");
        return std::nullopt;
    }
    return fallback;
}

}

std::optional<std::string> EzFile::LoadText(const std::string& fileName, bool useRijndea)
{
    // SaveText has no such check, so a debug build still writes files that it will not load.
    if (Base::AppSetting::AppSetting::instance().debug)
        return std::nullopt;
    auto text = engine::ReadFileText(fileName);
    if (!text)
        return std::nullopt;
    return useRijndea ? RijndaelDecrypt(*text, "") : text;
}

bool EzFile::SaveText(const std::string& fileName, const std::string& text, bool useRijndea)
{
    // Encrypted before the file is touched, so a key failure leaves the old file as it was.
    std::optional<std::string> content = useRijndea ? RijndaelEncrypt(text, "") : text;
    if (!content)
        return false;
    if (auto written = engine::WriteFileAtomically(fileName, *content); !written) {
        ADSDKLog::Log("EzFile: cannot write " + fileName);
        return false;
    }
    return true;
}

bool EzFile::IsFileExist(const std::string& fileName)
{
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing; a directory is
    // false too.
    return std::filesystem::is_regular_file(fileName, error);
}

std::optional<std::string> EzFile::RijndaelEncrypt(const std::string& text, const std::string& key)
{
    auto usedKey = KeyOrDefault(key);
    return usedKey ? RijndaelCryptUtil::Encrypt(text, *usedKey) : std::nullopt;
}

std::optional<std::string> EzFile::RijndaelDecrypt(const std::string& text, const std::string& key)
{
    auto usedKey = KeyOrDefault(key);
    return usedKey ? RijndaelCryptUtil::Decrypt(text, *usedKey) : std::nullopt;
}

}

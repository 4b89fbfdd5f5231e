#pragma once
#include <optional>
#include <string>

namespace ADSDK {

// The SDK's whole-file texts (the cached server configuration), plain or AES-256-ECB with
// Base64 outside.
class EzFile {
public:
    // The file's text; none in a debug build (the settings' debug switch), for a missing file,
    // or for an encrypted one that does not decrypt.
    static std::optional<std::string> LoadText(const std::string& fileName, bool useRijndea);
    // Replaces the file as a whole, never leaving a part of it; false (logged) on failure.
    static bool SaveText(const std::string& fileName, const std::string& text, bool useRijndea);
    static bool IsFileExist(const std::string& fileName);
    // An empty key means the settings' default key; none (logged) when there is none or the
    // key is not 16, 24 or 32 characters.
    static std::optional<std::string> RijndaelEncrypt(const std::string& text, const std::string& key);
    static std::optional<std::string> RijndaelDecrypt(const std::string& text, const std::string& key);
};

}

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BaseFramework {

// AES in ECB mode with PKCS#7 padding, text in and Base64 out: the cipher the packaged text
// tables are stored with. The key is the UTF-8 bytes of a text (16, 24 or 32 of them); an empty
// key text means MKey, the build's default key, which comes from the settings (never from code).
// Failures (bad Base64, a wrong key size, bad padding) are nullopt, logged once here.
class RijndaelCryptUtil {
public:
    static void SetMKey(std::string key);
    static std::string MKey();

    static std::optional<std::string> Encrypt(const std::string& text, const std::string& key);
    static std::optional<std::vector<uint8_t>> Encrypt(const std::vector<uint8_t>& bytes, const std::string& key);
    static std::optional<std::vector<uint8_t>> EncryptBytes(
        const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& keyBytes);
    static std::optional<std::string> Decrypt(const std::string& text, const std::string& key);
    static std::optional<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& bytes, const std::string& key);
    static std::optional<std::vector<uint8_t>> DecryptBytes(
        const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& keyBytes);

    static std::string ToBase64(const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> FromBase64(const std::string& text);
};

}

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Base::Util::Crypt {

// AES-CBC text cipher of the online services, Base64 outside. The key and the IV are the UTF-8
// bytes of texts (callers pass one 16-character text for both): a 16, 24 or 32-byte key picks
// AES-128, -192 or -256; the IV must be 16 bytes.
//
// The two directions are deliberately unequal, as the servers expect: encryption pads with
// PKCS#7, decryption removes no padding, so a decrypted text ends with the sender's padding
// (NULs or PKCS#7 bytes) and its JSON readers skip it.
//
// Failures (bad Base64, a ciphertext that is not whole blocks, a wrong key or IV size) give
// nullopt, logged once here without the key. Stateless; safe from any thread.
class Rijndael128AesCryptUtil {
public:
    static std::optional<std::string> Encrypt(
        const std::string& text, const std::string& iv, const std::string& password);
    static std::optional<std::vector<uint8_t>> Encrypt(const std::vector<uint8_t>& textBytes,
        const std::vector<uint8_t>& keyBytes, const std::vector<uint8_t>& ivBytes);
    static std::optional<std::string> Decrypt(
        const std::string& text, const std::string& iv, const std::string& password);
    static std::optional<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& encryptedData,
        const std::vector<uint8_t>& keyBytes, const std::vector<uint8_t>& ivBytes);
};

}

/*
 * Makes encrypted content replies for tests and holds the keys they share. EncryptedReply encrypts
 * an envelope and places the Base64 text under "data". Tests give the same kKeys to the server
 * settings and to the code they test, so both sides agree.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <string>

namespace content_reply_fixture {

inline const nlohmann::json kKeys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "zip-password" },
    { "decryptAesIdConfig", "fedcba9876543210" }, { "quellBiSecretAndroid", "abcdefghijklmnop" } };

// AES-128-CBC, key = IV, NUL padding, Base64: the way the servers encrypt.
inline std::string EncryptNulPadded(std::string plain, const std::string& key)
{
    // Rounds up to whole 16-byte blocks: 20 bytes become 32, 16 stay 16.
    plain.resize((plain.size() + 15) / 16 * 16, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, keyBytes);
    // Without this OpenSSL would add its own padding, a further block for which cipher has no
    // room.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    std::string cipher(plain.size(), '\0');
    int written = 0;
    EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    // One byte extra for the NUL that EVP_EncodeBlock writes: 32 cipher bytes need 45 here and are
    // cut to 44 below.
    std::string base64(4 * ((cipher.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()));
    base64.resize(static_cast<size_t>(length));
    return base64;
}

// An encrypted content reply around `envelope`.
inline std::string EncryptedReply(const std::string& envelope, const std::string& key = kKeys["decryptAes"])
{
    return nlohmann::json { { "data", EncryptNulPadded(envelope, key) } }.dump();
}

}

/*
 * Runs AES-CBC over byte vectors through OpenSSL and wraps it for callers that hold text. The text
 * overloads turn their strings into bytes, call the byte overloads and convert the ciphertext with
 * the Base64 helpers of RijndaelCryptUtil. Both directions meet in Run, which checks the sizes,
 * drives the cipher and reports a failure as nullopt. No state outlives a call.
 */
#include "foundation/Rijndael128AesCryptUtil.h"

#include "foundation/Log.h"
#include "foundation/RijndaelCryptUtil.h"

#include <openssl/evp.h>

#include <memory>

namespace Base::Util::Crypt {

namespace {

using BaseFramework::Log;
using BaseFramework::LogTag::Named;

constexpr size_t kBlockSize = 16;
constexpr Named kTag { "Rijndael128AesCryptUtil" };

const EVP_CIPHER* CbcFor(size_t keySize)
{
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

std::vector<uint8_t> Bytes(const std::string& text) { return { text.begin(), text.end() }; }

std::optional<std::vector<uint8_t>> Run(
    bool encrypt, const std::vector<uint8_t>& input, const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv)
{
    const EVP_CIPHER* cipher = CbcFor(key.size());
    if (!cipher) {
        Log::E(kTag, "the key must be 16, 24 or 32 bytes, not {0}", key.size());
        return std::nullopt;
    }
    if (iv.size() != kBlockSize) {
        Log::E(kTag, "the IV must be 16 bytes, not {0}", iv.size());
        return std::nullopt;
    }
    // With padding off, decryption takes whole blocks only, so 20 bytes are refused here with
    // their count in the log instead of by the cipher's final step. Empty input passes, as 0 is a
    // multiple of 16.
    if (!encrypt && input.size() % kBlockSize != 0) {
        Log::E(kTag, "the ciphertext is {0} bytes, not a whole number of 16-byte blocks", input.size());
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // PKCS#7 adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32, 16 from the
    // update and 16 from the final step, in a buffer of 36.
    std::vector<uint8_t> output(input.size() + kBlockSize);
    int written = 0, tail = 0;
    // The chain stops at the first failing call, a null context included. Decryption switches
    // padding off, so a wrong key of a valid size gives unreadable bytes, not nullopt.
    bool ok = context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1
        && EVP_CIPHER_CTX_set_padding(context.get(), encrypt ? 1 : 0) == 1
        && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1
        && EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) == 1;
    if (!ok) {
        Log::E(kTag, "{0} failed", encrypt ? "encryption" : "decryption");
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + tail));
    return output;
}

}

std::optional<std::vector<uint8_t>> Rijndael128AesCryptUtil::Encrypt(
    const std::vector<uint8_t>& textBytes, const std::vector<uint8_t>& keyBytes, const std::vector<uint8_t>& ivBytes)
{
    return Run(true, textBytes, keyBytes, ivBytes);
}

std::optional<std::vector<uint8_t>> Rijndael128AesCryptUtil::Decrypt(const std::vector<uint8_t>& encryptedData,
    const std::vector<uint8_t>& keyBytes, const std::vector<uint8_t>& ivBytes)
{
    return Run(false, encryptedData, keyBytes, ivBytes);
}

std::optional<std::string> Rijndael128AesCryptUtil::Encrypt(
    const std::string& text, const std::string& iv, const std::string& password)
{
    // The text overload takes the IV before the password, the byte overload the key before the IV,
    // so the arguments change places here.
    auto encrypted = Encrypt(Bytes(text), Bytes(password), Bytes(iv));
    if (!encrypted)
        return std::nullopt;
    return BaseFramework::RijndaelCryptUtil::ToBase64(*encrypted);
}

std::optional<std::string> Rijndael128AesCryptUtil::Decrypt(
    const std::string& text, const std::string& iv, const std::string& password)
{
    auto bytes = BaseFramework::RijndaelCryptUtil::FromBase64(text);
    if (!bytes)
        return std::nullopt;
    auto decrypted = Decrypt(*bytes, Bytes(password), Bytes(iv));
    if (!decrypted)
        return std::nullopt;
    return std::string(decrypted->begin(), decrypted->end());
}

}

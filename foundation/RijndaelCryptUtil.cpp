/*
 * Encrypts and decrypts bytes and texts with AES-ECB through OpenSSL, and converts between bytes
 * and Base64. The text overloads wrap the byte overloads, which turn the key text into bytes and
 * end in Run, where the cipher works. Decryption undoes the steps of encryption in reverse and
 * stops at the first one that gives nullopt. The default key is the only shared state and sits
 * behind a mutex.
 */
#include "foundation/RijndaelCryptUtil.h"

#include "foundation/Log.h"

#include <openssl/evp.h>

#include <memory>
#include <mutex>

namespace BaseFramework {

namespace {

std::mutex keyMutex;
std::string defaultKey;

// The key length alone picks the AES variant. EVP_CipherInit_ex is given no length and reads as
// many bytes as the cipher needs, so cipher and key must match; nullptr makes Run refuse the key.
const EVP_CIPHER* CipherFor(size_t keySize)
{
    switch (keySize) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

// An empty key text falls back to MKey; if that is empty too, the result has 0 bytes and Run
// refuses it.
std::vector<uint8_t> KeyBytes(const std::string& key)
{
    const std::string& text = key.empty() ? RijndaelCryptUtil::MKey() : key;
    return { text.begin(), text.end() };
}

std::optional<std::vector<uint8_t>> Run(
    bool encrypt, const std::vector<uint8_t>& input, const std::vector<uint8_t>& key)
{
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (!cipher) {
        Log::E(LogTag::Named { "RijndaelCryptUtil" }, "the key must be 16, 24 or 32 bytes, not {0}", key.size());
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Encryption pads with 1 to 16 bytes, so 16 bytes of input become 32 and need the extra block;
    // the resize below trims what is unused.
    std::vector<uint8_t> output(input.size() + 16);
    int written = 0, tail = 0;
    // ECB takes no IV, hence the second null. Final writes behind the bytes Update produced. When
    // decrypting it also checks the padding, so a wrong key usually fails there, but success does
    // not prove the key right.
    bool ok = context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) == 1
        && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1
        && EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) == 1;
    if (!ok) {
        Log::E(LogTag::Named { "RijndaelCryptUtil" }, "{0} failed", encrypt ? "encryption" : "decryption");
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + tail));
    return output;
}

}

void RijndaelCryptUtil::SetMKey(std::string key)
{
    std::lock_guard lock(keyMutex);
    defaultKey = std::move(key);
}

std::string RijndaelCryptUtil::MKey()
{
    // The copy is made under the lock, so a later SetMKey cannot change what the caller holds.
    std::lock_guard lock(keyMutex);
    return defaultKey;
}

std::string RijndaelCryptUtil::ToBase64(const std::vector<uint8_t>& bytes)
{
    // Each started group of 3 bytes takes 4 characters: 16 bytes give 4 * (18 / 3) = 24.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int length
        = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::vector<uint8_t>> RijndaelCryptUtil::FromBase64(const std::string& text)
{
    // Standard alphabet; blanks and line breaks anywhere are skipped; one or two '=' may pad the
    // last group of four and nothing else. Anything else is refused rather than read around.
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        return c == '+' ? 62 : c == '/' ? 63 : -1;
    };
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            compact.push_back(c);
    size_t padding = 0;
    while (padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    auto refuse = [] {
        Log::E(LogTag::Named { "RijndaelCryptUtil" }, "the text is not Base64");
        return std::nullopt;
    };
    // After this check the last group holds 4, 3 or 2 digits for a padding of 0, 1 or 2. An '='
    // further in reaches the loop and is refused there.
    if (compact.size() % 4 != 0 || padding > 2)
        return refuse();
    std::vector<uint8_t> bytes;
    bytes.reserve(compact.size() / 4 * 3);
    uint32_t group = 0;
    const size_t digits = compact.size() - padding;
    for (size_t i = 0; i < digits; ++i) {
        const int v = value(compact[i]);
        if (v < 0)
            return refuse();
        group = (group << 6) | static_cast<uint32_t>(v);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            bytes.push_back(static_cast<uint8_t>(group >> 8));
            bytes.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    // Two digits carry 12 bits, the byte being the top 8: "QQ==" gives 16 and 16, so group is 1040
    // and 1040 >> 4 is 65. Three digits carry 18 bits, two bytes and 2 spare bits.
    if (padding == 2) {
        bytes.push_back(static_cast<uint8_t>(group >> 4));
    } else if (padding == 1) {
        bytes.push_back(static_cast<uint8_t>(group >> 10));
        bytes.push_back(static_cast<uint8_t>(group >> 2));
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> RijndaelCryptUtil::EncryptBytes(
    const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& keyBytes)
{
    return Run(true, bytes, keyBytes);
}

std::optional<std::vector<uint8_t>> RijndaelCryptUtil::DecryptBytes(
    const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& keyBytes)
{
    return Run(false, bytes, keyBytes);
}

std::optional<std::vector<uint8_t>> RijndaelCryptUtil::Encrypt(
    const std::vector<uint8_t>& bytes, const std::string& key)
{
    return EncryptBytes(bytes, KeyBytes(key));
}

std::optional<std::vector<uint8_t>> RijndaelCryptUtil::Decrypt(
    const std::vector<uint8_t>& bytes, const std::string& key)
{
    return DecryptBytes(bytes, KeyBytes(key));
}

std::optional<std::string> RijndaelCryptUtil::Encrypt(const std::string& text, const std::string& key)
{
    auto encrypted = Encrypt(std::vector<uint8_t>(text.begin(), text.end()), key);
    if (!encrypted)
        return std::nullopt;
    return ToBase64(*encrypted);
}

std::optional<std::string> RijndaelCryptUtil::Decrypt(const std::string& text, const std::string& key)
{
    auto bytes = FromBase64(text);
    if (!bytes)
        return std::nullopt;
    auto decrypted = Decrypt(*bytes, key);
    if (!decrypted)
        return std::nullopt;
    return std::string(decrypted->begin(), decrypted->end());
}

}

/*
 * Turns reply text into Base64 of AES-128-CBC ciphertext and back again. Encrypting pads, runs the
 * cipher and then encodes; decrypting decodes and then runs the same cipher routine the other way.
 * A failure at any step comes back as an empty optional.
 */
#include "tools/content-server/ReplyCipher.h"

#include <memory>
#include <openssl/evp.h>
#include <vector>

namespace content_server {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The input must already be whole 16-byte blocks, because OpenSSL's own padding is switched off
// below; 20 bytes are refused, 32 are accepted.
std::optional<std::string> RunCipher(std::string_view input, std::string_view keyText, bool encrypt)
{
    if (keyText.size() != 16 || input.size() % 16 != 0)
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(keyText.data());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, key, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    // OpenSSL asks for up to one block of room beyond the input; the final resize cuts it to the
    // bytes written.
    std::string output(input.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
            static_cast<int>(input.size()))
            != 1
        || EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

}

std::string Base64Encode(std::string_view bytes)
{
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte: 16 bytes need 4 * 6 + 1 =
    // 25, and 24 remain.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3 + 1, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts '=' places as decoded zero bytes: "QQ==" reports 3, and taking off 2
    // leaves the one real byte.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

std::optional<std::string> EncryptReply(std::string_view plaintext, std::string_view keyText)
{
    std::string padded(plaintext);
    // Rounds up to a block: 20 bytes become 32, while 16 stay 16 with no extra block.
    padded.resize((padded.size() + 15) / 16 * 16, '\0');
    auto cipher = RunCipher(padded, keyText, true);
    if (!cipher)
        return std::nullopt;
    return Base64Encode(*cipher);
}

std::optional<std::string> DecryptReply(std::string_view base64, std::string_view keyText)
{
    auto cipher = Base64Decode(base64);
    if (!cipher)
        return std::nullopt;
    return RunCipher(*cipher, keyText, false);
}

}

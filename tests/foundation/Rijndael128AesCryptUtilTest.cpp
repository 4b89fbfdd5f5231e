#include "foundation/Rijndael128AesCryptUtil.h"

#include "engine/core/Debug.h"
#include "foundation/RijndaelCryptUtil.h"

#include <gtest/gtest.h>

using Base::Util::Crypt::Rijndael128AesCryptUtil;

namespace {

std::vector<uint8_t> Hex(std::string_view hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

const std::string kKey = "k3y-for-tests-16"; // a test value; shipped keys live in the settings

}

// NIST SP 800-38A, F.2.1 / F.2.3 / F.2.5 (CBC-AES128, -192, -256 encrypt), first two blocks.
TEST(Rijndael128AesCryptUtilTest, MatchesPublishedCbcVectorsBothWays)
{
    struct Case {
        const char* name;
        const char* key;
        const char* ciphertext;
    };
    const Case cases[] = {
        { "AES-128", "2b7e151628aed2a6abf7158809cf4f3c",
            "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2" },
        { "AES-192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
            "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a" },
        { "AES-256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
            "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d" },
    };
    const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
    const auto plaintext = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto encrypted = Rijndael128AesCryptUtil::Encrypt(plaintext, Hex(c.key), iv);
        ASSERT_TRUE(encrypted);
        ASSERT_EQ(encrypted->size(), 48u); // 32 bytes of text and a whole block of padding
        EXPECT_EQ(std::vector<uint8_t>(encrypted->begin(), encrypted->begin() + 32), Hex(c.ciphertext));

        auto decrypted = Rijndael128AesCryptUtil::Decrypt(Hex(c.ciphertext), Hex(c.key), iv);
        EXPECT_EQ(decrypted, plaintext);
    }
}

TEST(Rijndael128AesCryptUtilTest, DecryptionKeepsThePaddingTheSenderAdded)
{
    auto empty = Rijndael128AesCryptUtil::Encrypt("", kKey, kKey);
    ASSERT_TRUE(empty);
    EXPECT_EQ(BaseFramework::RijndaelCryptUtil::FromBase64(*empty)->size(), 16u);
    EXPECT_EQ(Rijndael128AesCryptUtil::Decrypt(*empty, kKey, kKey), std::string(16, '\x10'));

    const std::string text = R"({"status":1,"data":"ü"})"; // 24 UTF-8 bytes
    auto encrypted = Rijndael128AesCryptUtil::Encrypt(text, kKey, kKey);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(encrypted->find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Rijndael128AesCryptUtil::Decrypt(*encrypted, kKey, kKey), text + std::string(8, '\x08'));

    // A server that pads with NULs: they come back as they were sent.
    std::vector<uint8_t> nulPadded(text.begin(), text.end());
    nulPadded.resize(32, 0);
    auto raw = Rijndael128AesCryptUtil::Encrypt(nulPadded, { kKey.begin(), kKey.end() }, { kKey.begin(), kKey.end() });
    raw->resize(32); // what the server sends: no PKCS#7 block
    auto wire = BaseFramework::RijndaelCryptUtil::ToBase64(*raw);
    EXPECT_EQ(Rijndael128AesCryptUtil::Decrypt(wire, kKey, kKey), text + std::string(8, '\0'));
}

TEST(Rijndael128AesCryptUtilTest, BadInputIsAnErrorResult)
{
    auto valid = *Rijndael128AesCryptUtil::Encrypt("picture 12", kKey, kKey);
    const std::string seventeenBytes = BaseFramework::RijndaelCryptUtil::ToBase64(std::vector<uint8_t>(17, 1));
    struct Case {
        const char* name;
        std::string text, iv, key;
    };
    const Case cases[] = {
        { "not Base64", "@@@@", kKey, kKey },
        { "17 bytes", seventeenBytes, kKey, kKey },
        { "key of 15 bytes", valid, kKey, kKey.substr(1) },
        { "IV of 24 bytes", valid, kKey + "01234567", kKey },
        // 16 characters, 17 bytes in UTF-8: neither a key nor an IV size.
        { "non-ASCII key", valid, "k\u00e9y-for-tests-12", "k\u00e9y-for-tests-12" },
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rijndael128AesCryptUtil::Decrypt(c.text, c.iv, c.key), std::nullopt);
    }
    EXPECT_EQ(Rijndael128AesCryptUtil::Encrypt("x", kKey, kKey.substr(1)), std::nullopt);
    EXPECT_FALSE(log.Contains(kKey)) << "keys are never logged";
}

TEST(Rijndael128AesCryptUtilTest, ANonAsciiKeyTextOfLongerBytesChangesTheKeySize)
{
    // 16 characters of which 8 take two bytes: a 24-byte key, so AES-192 with an ASCII IV.
    const std::string key = "\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4abcdefgh";
    ASSERT_EQ(key.size(), 24u);
    auto encrypted = Rijndael128AesCryptUtil::Encrypt("text", kKey, key);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(Rijndael128AesCryptUtil::Decrypt(*encrypted, kKey, key)->substr(0, 4), "text");
    // Read as 16 bytes, the same text is another key: no padding is checked, so it "decrypts" to noise.
    EXPECT_NE(Rijndael128AesCryptUtil::Decrypt(*encrypted, kKey, key.substr(0, 16))->substr(0, 4), "text");
}

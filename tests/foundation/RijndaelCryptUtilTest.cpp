/*
 * Checks AES encryption and decryption and Base64 reading through the static functions of
 * RijndaelCryptUtil. Known vectors pin the raw block output, round trips pin the text functions,
 * and refused input has to come back as an empty optional plus a log message, which LogCapture
 * picks up. The key given to SetMKey outlives a single call, so the test that sets it sets it
 * again at its end.
 */
#include "foundation/RijndaelCryptUtil.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using BaseFramework::RijndaelCryptUtil;

namespace {

// Reads two digits per byte, so "00ff" gives 0x00, 0xff. An odd last digit is dropped, and
// std::stoi throws if a pair does not start with a hex digit.
std::vector<uint8_t> Hex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty text.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(RijndaelCryptUtilTest, MatchesPublishedAesVectorsInEcbMode)
{
    // FIPS-197 appendix C: one block each for AES-128 and AES-256.
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        { "000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a" },
        { "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089" },
    };
    auto plain = Hex("00112233445566778899aabbccddeeff");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto encrypted = RijndaelCryptUtil::EncryptBytes(plain, Hex(c.key));
        ASSERT_TRUE(encrypted);
        // Has to be an ASSERT: the next check reads 16 bytes from begin(), which a shorter result
        // would not have.
        ASSERT_EQ(encrypted->size(), 32u) << "a whole block of PKCS#7 padding follows a full block";
        // Only the first block has a published value. ECB encrypts blocks independently, so the
        // padding block cannot change it.
        EXPECT_EQ(std::vector<uint8_t>(encrypted->begin(), encrypted->begin() + 16), Hex(c.cipher));
        EXPECT_EQ(RijndaelCryptUtil::DecryptBytes(*encrypted, Hex(c.key)), plain);
    }
}

TEST(RijndaelCryptUtilTest, EmptyKeyMeansTheConfiguredDefault)
{
    RijndaelCryptUtil::SetMKey("0123456789abcdef0123456789abcdef");
    auto encrypted = RijndaelCryptUtil::Encrypt("greet,Hello\n", "");
    ASSERT_TRUE(encrypted);
    // Naming the key explicitly proves that the empty key above really used the configured one.
    EXPECT_EQ(RijndaelCryptUtil::Decrypt(*encrypted, "0123456789abcdef0123456789abcdef"), "greet,Hello\n");
    EXPECT_EQ(RijndaelCryptUtil::Decrypt(*encrypted, ""), "greet,Hello\n");
    RijndaelCryptUtil::SetMKey("");
}

TEST(RijndaelCryptUtilTest, BadInputIsAnErrorNotACrash)
{
    engine::LogCapture capture;
    const std::string key = "0123456789abcdef";
    auto good = *RijndaelCryptUtil::Encrypt("text", key);
    EXPECT_FALSE(RijndaelCryptUtil::Decrypt("not base64!", key));
    // Five bytes are no AES key length; those are 16, 24 and 32.
    EXPECT_FALSE(RijndaelCryptUtil::Decrypt(good, "short"));
    // Four characters fewer is still well-formed Base64, but 24 characters become 20, which decode
    // to 15 bytes and not a whole 16-byte block.
    EXPECT_FALSE(RijndaelCryptUtil::Decrypt(good.substr(0, good.size() - 4), key)) << "truncated ciphertext";
    EXPECT_FALSE(RijndaelCryptUtil::Decrypt(good, "fedcba9876543210")) << "wrong key: bad padding";
    EXPECT_TRUE(capture.Contains("RijndaelCryptUtil"));
}


// Expected results: what a .NET runtime (Mono) decodes, or refuses, for the same texts.
TEST(RijndaelCryptUtilTest, Base64ReadsOnlyWellFormedText)
{
    struct Case {
        const char* text;
        std::optional<std::string> hex; // none: refused
    };
    const Case cases[] = {
        { "", "" },
        { "QQ==", "41" },
        { "QUI=", "4142" },
        { "QUJDRA==", "41424344" },
        { "QUJD\nRA==", "41424344" }, // blanks and line breaks anywhere are skipped
        { "QUJ\tDRA==", "41424344" },
        { "QUJDRA=\n=", "41424344" },
        { "Q\rU\nJ D", "414243" },
        { "////", "ffffff" },
        { "++++", "fbefbe" },
        { "QQ", std::nullopt }, // not whole groups of four
        { "QQ=", std::nullopt },
        { "Q===", std::nullopt }, // three '='
        { "====", std::nullopt },
        { "QU=J", std::nullopt }, // '=' in the middle
        { "QU==QUJD", std::nullopt },
        { "=QUJ", std::nullopt },
        { "QUJD====", std::nullopt },
        { "QUJ!", std::nullopt },
        { "-_-_", std::nullopt }, // the URL alphabet is another encoding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so that a refusal must log its own message and cannot pass
        // on an earlier one.
        engine::LogCapture log;
        const auto bytes = RijndaelCryptUtil::FromBase64(c.text);
        // Stops here on a mismatch, because the comparison below dereferences both optionals.
        ASSERT_EQ(bytes.has_value(), c.hex.has_value());
        if (bytes)
            EXPECT_EQ(*bytes, Hex(*c.hex));
        else
            EXPECT_NE(log.Text().find("not Base64"), std::string::npos);
    }
}

}

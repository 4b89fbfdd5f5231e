// Encrypts a plain text table (CSV lines "key,text") into the packaged form the game reads:
// Base64 of AES-ECB ciphertext with PKCS#7 padding, keyed by the build's table key.
//
//     text-table-encrypter <key-file> <table.csv> <output>
//
// The key file holds the key text on its first line (16, 24 or 32 characters). The output is
// written to a temporary file and renamed, so an interrupted build never leaves half a table.
#include "engine/core/FileIo.h"
#include "foundation/RijndaelCryptUtil.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool ReadText(const char* path, std::string& text)
{
    auto read = engine::ReadFileText(path);
    if (!read)
        return false;
    text = std::move(*read);
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <key-file> <table.csv> <output>\n", argv[0]);
        return 2;
    }
    std::string key, table;
    if (!ReadText(argv[1], key) || !ReadText(argv[2], table)) {
        std::fprintf(stderr, "text-table-encrypter: cannot read %s\n", !ReadText(argv[1], key) ? argv[1] : argv[2]);
        return 1;
    }
    key = key.substr(0, key.find_first_of("\r\n"));
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        std::fprintf(stderr, "text-table-encrypter: the key in %s must be 16, 24 or 32 characters\n", argv[1]);
        return 1;
    }
    auto encrypted = BaseFramework::RijndaelCryptUtil::Encrypt(table, key);
    if (!encrypted) {
        std::fprintf(stderr, "text-table-encrypter: encryption failed\n");
        return 1;
    }
    std::filesystem::path output(argv[3]);
    auto written = engine::WriteFileAtomically(output, *encrypted, ".part");
    if (written.failure == engine::FileWriteResult::Failure::Write) {
        std::fprintf(stderr, "text-table-encrypter: cannot write %s\n", argv[3]);
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "text-table-encrypter: cannot write %s: %s\n", argv[3], written.error.message().c_str());
        return 1;
    }
    return 0;
}

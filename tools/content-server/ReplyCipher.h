#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace content_server {

// Encrypts a reply the way the game's servers do: AES-128-CBC with the key text's UTF-8 bytes as both key
// and IV, the plaintext padded with NUL bytes to a whole block (not PKCS#7), then Base64.
// Returns nothing when the key is not 16 bytes long.
std::optional<std::string> EncryptReply(std::string_view plaintext, std::string_view keyText);

// The reverse, for the server's own tests and for reading what clients send (PKCS#7 or NUL padding left in).
std::optional<std::string> DecryptReply(std::string_view base64, std::string_view keyText);

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}

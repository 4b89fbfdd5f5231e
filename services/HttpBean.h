#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Logic::Scripts::API {

// The content server's reply envelope: {"status": 1, "msg": "...", "data": ...}; status 1 is success.
struct HttpBean {
    int status = 0;
    std::string msg;
    nlohmann::ordered_json data;

    // Reads an envelope, skipping the NUL padding and whitespace a decrypted text ends with.
    // Nothing, with `error` set, when the text is no JSON object or its status is no integer.
    static std::optional<HttpBean> Parse(std::string_view text, std::string& error);
};

}

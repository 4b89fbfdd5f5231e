#include "services/ConfigHelper.h"

#include "engine/net/WebRequest.h"
#include "foundation/Log.h"
#include "foundation/Rijndael128AesCryptUtil.h"
#include "services/JsonExtension.h"
#include "services/LenientJson.h"

namespace ABTest::Helper {

using BaseFramework::Log;

namespace {

const BaseFramework::LogTag::Named kTag { "ConfigHelper" };
constexpr const char* kJsonError
    = "ConfigHelper fetchRemoteFail: json from server is error, can do nothing just return";

}

std::optional<std::string> ConfigHelper::Decrypt(const std::string& text) const
{
    std::string secret = _settings->GetAppSecret();
    auto plain = Base::Util::Crypt::Rijndael128AesCryptUtil::Decrypt(text, secret, secret);
    // The plaintext may carry what the player's bucket unlocks: debug level only.
    Log::D(kTag, "QuellBI Decrypt: {0}  result:{1}", text, plain.value_or(""));
    return plain;
}

engine::Routine ConfigHelper::Request()
{
    std::string url = _settings->GetUrl() + "?" + "appid=" + engine::HttpClient::EscapeUrl(_settings->GetAppId());
    auto request = engine::WebRequest::Get(url);
    request->SetRequestHeader("x-tag", std::to_string(_settings->GetGroupId()));
    request->SetTimeout(kTimeOut);
    co_await request->SendWebRequest();

    if (request->IsNetworkError() || request->IsHttpError()) {
        Log::I(kTag, " configHelper fetchRemoteFail :{0}", request->GetError());
        co_return;
    }
    if (auto config = ReadReply(request->GetText()))
        _config = std::move(config);
}

std::optional<std::string> ConfigHelper::ReadReply(const std::string& text) const
{
    auto body = nlohmann::json::parse(text, nullptr, false);
    if (!body.is_object()) {
        Log::D(kTag, kJsonError);
        return std::nullopt;
    }
    std::string data = JsonExtension::GetString(body, "data", std::string());
    if (data.empty()) {
        Log::D(kTag, " configHelper fetchRemoteFail : status is null");
        return std::nullopt;
    }
    auto plain = Decrypt(data);
    if (!plain) {
        Log::D(kTag, kJsonError);
        return std::nullopt;
    }
    if (plain->empty())
        return std::nullopt;
    auto inner = LenientJson::Parse(*plain);
    if (!inner || !inner->is_object()) {
        Log::D(kTag, kJsonError);
        return std::nullopt;
    }
    std::string config = JsonExtension::GetString(nlohmann::json::parse(inner->dump()), "data", std::string());
    if (config.empty())
        return std::nullopt;
    return config;
}

}

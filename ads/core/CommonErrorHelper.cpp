/*
 * Sorts failure texts into error codes by searching for known phrases, and words error codes for
 * the log. The Facebook and Huawei helpers try their own phrases through FirstMatch, which falls
 * back to the common rules; the AdMob and AppLovin helpers go straight to those. Nothing is stored
 * between calls.
 */
#include "ads/core/CommonErrorHelper.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace ADSDK {

namespace {

bool Contains(const std::string& text, const char* piece) { return text.find(piece) != std::string::npos; }

// The first rule whose text the message contains; the common rules when none does.
ErrorCode FirstMatch(const std::string& strMsg, std::initializer_list<std::pair<const char*, ErrorCode>> rules)
{
    if (strMsg.empty())
        return ErrorCode::None;
    // Order matters: a text containing several phrases gets the code of the earliest rule, not of
    // the phrase that comes first in the text.
    for (const auto& [piece, code] : rules)
        if (Contains(strMsg, piece))
            return code;
    return CommonErrorHelper::GetErrorCodeFromMsg(strMsg);
}

}

ErrorCode CommonErrorHelper::GetErrorCodeFromMsg(const std::string& strMsg)
{
    if (strMsg.empty())
        return ErrorCode::None;
    std::string lower = strMsg;
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of
    // non-ASCII text can be. The phrases searched for below must be in lower case.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (Contains(lower, "no fill"))
        return ErrorCode::NotFill;
    if (Contains(lower, "network error"))
        return ErrorCode::NetWorkError;
    if (Contains(lower, "frequent"))
        return ErrorCode::Frenquent;
    return ErrorCode::Other;
}

ErrorCode CommonErrorHelper::GetErrorCodeFromMsg(ADPlatform adPlatform, const std::string& strMsg)
{
    // A network with its own wording needs a case here, or its texts get only the common rules.
    switch (adPlatform) {
    case ADPlatform::FaceBook:
        return FacebookErrorHelper::GetErrorCodeFromMsg(strMsg);
    case ADPlatform::AdMob:
        return AdMobErrorHelper::GetErrorCodeFromMsg(strMsg);
    default:
        return GetErrorCodeFromMsg(strMsg);
    }
}

std::string CommonErrorHelper::GetMsgFromMsg(ErrorCode code)
{
    // These texts are for reading and do not all map back: "No Fill" gives NotFill again, but
    // "Server error" gives Other under the common rules.
    switch (code) {
    case ErrorCode::NotFill:
        return "No Fill";
    case ErrorCode::NetWorkError:
        return "Network Error";
    case ErrorCode::TimerOutNotRetry:
        return "严重timeout";
    case ErrorCode::Frenquent:
        return "Frequent";
    case ErrorCode::ServerError:
        return "Server error";
    case ErrorCode::InvalidRequest:
        return "huawei 无效请求";
    case ErrorCode::ApiNotSupport:
        return "huawei Api not Support";
    case ErrorCode::BannerCancel:
        return "huawei Banner 广告位下架";
    case ErrorCode::Reused:
        return "huawei 广告复用";
    case ErrorCode::Loading:
        return "huawei 正在请求中，不能重复请求";
    default:
        return "";
    }
}

ErrorCode FacebookErrorHelper::GetErrorCodeFromMsg(const std::string& strMsg)
{
    // "Too Frequently" misses the lower-case phrase here, yet still ends as Frenquent, because the
    // common rules ignore case and look for "frequent".
    return FirstMatch(strMsg,
        { { "Server Error", ErrorCode::ServerError }, { "Internal Error", ErrorCode::ServerError },
            { "frequently", ErrorCode::Frenquent } });
}

ErrorCode AdMobErrorHelper::GetErrorCodeFromMsg(const std::string& strMsg)
{
    return CommonErrorHelper::GetErrorCodeFromMsg(strMsg);
}

ErrorCode HuaweiErrorHelper::GetErrorCodeFromMsg(const std::string& strMsg)
{
    // A text with both "invalid" and "loading" is InvalidRequest, as that rule comes first.
    return FirstMatch(strMsg,
        { { "inner", ErrorCode::ServerError }, { "invalid", ErrorCode::InvalidRequest },
            { "loading", ErrorCode::Loading }, { "low_api", ErrorCode::ApiNotSupport },
            { "ad_cancel", ErrorCode::BannerCancel }, { "reused", ErrorCode::Reused } });
}

ErrorCode AppLovinErrorHelper::GetErrorCodeFromMsg(const std::string& strMsg)
{
    return CommonErrorHelper::GetErrorCodeFromMsg(strMsg);
}

}

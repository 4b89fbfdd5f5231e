#pragma once
#include "ads/core/ADEnums.h"

#include <string>

namespace ADSDK {

// Turns a network's failure text into the SDK's error code, and an error code into the text
// the SDK's log lines show.
class CommonErrorHelper {
public:
    // Empty text: None. Otherwise, ignoring case, the first of "no fill" (NotFill),
    // "network error" (NetWorkError) and "frequent" (Frenquent) the text contains; else Other.
    static ErrorCode GetErrorCodeFromMsg(const std::string& strMsg);
    // The rules of the network that sent the text: Facebook's own for FaceBook, the AdMob
    // helper's for AdMob, the common rules for every other network.
    static ErrorCode GetErrorCodeFromMsg(ADPlatform adPlatform, const std::string& strMsg);
    // Empty for None, TimerOut, Other and any value outside the enumeration.
    static std::string GetMsgFromMsg(ErrorCode code);
};

// Facebook words its failures with capitals: "Server Error" or "Internal Error" (ServerError),
// else "frequently" (Frenquent), matched with case; anything else by the common rules.
class FacebookErrorHelper {
public:
    static ErrorCode GetErrorCodeFromMsg(const std::string& strMsg);
};

// The common rules.
class AdMobErrorHelper {
public:
    static ErrorCode GetErrorCodeFromMsg(const std::string& strMsg);
};

// Huawei's failure names, matched with case, first match wins: "inner" (ServerError), "invalid"
// (InvalidRequest), "loading" (Loading), "low_api" (ApiNotSupport), "ad_cancel" (BannerCancel),
// "reused" (Reused); anything else by the common rules.
class HuaweiErrorHelper {
public:
    static ErrorCode GetErrorCodeFromMsg(const std::string& strMsg);
};

// The common rules.
class AppLovinErrorHelper {
public:
    static ErrorCode GetErrorCodeFromMsg(const std::string& strMsg);
};

}

/*
 * Pins how failure texts from ad networks become error codes, how those codes read in logs, and
 * how the device helper is asked about the maker of the phone. The classification table gives one
 * text and the code expected under the common, Facebook and Huawei rules; the test runs it through
 * each helper and through the overload that chooses by network. The device test uses the
 * process-wide Java runtime and sets it up itself.
 */
#include "ads/core/CommonErrorHelper.h"
#include "ads/core/DevicePlugins.h"
#include "ads/core/IADManagerServices.h"
#include "engine/core/Debug.h"
#include "engine/java/JavaRuntime.h"

#include <gtest/gtest.h>

namespace {

using namespace ADSDK;

// One text with its code under three rule sets; AdMob and AppLovin share the common column. Rules
// are tried in order, so rows with two matching texts fix that order: "invalid inner" is a
// ServerError for Huawei because "inner" is tested before "invalid".
struct TextCase {
    const char* text;
    ErrorCode common;
    ErrorCode facebook;
    ErrorCode huawei;
};

// One failure text under each network's rules.
const TextCase kTexts[] = {
    { "", ErrorCode::None, ErrorCode::None, ErrorCode::None },
    { "No Fill", ErrorCode::NotFill, ErrorCode::NotFill, ErrorCode::NotFill },
    { "request failed: NETWORK ERROR", ErrorCode::NetWorkError, ErrorCode::NetWorkError, ErrorCode::NetWorkError },
    // Both texts: the first rule wins.
    { "network error, no fill", ErrorCode::NotFill, ErrorCode::NotFill, ErrorCode::NotFill },
    { "Too Frequent", ErrorCode::Frenquent, ErrorCode::Frenquent, ErrorCode::Frenquent },
    { "Internal Error", ErrorCode::Other, ErrorCode::ServerError, ErrorCode::Other },
    { "internal error", ErrorCode::Other, ErrorCode::Other, ErrorCode::Other },
    { "Server Error 500", ErrorCode::Other, ErrorCode::ServerError, ErrorCode::Other },
    // Facebook's server rule comes before the common no-fill rule.
    { "Server Error: no fill", ErrorCode::NotFill, ErrorCode::ServerError, ErrorCode::NotFill },
    { "requested too frequently", ErrorCode::Frenquent, ErrorCode::Frenquent, ErrorCode::Frenquent },
    { "inner", ErrorCode::Other, ErrorCode::Other, ErrorCode::ServerError },
    { "invalid inner", ErrorCode::Other, ErrorCode::Other, ErrorCode::ServerError },
    { "invalid", ErrorCode::Other, ErrorCode::Other, ErrorCode::InvalidRequest },
    { "INVALID", ErrorCode::Other, ErrorCode::Other, ErrorCode::Other },
    { "loading", ErrorCode::Other, ErrorCode::Other, ErrorCode::Loading },
    { "low_api", ErrorCode::Other, ErrorCode::Other, ErrorCode::ApiNotSupport },
    { "ad_cancel", ErrorCode::Other, ErrorCode::Other, ErrorCode::BannerCancel },
    { "reused", ErrorCode::Other, ErrorCode::Other, ErrorCode::Reused },
    { "reused, no fill", ErrorCode::NotFill, ErrorCode::NotFill, ErrorCode::Reused },
    { "something else", ErrorCode::Other, ErrorCode::Other, ErrorCode::Other },
};

TEST(ErrorHelpersTest, EachNetworkClassifiesFailureTextsByItsRules)
{
    for (const auto& c : kTexts) {
        SCOPED_TRACE(c.text);
        // The common rules ignore case, while the extra Facebook and Huawei texts must match
        // exactly: "Internal Error" is a ServerError for Facebook, but "internal error" is Other.
        // An empty text means None, not Other.
        EXPECT_EQ(CommonErrorHelper::GetErrorCodeFromMsg(c.text), c.common);
        EXPECT_EQ(AdMobErrorHelper::GetErrorCodeFromMsg(c.text), c.common);
        EXPECT_EQ(AppLovinErrorHelper::GetErrorCodeFromMsg(c.text), c.common);
        EXPECT_EQ(FacebookErrorHelper::GetErrorCodeFromMsg(c.text), c.facebook);
        EXPECT_EQ(HuaweiErrorHelper::GetErrorCodeFromMsg(c.text), c.huawei);

        // The overload with a platform uses Facebook's rules for Facebook alone. "Server Error: no
        // fill" is therefore ServerError there and NotFill for AdMob.
        EXPECT_EQ(CommonErrorHelper::GetErrorCodeFromMsg(ADPlatform::FaceBook, c.text), c.facebook);
        EXPECT_EQ(CommonErrorHelper::GetErrorCodeFromMsg(ADPlatform::AdMob, c.text), c.common);
        // Huawei's own rules are not chosen by network: its views classify by the common ones.
        for (auto other : { ADPlatform::Vireo, ADPlatform::BUAD, ADPlatform::Huawei, ADPlatform::Other })
            EXPECT_EQ(CommonErrorHelper::GetErrorCodeFromMsg(other, c.text), c.common);
    }
}

TEST(ErrorHelpersTest, ErrorCodesReadAsTheirLogTexts)
{
    // An empty text does not mean success: TimerOut and Other have no words either. The cast of 42
    // covers a value the enum does not name.
    const std::pair<ErrorCode, const char*> texts[] = {
        { ErrorCode::None, "" },
        { ErrorCode::NotFill, "No Fill" },
        { ErrorCode::NetWorkError, "Network Error" },
        { ErrorCode::TimerOut, "" },
        { ErrorCode::TimerOutNotRetry, "严重timeout" },
        { ErrorCode::Frenquent, "Frequent" },
        { ErrorCode::ServerError, "Server error" },
        { ErrorCode::InvalidRequest, "huawei 无效请求" },
        { ErrorCode::ApiNotSupport, "huawei Api not Support" },
        { ErrorCode::BannerCancel, "huawei Banner 广告位下架" },
        { ErrorCode::Reused, "huawei 广告复用" },
        { ErrorCode::Loading, "huawei 正在请求中，不能重复请求" },
        { ErrorCode::Other, "" },
        { static_cast<ErrorCode>(42), "" },
    };
    // Without a manager, Get still has to return a usable object, and its texts are compared with
    // the helper's below.
    IADManagerServices::Set(nullptr);
    for (const auto& [code, text] : texts) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_EQ(CommonErrorHelper::GetMsgFromMsg(code), text);
        // The core's retry logs word them the same way before a manager has started.
        EXPECT_EQ(IADManagerServices::Get().GetMsgFromMsg(code), text);
    }
}

TEST(DevicePluginsTest, AsksTheDeviceHelperWhetherThisIsAHuaweiDevice)
{
    // The runtime is shared by the whole process, and this test has no fixture, so it clears
    // leftovers itself.
    auto& runtime = engine::JavaRuntime::Get();
    runtime.Reset();
    for (bool huawei : { true, false }) {
        // Registering again in the second round changes the answer from true to false. The flag is
        // captured by value because Java calls the lambda later.
        runtime.Register(DevicePlugins::kDeviceUtilsClass)
            .Static("isHuaweiDevice", [huawei](const engine::JavaArgs&) -> engine::JavaResult { return huawei; });
        // Recorded calls pile up until cleared; without this the second round would see two calls
        // instead of one.
        runtime.ClearRecording();
        runtime.StartRecording();
        // Each round uses a new DevicePlugins and expects exactly one Java call, so an answer kept
        // from the first round would fail the test.
        EXPECT_EQ(DevicePlugins().IsHuaweiDevice(), huawei);
        runtime.StopRecording();
        EXPECT_EQ(runtime.GetRecordedCallTexts(),
            std::vector<std::string>({ "com.vek.base.util.DeviceUtils.isHuaweiDevice()" }));
    }
    // Without the helper the answer is no, with an error line.
    runtime.Reset();
    engine::LogCapture log;
    EXPECT_FALSE(DevicePlugins().IsHuaweiDevice());
    // The error line has to name the missing class, which is what a reader of the log needs to
    // find the cause.
    EXPECT_TRUE(log.Contains("com.vek.base.util.DeviceUtils"));
}

}

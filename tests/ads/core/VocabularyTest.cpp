/*
 * Pins the small lookups the ad code shares: state texts, the weight ratio, and the conversion
 * between network or format names and their enums. Each test walks a table of inputs and expected
 * answers, including values outside the known range. The network table is process-wide and can be
 * changed by switching a network off, so a test that does so has to switch it on again.
 */
#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADEnums.h"
#include "ads/core/WeightInfo.h"

#include <gtest/gtest.h>

namespace {

using ADSDK::ADConfigUtils;
using ADSDK::ADPlatform;
using ADSDK::ADType;

// The two enums use the same numbers for different states: 4 is consumed for a task but failed for
// a group, and 5 is a task state only. The casts of 6 and -1 make values without a name, which
// must give the unknown text.
TEST(StateDescribeTest, NamesEveryStateAndAnUnknownOne)
{
    struct Case {
        int value;
        const char* task;
        const char* group;
    };
    const Case cases[] = {
        { 0, "初始状态", "初始状态" },
        { 1, "请求中", "子任务请求中" },
        { 2, "请求成功", "请求成功(最优)" },
        { 3, "请求失败", "请求成功(非最优)" },
        { 4, "已被消耗", "请求失败" },
        { 5, "已过期", "未知状态" },
        { 6, "未知状态", "未知状态" },
        { -1, "未知状态", "未知状态" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ADSDK::GetStateDescribe(static_cast<ADSDK::ADTask_State>(c.value)), c.task);
        EXPECT_EQ(ADSDK::GetStateDescribe(static_cast<ADSDK::ADGroup_Status>(c.value)), c.group);
    }
}

// The sign is dropped, so -1 of 4 gives 25, and an original weight of zero gives 0 instead of
// dividing. Halves go to the even digit: 1/8 is 0.125 and gives 12, while 3/8 is 0.375 and gives
// 38.
TEST(WeightInfoTest, RatioFollowsSinglePrecisionAndTwoDecimalRounding)
{
    struct Case {
        int cur;
        int ori;
        int ratio;
    };
    // (-29, 100) and (-57, 100) land just below the whole percent before the cut.
    const Case cases[] = {
        { -1, 4, 25 },
        { -1, 3, 33 },
        { -2, 3, 67 },
        { 5, 4, 125 },
        { -29, 100, 28 },
        { -57, 100, 56 },
        { 4, 4, 100 },
        { 0, 4, 0 },
        { 7, 0, 0 },
        { 1, 8, 12 },
        { 3, 8, 38 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cur << "/" << c.ori);
        // WeightInfo takes the original weight before the current one, the reverse of the order in
        // the table rows.
        ADSDK::WeightInfo weight { "unit", c.ori, c.cur, 0 };
        EXPECT_EQ(weight.getRatio(), c.ratio);
    }
}

TEST(ADConfigUtilsTest, ConvertsNetworkAndFormatNames)
{
    struct PlatformCase {
        std::optional<std::string> name;
        ADPlatform platform;
    };
    // Case is ignored but spaces are not, so " admob" is unknown. An unknown or empty name gives
    // Other, while an absent name gives None.
    const PlatformCase platforms[] = {
        { "admob", ADPlatform::AdMob },
        { "AdMob", ADPlatform::AdMob },
        { "FACEBOOK", ADPlatform::FaceBook },
        { "vireoads", ADPlatform::Vireo },
        { "buad", ADPlatform::BUAD },
        { "huawei", ADPlatform::Huawei },
        { " admob", ADPlatform::Other },
        { "vireo", ADPlatform::Other },
        { "", ADPlatform::Other },
        { std::nullopt, ADPlatform::None },
    };
    for (const auto& c : platforms) {
        SCOPED_TRACE(c.name.value_or("(null)"));
        EXPECT_EQ(ADConfigUtils::GetADPlatformFormString(c.name), c.platform);
    }
    struct TypeCase {
        std::optional<std::string> name;
        ADType type;
    };
    // Formats have no Other value, so unknown, empty and absent names all end as None.
    const TypeCase types[] = {
        { "banner", ADType::Banner },
        { "Interstitial", ADType::Interstitial },
        { "REWARD", ADType::Reward },
        { "splash", ADType::Splash },
        { "native", ADType::None },
        { "", ADType::None },
        { std::nullopt, ADType::None },
    };
    for (const auto& c : types) {
        SCOPED_TRACE(c.name.value_or("(null)"));
        EXPECT_EQ(ADConfigUtils::GetADTypeFormString(c.name), c.type);
    }
    // Going back to text loses a distinction: Other and None both read "other".
    EXPECT_EQ(ADConfigUtils::GetADPlatformString(ADPlatform::Vireo), "vireoads");
    EXPECT_EQ(ADConfigUtils::GetADPlatformString(ADPlatform::Other), "other");
    EXPECT_EQ(ADConfigUtils::GetADPlatformString(ADPlatform::None), "other");
}

TEST(ADConfigUtilsTest, ADisabledNetworkIsInvisibleUntilEnabledAgain)
{
    // Switching a network off affects both directions of the conversion and its table row. Index 1
    // is Facebook's row, as the order in the next test shows.
    ADConfigUtils::EnableADPlatform(ADPlatform::FaceBook, false);
    EXPECT_EQ(ADConfigUtils::GetADPlatformFormString("facebook"), ADPlatform::Other);
    EXPECT_EQ(ADConfigUtils::GetADPlatformString(ADPlatform::FaceBook), "other");
    EXPECT_FALSE(ADConfigUtils::getADConfigSetting_Enable(1));
    EXPECT_EQ(ADConfigUtils::GetADPlatformFormString("admob"), ADPlatform::AdMob) << "only that network is off";

    // This also restores the shared table: the next test expects all five rows to be enabled.
    ADConfigUtils::EnableADPlatform(ADPlatform::FaceBook, true);
    EXPECT_EQ(ADConfigUtils::GetADPlatformFormString("facebook"), ADPlatform::FaceBook);
}

TEST(ADConfigUtilsTest, RowsReadInTableOrderWithSafeValuesOutside)
{
    const ADPlatform order[]
        = { ADPlatform::AdMob, ADPlatform::FaceBook, ADPlatform::Vireo, ADPlatform::BUAD, ADPlatform::Huawei };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ADConfigUtils::getADConfigSetting_ADPlatform(i), order[i]);
        EXPECT_EQ(ADConfigUtils::getADConfigSetting_Name(i), ADConfigUtils::GetADPlatformString(order[i]));
        EXPECT_TRUE(ADConfigUtils::getADConfigSetting_Enable(i));
    }
    // Valid indexes are 0 to 4, so 5 is the first one past the end. Such an index gives Other,
    // "other" and not enabled.
    for (int outside : { -1, 5, 100 }) {
        EXPECT_EQ(ADConfigUtils::getADConfigSetting_ADPlatform(outside), ADPlatform::Other);
        EXPECT_EQ(ADConfigUtils::getADConfigSetting_Name(outside), "other");
        EXPECT_FALSE(ADConfigUtils::getADConfigSetting_Enable(outside));
    }
}

}

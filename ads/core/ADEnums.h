#pragma once
#include <string>

// The ad SDK's vocabulary. The values are fixed: configuration files, analytics and the network
// adapters carry them as numbers.
namespace ADSDK {

enum class ADPlatform { None = 0, AdMob = 1, FaceBook = 2, Vireo = 3, BUAD = 9, Huawei = 12, Other = 100 };

enum class ADType { None = 0, Banner = 1, Interstitial = 2, Reward = 3, Splash = 4 };

enum class ErrorCode {
    None = 0,
    NotFill = 1,
    NetWorkError = 2,
    TimerOut = 3,
    TimerOutNotRetry = 4,
    Frenquent = 5,
    ServerError = 6,
    InvalidRequest = 7,
    ApiNotSupport = 8,
    BannerCancel = 9,
    Reused = 10,
    Loading = 11,
    Other = 100,
};

// Dirty: shown, so consumed.
enum class ADTask_State { None = 0, Requesting = 1, S_OK = 2, E_FAIL = 3, Dirty = 4, Expire = 5 };

// S_OK: the group's first unit loaded; S_FALSE: a later, less preferred one did.
enum class ADGroup_Status { None = 0, Requesting = 1, S_OK = 2, S_FALSE = 3, E_FAIL = 4 };

enum class ADGroupSet_State { None = 0, Requesting = 1, S_OK = 2, E_FAIL = 3 };

enum class ADPlatformSDKInitState { None = 0, Initializing = 1, Success = 2, Failure = 3 };

// The texts that log lines and the tasks' and groups' GetStateDescribe show; a value outside
// the enumeration (read from elsewhere as a number) is "未知状态".
std::string GetStateDescribe(ADTask_State state);
std::string GetStateDescribe(ADGroup_Status status);

}

/*
 * Maps the last load error to a minimum wait in seconds before the next request.
 */
#include "ads/networks/NetworkTaskRules.h"

namespace ADSDK {

int HwAdMinRetryIntervalTime(ErrorCode lastError)
{
    constexpr int kMinute = 60;
    // 60 * 60 * 60 = 216000 seconds, which is 60 hours.
    constexpr int kSixtyHours = 60 * 60 * 60;
    switch (lastError) {
    case ErrorCode::ServerError:
    case ErrorCode::Reused:
    case ErrorCode::Loading:
        return kMinute;
    case ErrorCode::InvalidRequest:
    case ErrorCode::ApiNotSupport:
    case ErrorCode::BannerCancel:
        return kSixtyHours;
    // Any other error sets no minimum here.
    default:
        return 0;
    }
}

}

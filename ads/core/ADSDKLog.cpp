/*
 * Tags debug lines and sends them to the platform log through the Java helper, unless release mode
 * is on.
 */
#include "ads/core/ADSDKLog.h"

#include "ads/core/ADSDKSetting.h"
#include "ads/core/ADSDK_Android_Helper.h"

namespace ADSDK {

void ADSDKLog::Log(const std::string& text)
{
    if (ADSDKSetting::IsReleaseMode())
        return;
    ADSDK_Android_Helper::AndroidLog("[ADSDK_android] " + text);
}

void ADSDKLog::LogEnd()
{
    eventThread = nullptr;
    bEnd = true;
}

}

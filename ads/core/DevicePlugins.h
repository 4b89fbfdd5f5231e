#pragma once
#include "engine/java/JavaClass.h"

namespace ADSDK {

// The device facts the ad configuration's vendor filter asks for.
class DevicePlugins {
public:
    static constexpr const char* kDeviceUtilsClass = "com.vek.base.util.DeviceUtils";

    // False also when the question cannot be asked.
    bool IsHuaweiDevice() const { return _androidBridge.CallStatic<bool>("isHuaweiDevice"); }

private:
    engine::JavaClass _androidBridge { kDeviceUtilsClass };
};

}

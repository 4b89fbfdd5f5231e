#pragma once

namespace Base::Util::Device {

class DeviceUtils {
public:
    // Set by CheckTheCurrentDevice: the screen's diagonal is at least 7 inches (a screen that
    // reports no density counts as a tablet).
    static inline bool BIsTablet = false;
    static void CheckTheCurrentDevice();
};

}

#pragma once

namespace ADSDK {

class DeviceHelper {
public:
    // A screen of at least 7 inches across; false while the screen's density is unknown.
    static bool IsTabletDevice();
};

}

#pragma once

namespace ADSDK {

// The iOS build's counterpart of the Android helper; nothing here needs it.
class ADSDK_iOS_Helper {
public:
    ADSDK_iOS_Helper() = default;
};

}

/*
 * Gives each network a receiver type of its own whose GetName answer becomes its scene object's
 * name in the inherited Awake. Message parsing and dispatch stay in the base class, so changing a
 * name here changes where native messages must be sent.
 */
#pragma once
#include "ads/networks/IOSEventCallback.h"

// The per-network receivers: each only names its scene object.

namespace ADSDK::AdmobAD {
class AdmobIOSEvent : public IOSEventCallback {
public:
    std::string GetName() override { return "AdmobIOSEvent"; }
};
}

namespace ADSDK::FacebookAD {
class FacebookIOSEvent : public IOSEventCallback {
public:
    std::string GetName() override { return "FacebookIOSEvent"; }
};
}

namespace ADSDK::VireoAdsAD {
class VireoAdsIOSEvent : public IOSEventCallback {
public:
    std::string GetName() override { return "VireoAdsIOSEvent"; }
};
}

namespace ADSDK::BuAdsAD {
class BuAdsIOSEvent : public IOSEventCallback {
public:
    std::string GetName() override { return "BuAdsIOSEvent"; }
};
}

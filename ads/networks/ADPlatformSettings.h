#pragma once
#include "ads/core/ADPlatformSetting.h"

namespace ADSDK {

// The settings of the five networks. AdMob and Facebook start once per settings object (a new
// configuration makes new objects); Vireo, BuAd and Huawei once per process.
class ADPlatfromSetting_Admob : public ADPlatformSetting {
public:
    ADPlatfromSetting_Admob()
        : ADPlatformSetting(ADPlatform::AdMob)
    { }
    bool Init(ADManagerImpl& manager) override;
    void ParseFromJson(const nlohmann::ordered_json& obj) override;
    // "auto" asks the platform for this device's id.
    std::string GetTestDeviceID() override;

private:
    bool mInit = false;
    std::string mDeviceID;
};

class ADPlatfromSetting_Facebook : public ADPlatformSetting {
public:
    ADPlatfromSetting_Facebook()
        : ADPlatformSetting(ADPlatform::FaceBook)
    { }
    // Registers the test device outside release mode only.
    bool Init(ADManagerImpl& manager) override;
    void ParseFromJson(const nlohmann::ordered_json& obj) override;
    std::string GetTestDeviceID() override;

private:
    bool mInit = false;
    std::string mDeviceID;
};

class ADPlatfromSetting_Vireo : public ADPlatformSetting {
public:
    ADPlatfromSetting_Vireo()
        : ADPlatformSetting(ADPlatform::Vireo)
    { }
    // False without an app id.
    bool Init(ADManagerImpl& manager) override;
    void ParseFromJson(const nlohmann::ordered_json& obj) override;

    static inline bool mInit = false;
    static inline bool mTestMode = false;
};

class ADPlatformSetting_BuAd : public ADPlatformSetting {
public:
    ADPlatformSetting_BuAd()
        : ADPlatformSetting(ADPlatform::BUAD)
    { }
    // False without an app id.
    bool Init(ADManagerImpl& manager) override;
    void ParseFromJson(const nlohmann::ordered_json& obj) override;

    static inline bool mInit = false;
    static inline bool mTestMode = false;
};

class ADPlatformSetting_HwAd : public ADPlatformSetting {
public:
    ADPlatformSetting_HwAd()
        : ADPlatformSetting(ADPlatform::Huawei)
    { }
    bool Init(ADManagerImpl& manager) override;
    void ParseFromJson(const nlohmann::ordered_json& obj) override;

    static inline bool mInit = false;
    static inline bool mTestMode = false;
};

// Registers the five settings classes with the core's settings creator; the game calls it
// before it starts the ad manager.
void RegisterADPlatformSettings();

}

#pragma once
#include "ads/core/ADGroupSet.h"
#include "ads/core/ADManager.h"
#include "ads/core/ADPlatformSettingMngr.h"
#include "ads/core/IADManagerServices.h"
#include "engine/routine/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ADSDK {

// The ad manager. Configuration sources, in the order Init uses them: the cache file of the last
// accepted server configuration, the packaged default, and the server, whose reply is a JSON
// object with the Base64 AES text of {"status", "msg", "data": {"md5", "json"}} in "data".
// The SDK's analytics go to the game's sink; the detail events only for sampled users.
class ADManagerImpl : public ADManager, public IADManagerServices {
public:
    static constexpr const char* KEY_USER_INSTALL_TIME = "adSdkUserInstallTime";
    static constexpr const char* kMediaSourceKey = "adSdkMediaSource";
    static constexpr const char* kSampleSizeKey = "adSampleSize";
    static constexpr const char* kMySampleNumberKey = "adMySimpleNumber";
    static constexpr int kServerTimeoutSeconds = 20;

    // The server configuration's "json" object, as far as it is read.
    struct ConfigData {
        int configVersion = 0;
    };

    // The manager on the scene object "ADSDK", made (and kept across scene loads) when missing.
    static ADManagerImpl* Instance();

    bool Init(const std::string& app, const std::string& appVersion, const std::string& country,
        const std::string& platform, const std::string& defaultConfigName, const std::string& abTestGroup,
        const std::string& mediaSource, std::shared_ptr<IAdAnalyze> adAnalyze,
        std::shared_ptr<IADLoadConfig> loadConfigListener, bool isRelease, bool isFromResource,
        bool isInitLocalPriority, bool isUseNewConfigRightNow) override;
    bool InitFromConfigString(const std::string& strConfig, std::shared_ptr<IAdAnalyze> adAnalyze) override;
    IADGroupSet* GetGroupByID(const std::string& id) override;
    void RequestAllADGroupSets() override;
    void GetAllADGroupSets(std::vector<std::string>& list) override;
    void UnInit() override;
    std::optional<std::string> GetSampleConfigFromStreamAssest(const std::string& fileName) override;

    // Every placement's unit ids of the network (all networks for None).
    void GetAllTaskIDs(ADPlatform platform, std::vector<std::string>& list);
    ADPlatformSetting* GetPlatformSetting(ADPlatform platform, bool bCreateIfNoExist);
    void AddADGroupSet(std::unique_ptr<ADGroupSet> groupSet);
    std::string GetSimCountry();
    // The install's media source; "unknown" until one is given.
    static std::string GetMediaSource();
    static void SetMediaSource(const std::string& mediaSource);

    // What the tasks and placements ask of the manager.
    bool InitPlatformSetting(ADPlatform platform) override;
    // Adds "configName" and "config_version" when the fields lack them.
    void SendEvent(const std::string& name, const ADEventFields& fields) override;
    void SendSampleEvent(const std::string& name, const ADEventFields& fields) override;
    void OnADGroupSetStartRequest(ADGroupSet& groupSet) override;
    std::string GetMsgFromMsg(ErrorCode code) override;
    // Straight to the sink: neither sampled nor extended.
    static void SendAnalyzeEvent(const std::string& name, const ADEventFields& fields);

    // The configuration inside a parsed text: "ads_config" when present, else (once) inside "data".
    static const nlohmann::ordered_json& FindTarget(const nlohmann::ordered_json& node, bool tryData);
    bool InitFromJObject(const nlohmann::ordered_json& config);
    void LoadDefaultConfig(const std::string& name, bool isFromResource);
    void LoadServerConfig(
        const std::string& app, const std::string& appVersion, const std::string& country, const std::string& platform);
    void OnGetOnlineData(bool ok, const std::string& text);
    // The envelope's decrypted "data"; empty when the body is no such envelope or does not decrypt.
    static std::string Decrypt(const std::string& body);
    std::optional<std::string> GetFromResource(const std::string& name);
    std::optional<std::string> GetFromAssets(const std::string& name);
    void UpdateUserLifestyle();
    // Whole days since the first run with the SDK, the first day being 1; -1 for an older user.
    int GetHasInstallDays();
    void InitSampleSize(const nlohmann::ordered_json& config);
    bool VerifyOnlineConfig(const ConfigData& config);

    static bool IsSendSimpleAnalyze() { return _isSendSimpleAnalyze; }
    static bool IsConfigOnline() { return _isConfigOnline; }
    const std::string& GetLocalConfigPath() const { return _localConfigPath; }
    const std::vector<std::unique_ptr<ADGroupSet>>& GetADGroupSets() const { return _mAdGroupSets; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DownloadServerConfig(
        std::string app, std::string appVersion, std::string country, std::string platform);
    void CommonServerEnd();
    static std::string LocalConfigPath(const std::string& prefix);

    std::vector<std::unique_ptr<ADGroupSet>> _mAdGroupSets;
    ADPlatformSettingMngr _mAdPlatformSettingMngr;
    static inline std::shared_ptr<IAdAnalyze> _clientAdAnalyze;
    static inline bool _isSendSimpleAnalyze = true;
    static inline bool _isConfigOnline = false;
    bool _isRelease = false;
    std::string _country;
    std::shared_ptr<IADLoadConfig> _loadConfigListener;
    std::string _localConfigPath;
    bool _isInitLocalPriority = true;
    std::string _defaultConfigName;
    bool _isFromResource = false;
    bool _isUseNewConfigRightNow = false;
};

}

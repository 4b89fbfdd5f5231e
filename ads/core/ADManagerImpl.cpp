#include "ads/core/ADManagerImpl.h"

#include "ads/core/ABVersion.h"
#include "ads/core/ADConfigUtils.h"
#include "ads/core/ADRandom.h"
#include "ads/core/ADSDKLog.h"
#include "ads/core/ADSDKSetting.h"
#include "ads/core/ADSDK_Android_Helper.h"
#include "ads/core/ADTimer.h"
#include "ads/core/CommonErrorHelper.h"
#include "ads/core/EzFile.h"
#include "ads/core/EzVersionComparer.h"
#include "ads/core/IADLoadConfig.h"
#include "ads/core/IAdAnalyze.h"
#include "ads/core/JsonUtils.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AppSetting.h"
#include "foundation/Loom.h"
#include "foundation/Rijndael128AesCryptUtil.h"
#include "services/ADVersionSetting.h"
#include "services/StatusInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ADSDK {

using nlohmann::ordered_json;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The log shows a configuration on one line.
std::string WithoutBlanks(std::string text)
{
    // Blanks inside string values go too, so the result suits the log and not a parser: {"a": "x
    // y"} becomes {"a":"xy"}.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    return text;
}

// Decrypted texts keep the sender's padding, so trailing NULs and whitespace are skipped.
std::string_view WithoutPadding(std::string_view text)
{
    // std::isspace is undefined for negative values, which bytes of UTF-8 text can have as plain
    // char, hence the cast. The returned view points into the caller's text, which must outlive
    // it.
    while (!text.empty() && (text.back() == '\0' || std::isspace(static_cast<unsigned char>(text.back()))))
        text.remove_suffix(1);
    return text;
}

std::optional<ordered_json> ParseConfigText(const std::string& text)
{
    auto body = WithoutPadding(text);
    // An empty or broken text makes parse throw, and the catch turns that into nullopt. The text
    // "null" does parse; Member then finds no keys in it.
    try {
        return ordered_json::parse(body.begin(), body.end());
    } catch (const std::exception& error) {
        ADSDKLog::Log(error.what());
        return std::nullopt;
    }
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // The length check comes first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

int64_t NowSeconds()
{
    auto since = std::chrono::duration<double>(ADTimer::Clock().time_since_epoch()).count();
    // Rounds to the nearest second: 10.6 becomes 11.
    return static_cast<int64_t>(std::llround(since));
}

const ordered_json* Member(const ordered_json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    // The pointer leads into the parsed tree and lasts as long as it does. A key whose value is
    // JSON null still gives a non-null pointer, which is why OnGetOnlineData tests "data" with
    // is_null as well.
    return found == object.end() ? nullptr : &*found;
}

void SendUpdateStatus(const std::string& field, const std::string& value)
{
    // Bypasses SendEvent, so these reports also go out for users outside the sample and carry no
    // configuration name or version.
    ADManagerImpl::SendAnalyzeEvent("config_update_status", { { field, value } });
}

}

ADManagerImpl* ADManagerImpl::Instance()
{
    // If the handle yields no manager of this class, the scene object is searched, so a component
    // already there is reused instead of doubled.
    if (auto* current = dynamic_cast<ADManagerImpl*>(_instance.Get()))
        return current;
    auto* object = engine::Engine::Current().FindGameObject("ADSDK");
    if (!object)
        object = engine::GameObject::Create("ADSDK");
    auto* manager = object->GetComponent<ADManagerImpl>();
    if (!manager) {
        manager = object->AddComponent<ADManagerImpl>();
        engine::Object::DontDestroyOnLoad(object);
        manager->devicePlugins = std::make_unique<DevicePlugins>();
    }
    _instance = engine::Handle<ADManager>(manager);
    return manager;
}

void ADManagerImpl::Awake() { IADManagerServices::Set(this); }

void ADManagerImpl::OnDestroy()
{
    // Another manager may have registered itself since, and its entry must stay.
    if (&IADManagerServices::Get() == this)
        IADManagerServices::Set(nullptr);
    // Placements are shut down while the platform settings still exist, then destroyed; the
    // settings go last. UnInit keeps the same order.
    for (auto& groupSet : _mAdGroupSets)
        groupSet->UnInit();
    _mAdGroupSets.clear();
    _mAdPlatformSettingMngr.OnUnInit(*this);
    // The run is over; a later engine starts the SDK afresh.
    _clientAdAnalyze.reset();
    _isSendSimpleAnalyze = true;
    _isConfigOnline = false;
}

bool ADManagerImpl::Init(const std::string& app, const std::string& appVersion, const std::string& country,
    const std::string& platform, const std::string& defaultConfigName, const std::string& /*abTestGroup*/,
    const std::string& mediaSource, std::shared_ptr<IAdAnalyze> adAnalyze,
    std::shared_ptr<IADLoadConfig> loadConfigListener, bool isRelease, bool isFromResource, bool isInitLocalPriority,
    bool /*isUseNewConfigRightNow*/)
{
    ADSDKSetting::SetReleaseMode(isRelease);
    if (!isRelease)
        ADSDK_Android_Helper::EnableAndroidLog();
    _localConfigPath = LocalConfigPath(isRelease ? "/config_release_" : "/config_debug_");
    _country = country.empty() ? GetSimCountry() : country;
    ADSDKLog::Log("_country = " + _country);

    // The sink has to be in place before user_info is sent, because SendAnalyzeEvent drops events
    // without one.
    _clientAdAnalyze = std::move(adAnalyze);
    _isRelease = isRelease;
    _defaultConfigName = defaultConfigName;
    _loadConfigListener = std::move(loadConfigListener);
    if (!mediaSource.empty())
        SetMediaSource(mediaSource);
    _isFromResource = isFromResource;
    _isInitLocalPriority = isInitLocalPriority;
    // The two modes exclude each other: local priority uses a local text now and leaves the
    // download for a later load; otherwise the download is put to use at once and the local text
    // is the fallback.
    _isUseNewConfigRightNow = !isInitLocalPriority;

    // Must run before user_info, whose user_live_days comes from the install time stored here.
    UpdateUserLifestyle();
    SendAnalyzeEvent("user_info",
        { { "user_nation", _country }, { "user_live_days", std::to_string(GetHasInstallDays()) },
            { "user_channel", GetMediaSource() },
            { "user_sys_version", ADSDK_Android_Helper::GetPhoneVersion().value_or("-1") } });

    ADSDKLog::Log(std::string("InitLocalPriority = ") + TrueFalse(_isInitLocalPriority));
    ADSDKLog::Log(std::string("UseNewConfigRightNow = ") + TrueFalse(_isUseNewConfigRightNow));
    if (_isInitLocalPriority)
        LoadDefaultConfig(_defaultConfigName, _isFromResource);
    LoadServerConfig(app, appVersion, _country, platform);
    return true;
}

std::string ADManagerImpl::LocalConfigPath(const std::string& prefix)
{
    // The app version in the file name keeps an updated app from picking up the cache of an older
    // one. Version 1.4.2 with "/config_release_" gives "/config_release_1_4_2" below the data
    // path.
    auto version = engine::Application::GetVersion();
    std::replace(version.begin(), version.end(), '.', '_');
    return engine::Application::GetPersistentDataPath().string() + prefix + version;
}

void ADManagerImpl::UpdateUserLifestyle()
{
    if (engine::PlayerPrefs::HasKey(KEY_USER_INSTALL_TIME)) {
        ADSDKLog::Log("Has Set Install Time, Not ReSet");
        return;
    }
    // A stored configuration version without an install time marks an install older than this
    // bookkeeping. Its age is unknown, so -1 is stored, and the key's presence keeps later runs
    // from setting a time.
    if (engine::PlayerPrefs::HasKey(ADVersionSetting::AD_CONFIG_VERSION)) {
        ADSDKLog::Log("Old User, Not Set Install Time");
        engine::PlayerPrefs::SetInt(KEY_USER_INSTALL_TIME, -1);
        return;
    }
    auto now = static_cast<int>(NowSeconds());
    engine::PlayerPrefs::SetInt(KEY_USER_INSTALL_TIME, now);
    ADSDKLog::Log(std::string(KEY_USER_INSTALL_TIME) + ":" + std::to_string(now));
}

int ADManagerImpl::GetHasInstallDays()
{
    int installed = engine::PlayerPrefs::GetInt(KEY_USER_INSTALL_TIME, -1);
    if (installed == -1)
        return -1;
    // Counts 24-hour spans from the install moment, not calendar days: 86399 seconds after it
    // gives 0 + 1 = 1, 86400 gives 2, and 200000 gives 3.
    return static_cast<int>((NowSeconds() - installed) / 86400 + 1);
}

std::string ADManagerImpl::GetMediaSource() { return engine::PlayerPrefs::GetString(kMediaSourceKey, "unknown"); }

void ADManagerImpl::SetMediaSource(const std::string& mediaSource)
{
    engine::PlayerPrefs::SetString(kMediaSourceKey, mediaSource);
}

std::string ADManagerImpl::GetSimCountry() { return ADSDK_Android_Helper::GetSimCountry(); }

// Configuration sources --------------------------------------------------------------------

void ADManagerImpl::LoadDefaultConfig(const std::string& name, bool isFromResource)
{
    ADSDKLog::Log("Load Default Config");
    UnInit();
    // The local copy keeps the listener alive through its own callbacks, even if one of them calls
    // Init with a different listener.
    auto listener = _loadConfigListener;
    if (listener)
        listener->OnBeginLoadLocalConfig();

    std::optional<std::string> cached;
    if (!StatusInfo::Instance().DisableLocalAdConfig)
        cached = EzFile::LoadText(_localConfigPath, false);
    // A non-empty cache ends the load here, whatever InitFromConfigString returns; the packaged
    // default is for a missing, empty or disabled cache.
    if (cached && !cached->empty()) {
        ADSDKLog::Log("GameConfig Local: " + WithoutBlanks(*cached));
        bool ok = InitFromConfigString(*cached, _clientAdAnalyze);
        if (!listener)
            return;
        if (ok) {
            listener->OnLoadLocalConfigSuccess(*cached);
            listener->OnLoadLocalConfigFinish();
        } else {
            listener->OnLoadLocalConfigFailed();
        }
        return;
    }

    if (listener) {
        listener->OnLoadLocalConfigFailed();
        listener->OnBeginLoadDefaultConfig();
    }
    auto text = isFromResource ? GetFromResource(name) : GetFromAssets(name);
    // The packaged text starts from version 0; if it has a configVersion, InitFromJObject stores
    // that one afterwards.
    ADVersionSetting::SetVersion(0);
    if (!text || text->empty()) {
        if (listener)
            listener->OnLoadDefaultConfigFailed();
        return;
    }
    ADSDKLog::Log("GameConfig Default:" + WithoutBlanks(*text));
    bool ok = InitFromConfigString(*text, _clientAdAnalyze);
    if (!listener)
        return;
    if (ok) {
        listener->OnLoadDefaultConfigSuccess(*text);
        listener->OnLoadDefaultConfigFinish();
    } else {
        listener->OnLoadDefaultConfigFailed();
    }
}

std::optional<std::string> ADManagerImpl::GetFromResource(const std::string& name)
{
    // The name is cut at its first dot: "ads.v2.json" loads "ads". A name without a dot stays
    // whole, as find then returns npos.
    auto asset = engine::Resources::Load<engine::TextAsset>(name.substr(0, name.find('.')));
    ADSDKLog::Log("getFromResource:" + (asset ? asset->GetText() : std::string("Failure")));
    if (!asset)
        return std::nullopt;
    return asset->GetText();
}

std::optional<std::string> ADManagerImpl::GetFromAssets(const std::string& name)
{
    auto text = ADSDK_Android_Helper::GetFromAssets_Android(name);
    bool found = text && !text->empty();
    ADSDKLog::Log(found ? "getFromAssets_Android return OK!" : "getFromAssets_Android return FALSE!");
    return text;
}

std::optional<std::string> ADManagerImpl::GetSampleConfigFromStreamAssest(const std::string& fileName)
{
    return GetFromAssets(fileName);
}

bool ADManagerImpl::InitFromConfigString(const std::string& strConfig, std::shared_ptr<IAdAnalyze> adAnalyze)
{
    // Covers a call made without Init; the file name then has no release or debug mark. A path
    // that Init has set is kept.
    if (_localConfigPath.empty())
        _localConfigPath = LocalConfigPath("/config_");
    auto root = ParseConfigText(strConfig);
    if (!root)
        return false;
    _clientAdAnalyze = std::move(adAnalyze);
    // FindTarget returns a reference into root, which lives until this call is over. The sink was
    // replaced after the parse, so a broken text leaves the previous one working.
    return InitFromJObject(FindTarget(*root, true));
}

const ordered_json& ADManagerImpl::FindTarget(const ordered_json& node, bool tryData)
{
    // {"data": {"ads_config": X}} gives X, {"data": Y} without that key gives Y, and a plain
    // configuration gives itself. The recursion goes one level down, so a "data" inside "data" is
    // not entered.
    if (auto* config = Member(node, "ads_config"))
        return *config;
    if (auto* data = Member(node, "data"); tryData && data)
        return FindTarget(*data, false);
    return node;
}

bool ADManagerImpl::InitFromJObject(const ordered_json& config)
{
    if (auto* networks = Member(config, "platformCfg"); networks && networks->is_array()) {
        for (const auto& network : *networks) {
            auto platform = ADConfigUtils::GetADPlatformFormString(JsonUtils::getString(network, "platform", ""));
            if (platform == ADPlatform::Other || platform == ADPlatform::None)
                continue;
            if (auto* setting = GetPlatformSetting(platform, true))
                setting->ParseFromJson(network);
        }
    }

    // The placement list is chosen in three steps: the name ABVersion gives, if the test is
    // enabled and its version check passes; then the name ParseFromJObject picks from this
    // configuration; then "placements". A name that the configuration lacks leaves list null and
    // so falls to the next step.
    const ordered_json* list = nullptr;
    if (ABVersion::IsEnable(config) && ABVersion::CheckVersion(config)) {
        auto name = ABVersion::GetABVersionPlacementName("");
        if (!name.empty()) {
            ADSDKLog::Log("[abTest]placement name = " + name);
            list = Member(config, name.c_str());
        }
        if (!list)
            ADSDKLog::Log("[abTest]无效的placement name, 重置abTest");
    }
    if (!list) {
        auto pick = ABVersion::ParseFromJObject(config);
        if (!pick.empty()) {
            ADSDKLog::Log("[abTest]reset placement name = " + pick);
            list = Member(config, pick.c_str());
        }
    }
    if (!list)
        list = Member(config, "placements");

    // One usable placement is enough for success; disabled or incomplete ones come back null and
    // are passed over. A list that is not an array counts as no placements.
    bool any = false;
    if (list && list->is_array()) {
        for (const auto& placement : *list) {
            if (auto groupSet = ADGroupSet::ParseFromJsonObject(placement)) {
                AddADGroupSet(std::move(groupSet));
                any = true;
            }
        }
    }

    // Sampling, version and name are settled before adsdk_init, since that event reports the
    // sampling result and SendEvent adds the stored name and version. These steps run even if no
    // placement was usable.
    InitSampleSize(config);
    if (Member(config, "configVersion"))
        ADVersionSetting::SetVersion(JsonUtils::getInt(config, "configVersion", 0));
    if (Member(config, "configName") && _clientAdAnalyze) {
        auto configName = JsonUtils::getString(config, "configName", "");
        ABVersion::SaveConfigName(configName);
        _clientAdAnalyze->SetUserProperty("configName", configName);
    }
    if (!any)
        return false;
    SendEvent("adsdk_init",
        { { "sdk_version", ADSDKSetting::GetSDKVersion() }, { "sampled", _isSendSimpleAnalyze ? "yes" : "no" },
            { "config_online", _isConfigOnline ? "yes" : "no" },
            { "LoadStrategy", _isInitLocalPriority ? "load_first" : "remote_first" } });
    return true;
}

void ADManagerImpl::InitSampleSize(const ordered_json& config)
{
    bool sampled = true;
    std::string description = "no sample_size, just send";
    if (Member(config, "sample_size")) {
        int size = JsonUtils::getInt(config, "sample_size", 0);
        engine::PlayerPrefs::SetInt(kSampleSizeKey, size);
        int mine = ADRandom::Range(0, 9999);
        engine::PlayerPrefs::SetInt(kMySampleNumberKey, mine);
        // The draw lies between 0 and 9999, so the size is a share of ten thousand: 2500 takes the
        // draws 0 to 2499, 0 takes nobody, and 10000 or more takes everybody. The draw is repeated
        // at the next load, so a user can change sides.
        sampled = mine < size;
        description = std::string(sampled ? "被抽样用户，发送采样统计事件，我的 / 采样："
                                          : "不是被抽样用户，不发送采样统计事件，我的 / 采样：")
            + std::to_string(mine) + " / " + std::to_string(size);
    }
    ADSDKLog::Log(description);
    _isSendSimpleAnalyze = sampled;
    if (_loadConfigListener)
        _loadConfigListener->OnInitSendEventSimpleSize(sampled, description);
}

// The server --------------------------------------------------------------------------------

void ADManagerImpl::LoadServerConfig(
    const std::string& app, const std::string& appVersion, const std::string& country, const std::string& platform)
{
    ADSDKLog::Log("Start Request Server Config");
    engine::StartRoutine(this, DownloadServerConfig(app, appVersion, country, platform));
}

// The strings are taken by value because the routine goes on after LoadServerConfig has returned;
// references to its arguments could dangle after co_await.
engine::Routine ADManagerImpl::DownloadServerConfig(
    std::string app, std::string appVersion, std::string country, std::string platform)
{
    const auto& settings = Base::AppSetting::AppSetting::instance();
    std::string url = _isRelease ? settings.urlIdConfig : settings.urlIdConfigDebug;
    if (_loadConfigListener)
        _loadConfigListener->OnBeginLoadServerConfig(url);
    auto request = engine::WebRequest::Get(url);
    ADSDKLog::Log("Set Time Out: " + std::to_string(kServerTimeoutSeconds) + "s");
    request->SetTimeout(kServerTimeoutSeconds);
    request->SetRequestHeader("app", app);
    request->SetRequestHeader("version", appVersion);
    request->SetRequestHeader("country", country);
    request->SetRequestHeader("versionNum", "0");
    request->SetRequestHeader("apiVersion", "1");
    request->SetRequestHeader("platform", platform);
    co_await request->SendWebRequest();

    if (request->IsNetworkError() || request->IsHttpError()) {
        ADSDKLog::Log(std::string("isNetworkError=") + TrueFalse(request->IsNetworkError())
            + ", isHttpError=" + TrueFalse(request->IsHttpError()));
        ADSDKLog::Log("请求" + url + "失败");
        ADSDKLog::Log(request->GetError());
        OnGetOnlineData(false, "");
        // A timeout shows either as this error text or as HTTP status 408; other failures, a 404
        // for instance, are reported as NetworkError.
        std::string reason = request->GetError() == "Request timeout" || request->GetResponseCode() == 408
            ? "timeout"
            : "NetworkError";
        ADSDKLog::Log(reason);
        SendUpdateStatus("fail", reason);
        co_return;
    }
    ADSDKLog::Log("请求" + url + "成功!");
    auto text = Decrypt(request->GetText());
    // A text that could not be decrypted takes the same failure path as a failed request, but
    // without a config_update_status event.
    OnGetOnlineData(!text.empty(), text);
}

std::string ADManagerImpl::Decrypt(const std::string& body)
{
    if (body.empty())
        return {};
    auto envelope = nlohmann::json::parse(body, nullptr, false);
    if (envelope.is_discarded() || !envelope.is_object())
        return {};
    // One non-string member rejects the whole envelope, even beside a good "data": {"data": "...",
    // "code": 1} gives an empty text.
    for (const auto& [key, value] : envelope.items())
        if (!value.is_string())
            return {};
    auto data = envelope.find("data");
    if (data == envelope.end())
        return {};
    const auto& key = Base::AppSetting::AppSetting::instance().decryptAesIdConfig;
    return Base::Util::Crypt::Rijndael128AesCryptUtil::Decrypt(data->get<std::string>(), key, key).value_or("");
}

void ADManagerImpl::OnGetOnlineData(bool ok, const std::string& text)
{
    auto listener = _loadConfigListener;
    if (!ok) {
        ADSDKLog::Log("LoadOnlineConfig Failure");
        if (listener)
            listener->OnLoadServerConfigFailed();
        // With local priority Init has already tried a local text, so the fallback is for the
        // other mode. The same test guards the fallbacks further down.
        if (!_isInitLocalPriority)
            LoadDefaultConfig(_defaultConfigName, _isFromResource);
        return;
    }
    ADSDKLog::Log("GameConfig: Server Json Not Null");
    auto root = ParseConfigText(text);
    if (!root) {
        if (listener) {
            listener->OnLoadServerConfigFailed();
            listener->OnLoadServerConfigFinish();
        }
        if (!_isInitLocalPriority)
            LoadDefaultConfig(_defaultConfigName, _isFromResource);
        return;
    }
    ADSDKLog::Log("GameConfig: Server Json To String: " + std::string(WithoutPadding(text)));

    // The status may come as a number or as text, so 1 and "1" both work. A missing or otherwise
    // typed one stays 0 and is rejected below.
    int status = 0;
    if (auto* value = Member(*root, "status"); value && value->is_number_integer())
        status = value->get<int>();
    else if (value && value->is_string())
        status = EzVersionComparer::coverStringToInt(value->get<std::string>());
    auto msg = JsonUtils::getString(*root, "msg", "");
    if (status == 400 && msg == "invalid data: no app")
        SendUpdateStatus("fail", "bundle_not_found");
    if (status != 1)
        return CommonServerEnd();

    auto* data = Member(*root, "data");
    // Shared by the two cases in which the server has nothing newer: null data and a known MD5.
    // Capturing by reference is fine because the lambda is not kept beyond this call.
    auto noUpdate = [&] {
        if (listener)
            listener->OnLoadServerConfigFinishWithoutNew();
        SendUpdateStatus("no_update", "");
        if (!_isInitLocalPriority)
            LoadDefaultConfig(_defaultConfigName, _isFromResource);
    };
    if (!data || data->is_null()) {
        ADSDKLog::Log("Server AdConfig Data Is Null, Maybe The Config Version Is Save");
        return noUpdate();
    }
    auto md5 = JsonUtils::getString(*data, "md5", "");
    if (EqualsIgnoringCase(md5, ADVersionSetting::GetConfigMd5()))
        return noUpdate();

    auto* json = Member(*data, "json");
    if (!json || !json->is_object())
        return CommonServerEnd();
    auto appVersion = engine::Application::GetVersion();
    // A negative result means the app is older than the configuration supports, so neither the
    // cache nor the stored version is touched.
    if (EzVersionComparer::VerCompare(appVersion, JsonUtils::getString(*json, "minSupportVersion", "")) < 0)
        return CommonServerEnd();
    ConfigData config { JsonUtils::getInt(*json, "configVersion", 0) };
    if (!VerifyOnlineConfig(config))
        return CommonServerEnd();

    // The cache is written before the MD5 and version are stored: were they stored for a
    // configuration that never reached the file, the same reply would count as old from then
    // on and the configuration would never be used.
    auto jsonText = json->dump();
    // The file gets the inner "json" object without the envelope, so a later FindTarget starts
    // from that object.
    if (!EzFile::SaveText(_localConfigPath, jsonText, false))
        return CommonServerEnd();
    ADVersionSetting::SetConfigMd5(md5);
    ADVersionSetting::SetVersion(config.configVersion);
    ADSDKLog::Log("GameConfig Server Version: " + std::to_string(config.configVersion));
    ADSDKLog::Log("GameConfig Server: " + jsonText);
    ADSDKLog::Log("LoadOnlineConfig Success update local config by server config");
    SendUpdateStatus("success", "");
    // In local-priority mode the placements in use stay as they are; the new configuration waits
    // in the cache for a later LoadDefaultConfig.
    if (!_isUseNewConfigRightNow)
        return;

    ADSDKLog::Log("Use Config Online");
    UnInit();
    // Set before the placements are read, because adsdk_init reports it as config_online.
    _isConfigOnline = true;
    if (InitFromConfigString(text, _clientAdAnalyze)) {
        if (listener) {
            listener->OnLoadServerConfigSuccess(text);
            listener->OnLoadServerConfigFinish();
        }
        return;
    }
    CommonServerEnd();
}

bool ADManagerImpl::VerifyOnlineConfig(const ConfigData& config)
{
    ADSDKLog::Log("in VerifyOnlineConfig");
    // A missing configVersion also arrives here as 0. The refusal is reported as no_update, and
    // the caller then ends through CommonServerEnd.
    if (config.configVersion == 0) {
        SendUpdateStatus("no_update", "");
        ADSDKLog::Log("config version is zero, local and the server is the same");
        return false;
    }
    ADSDKLog::Log("VerifyOnlineConfig is true");
    return true;
}

void ADManagerImpl::CommonServerEnd()
{
    // The fallback is loaded before the listener is told that the server step is over, so any
    // placements it brings are in place for the callbacks.
    if (!_isInitLocalPriority)
        LoadDefaultConfig(_defaultConfigName, _isFromResource);
    auto listener = _loadConfigListener;
    if (listener)
        listener->OnLoadServerConfigFinishWithoutNew();
    ADSDKLog::Log("LoadOnlineConfig Failure");
    if (listener)
        listener->OnLoadServerConfigFinish();
}

// Placements and services -------------------------------------------------------------------

IADGroupSet* ADManagerImpl::GetGroupByID(const std::string& id)
{
    // The manager keeps ownership, and the pointer dies with the next UnInit, which
    // LoadDefaultConfig also calls. Look the placement up again by id after that.
    for (auto& groupSet : _mAdGroupSets)
        if (groupSet->GetID() == id)
            return groupSet.get();
    return nullptr;
}

void ADManagerImpl::RequestAllADGroupSets()
{
    for (auto& groupSet : _mAdGroupSets)
        groupSet->StartRequest();
}

void ADManagerImpl::GetAllADGroupSets(std::vector<std::string>& list)
{
    for (auto& groupSet : _mAdGroupSets)
        list.push_back(groupSet->GetID());
}

void ADManagerImpl::GetAllTaskIDs(ADPlatform platform, std::vector<std::string>& list)
{
    for (auto& groupSet : _mAdGroupSets)
        groupSet->GetAllTaskIDs(platform, list);
}

ADPlatformSetting* ADManagerImpl::GetPlatformSetting(ADPlatform platform, bool bCreateIfNoExist)
{
    return _mAdPlatformSettingMngr.GetPlatformSetting(platform, bCreateIfNoExist);
}

void ADManagerImpl::AddADGroupSet(std::unique_ptr<ADGroupSet> groupSet)
{
    if (groupSet)
        _mAdGroupSets.push_back(std::move(groupSet));
}

void ADManagerImpl::UnInit()
{
    for (auto& groupSet : _mAdGroupSets)
        groupSet->UnInit();
    _mAdGroupSets.clear();
    _mAdPlatformSettingMngr.OnUnInit(*this);
    // Only the SDK's own tick: the dispatcher also carries picture downloads, colouring, the works
    // lists and HTTP replies, whose pending callbacks a configuration reload must not drop.
    Loom::StopTick();
}

bool ADManagerImpl::InitPlatformSetting(ADPlatform platform)
{
    auto* setting = GetPlatformSetting(platform, true);
    // A network for which no setting can be had counts as ready; otherwise the result of its Init
    // decides.
    return !setting || setting->Init(*this);
}

void ADManagerImpl::SendEvent(const std::string& name, const ADEventFields& fields)
{
    auto extended = fields;
    // try_emplace leaves a field alone if the caller has already given it.
    extended.try_emplace("configName", ABVersion::GetConfigName());
    extended.try_emplace("config_version", std::to_string(ADVersionSetting::GetVersion()));
    SendAnalyzeEvent(name, extended);
}

void ADManagerImpl::SendSampleEvent(const std::string& name, const ADEventFields& fields)
{
    // The flag starts as true, so events sent before InitSampleSize has run are not held back.
    if (_isSendSimpleAnalyze)
        SendEvent(name, fields);
}

void ADManagerImpl::SendAnalyzeEvent(const std::string& name, const ADEventFields& fields)
{
    // Without a sink the event is dropped, not queued. Being static, this also serves the free
    // helper above, which has no manager at hand.
    if (_clientAdAnalyze)
        _clientAdAnalyze->SendEvent(name, fields);
}

// UnInit shuts Loom down, so it is brought up again when a placement starts requesting.
void ADManagerImpl::OnADGroupSetStartRequest(ADGroupSet&) { Loom::Initialize(); }

std::string ADManagerImpl::GetMsgFromMsg(ErrorCode code) { return CommonErrorHelper::GetMsgFromMsg(code); }

}

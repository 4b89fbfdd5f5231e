#include "services/HonorManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/resources/TextAsset.h"
#include "foundation/AssetBundleManager.h"
#include "foundation/Const.h"
#include "foundation/EventManager.h"
#include "foundation/Log.h"
#include "services/HomeEvents.h"
#include "services/UserData.h"

#include <algorithm>

namespace Logic::Scripts::V2::Honor::Logic {

using BaseFramework::Log;
using LenientJson::Json;

namespace {
constexpr BaseFramework::LogTag::Named kTag { "HonorManager" };
}

HonorManager::HonorManager(engine::Engine& engine)
    : _engine(engine)
{ }

HonorManager& HonorManager::Instance() { return engine::Engine::Current().GetService<HonorManager>(); }

void HonorManager::ParseData(const std::optional<std::string>& text)
{
    if (!text || text->empty()) {
        Log::E(kTag, "Parse Honor data empty");
        return;
    }
    auto parsed = LenientJson::Parse(*text);
    try {
        if (!parsed || !parsed->is_array())
            throw LenientJson::ReadError("not a list");
        // The honors are read into a local list first, so one malformed entry leaves the current
        // honors untouched rather than half replaced.
        std::vector<HonorBean> beans;
        for (const auto& item : *parsed)
            beans.push_back(HonorBean::FromJsonObject(item));
        InitBeans(beans);
        Log::I(kTag, "Parse Honor data success");
    } catch (const LenientJson::ReadError& error) {
        Log::E(kTag, "Parse Honor data error: {0}", error.what());
    }
}

std::vector<std::shared_ptr<HonorProgress>> HonorManager::ParseProgress(const std::string& text)
{
    std::vector<std::shared_ptr<HonorProgress>> list;
    if (text.empty())
        return list;
    auto parsed = LenientJson::Parse(text);
    if (!parsed || !parsed->is_array()) {
        Log::W(kTag, "stored honor progress is not a list; starting afresh");
        return list;
    }
    try {
        for (const auto& item : *parsed)
            list.push_back(std::make_shared<HonorProgress>(HonorProgress::FromJsonObject(item)));
    } catch (const LenientJson::ReadError& error) {
        Log::W(kTag, "stored honor progress does not read: {0}", error.what());
        // Drops the records read before the bad one, so the result is the full list or an empty
        // one.
        list.clear();
    }
    return list;
}

// Removes the waiting ticks of one key and returns their number: with "login", "all", "login"
// waiting, "login" gives 2 and leaves "all".
int HonorManager::TakePending(const std::string& key)
{
    // Every waiting tick of a key belongs to the first shown honor with that key, as it would
    // have after the load; later honors with the same key find none left.
    auto before = _pendingKeys.size();
    std::erase(_pendingKeys, key);
    return static_cast<int>(before - _pendingKeys.size());
}

// Rebuilds both lists from the definitions and the stored progress. Stored counts win over those
// of the configuration, which serve only as the start of a new record.
void HonorManager::InitBeans(const std::vector<HonorBean>& beans)
{
    _progresses = ParseProgress(UserData::Instance().HonorProgress());
    _totalReachCount = 0;
    _beans.clear();
    bool mustSave = false;
    for (const auto& definition : beans) {
        // A hidden honor gets no bean, but its stored record stays in _progresses and so survives
        // the next save.
        if (!definition.show)
            continue;
        auto bean = std::make_shared<HonorBean>(definition);
        _beans.push_back(bean);
        // The lookup goes by id because several honors may share a key.
        auto progress = FindProgressById(bean->id);
        if (progress) {
            bean->currCount = progress->currCount;
            bean->currLevel = progress->currLevel;
            _totalReachCount += progress->currLevel;
        } else {
            progress = std::make_shared<HonorProgress>();
            progress->id = bean->id;
            progress->key = bean->key;
            progress->currCount = bean->currCount;
            progress->currLevel = bean->currLevel;
            _progresses.push_back(progress);
            mustSave = true;
        }
        // Runs after the merge so that the ticks add to the stored count: 4 stored and 2 waiting
        // give 6 in both bean and record.
        if (int ticks = TakePending(bean->key); ticks > 0) {
            progress->currCount += ticks;
            bean->currCount += ticks;
            mustSave = true;
        }
        if (bean->CanReward())
            CanReward = true;
    }
    // One save after the loop covers new records and applied ticks alike; nothing is written when
    // neither occurred.
    if (mustSave)
        SaveHonorProgresses();
    // Keys that matched no shown honor are dropped here.
    _pendingKeys.clear();
}

void HonorManager::OnHonorTick(const std::vector<std::string>& keys)
{
    if (!Inited) {
        // Kept in order and all of them: a day's "login" must not be lost to a later "all".
        _pendingKeys.insert(_pendingKeys.end(), keys.begin(), keys.end());
        return;
    }
    if (keys.empty())
        return;
    for (const auto& key : keys)
        DoHonorTick(key);
    // Saving once after the loop avoids writing the whole list for each key. The flag stays set
    // here; DataChanged() or SetDataChanged() clears it.
    if (_dataChanged) {
        SaveHonorProgresses();
        CheckCanReward();
    }
}

void HonorManager::OnHonorTick(const std::string& key)
{
    if (Inited && key.empty())
        return;
    // The explicit vector selects the list overload; passing the bare key would call this method
    // again.
    OnHonorTick(std::vector<std::string> { key });
}

// Counts one tick for the first honor with this key. It neither saves nor updates CanReward;
// OnHonorTick does both after its loop.
void HonorManager::DoHonorTick(const std::string& key)
{
    if (key.empty())
        return;
    auto bean = FindHonorBean(key);
    if (!bean)
        return;
    // Both objects are looked up before either is changed, so the two counts cannot drift apart
    // when one is absent.
    auto progress = FindProgressById(bean->id);
    if (!progress)
        return;
    ++progress->currCount;
    ++bean->currCount;
    Log::D(kTag, "HonorInfo DoHonorTick: {0}", key);
    _dataChanged = true;
}

// Can only turn CanReward on. A caller that may have used up the last reward has to clear it
// first, as Reward does.
void HonorManager::CheckCanReward()
{
    if (CanReward)
        return;
    CanReward = std::any_of(_beans.begin(), _beans.end(), [](const auto& bean) { return bean->CanReward(); });
}

// Expects a bean whose level HonorBean::Reward has already raised by one, which is why the reach
// count grows by exactly one. The bean's values go into the record only; CheckCanReward reads
// _beans, so it sees the new level if the bean passed in is the one held there.
void HonorManager::Reward(const HonorBean& honorBean)
{
    auto progress = FindProgressById(honorBean.id);
    if (!progress)
        return;
    progress->currLevel = honorBean.currLevel;
    progress->currCount = honorBean.currCount;
    SaveHonorProgresses();
    CanReward = false;
    ++_totalReachCount;
    CheckCanReward();
}

// A replacement list is copied as shared pointers, so the caller and the manager then hold the
// same records.
void HonorManager::SaveHonorProgresses(const std::vector<std::shared_ptr<HonorProgress>>* list)
{
    if (list)
        _progresses = *list;
    Json array = Json::array();
    for (const auto& progress : _progresses)
        array.push_back(progress->ToJsonObject());
    UserData::Instance().SetHonorProgress(array.dump());
}

std::shared_ptr<HonorProgress> HonorManager::FindProgressBean(const std::string& key) const
{
    auto found = std::find_if(_progresses.begin(), _progresses.end(), [&](const auto& p) { return p->key == key; });
    return found == _progresses.end() ? nullptr : *found;
}

// Returns the first match in configuration order, or null; a second shown honor with the same key
// is never reached through it.
std::shared_ptr<HonorBean> HonorManager::FindHonorBean(const std::string& key) const
{
    auto found = std::find_if(_beans.begin(), _beans.end(), [&](const auto& b) { return b->key == key; });
    return found == _beans.end() ? nullptr : *found;
}

std::shared_ptr<HonorProgress> HonorManager::FindProgressById(const std::string& id) const
{
    auto found = std::find_if(_progresses.begin(), _progresses.end(), [&](const auto& p) { return p->id == id; });
    return found == _progresses.end() ? nullptr : *found;
}

bool HonorManager::DataChanged()
{
    bool changed = _dataChanged;
    _dataChanged = false;
    return changed;
}

void HonorManager::LoadHonorConfig(std::function<void()> finish)
{
    float started = _engine.GetRealtimeSinceStartup();
    // The configuration is copied into the honors, so the bundle is released once read.
    ResFramework::AssetBundleManager::Instance()->LoadAssetAsync<engine::TextAsset>(
        Const::AssetBundle::Path::HONOR_CONFIG, Const::AssetBundle::Name::HONOR_CONFIG, nullptr,
        [self = engine::Handle<HonorManager>(this), started, finish = std::move(finish)](
            std::shared_ptr<engine::TextAsset> asset) {
            if (!self)
                return;
            float now = self->_engine.GetRealtimeSinceStartup();
            Log::I(kTag, "load end at {0}, total use {1}", now, now - started);
            self->ParseData(asset ? std::optional(asset->GetText()) : std::nullopt);
            self->Inited = true;
            if (finish)
                finish();
            // The home does not wait for the configuration; what it showed before it came refreshes.
            if (auto* events = BaseFramework::EventManager::Instance())
                events->DispatchEvent(::Logic::Scripts::Home::Event::HonorDataLoadedEvent {});
        },
        true, true);
}

}

/*
 * Turns analytics events into encrypted form fields and posts them from a queue. Enqueue merges
 * the event's values with cached defaults, encrypts the JSON and passes it to Push, which queues
 * it and starts DoTrack if nothing is running. DoTrack sends the head and calls itself from the
 * reply until the queue is empty. _working marks a running chain: it is set before DoTrack is
 * called and cleared when the chain stops, which keeps two sends from overlapping. In debug mode
 * events are encrypted but dropped instead of queued.
 */
#include "services/EventTrackManager.h"

#include "engine/core/Application.h"
#include "foundation/AppSetting.h"
#include "foundation/LocalUtil.h"
#include "foundation/Log.h"
#include "foundation/Rijndael128AesCryptUtil.h"
#include "services/APIManager.h"
#include "services/LenientJson.h"
#include "services/PlayerDataManager.h"

#include <algorithm>

namespace QAnalyze {

using BaseFramework::Log;
using Logic::Base::EventContent;

namespace {

constexpr BaseFramework::LogTag::Named kTag { "QuellAnalytics" };

bool Contains(const EventContent& map, const std::string& key)
{
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.first == key; });
}

std::string MapToJson(const EventContent& map)
{
    LenientJson::Json object = LenientJson::Json::object();
    // A repeated key is overwritten, so the last entry in the list wins.
    for (const auto& [key, value] : map)
        object[key] = value;
    return object.dump();
}

}

EventTrackManager::EventTrackManager(std::string appId, std::string url, std::string secret)
    : _appId(std::move(appId))
    , _url(std::move(url))
    , _secret(std::move(secret))
{
    // Assigned in the body because _defaultHeader is declared before _appId: in the initialiser
    // list it would be built before the app id was set.
    _defaultHeader = GetDefaultRequestHeader();
}

EventContent EventTrackManager::GetDefaultRequestHeader() const
{
    EventContent header { { "appid", _appId } };
    Log::I(kTag, "QuellAnalytics Header:{0}", MapToJson(header));
    return header;
}

EventContent EventTrackManager::BuildDefaults() const
{
    auto& time = PlayerDataManager::timeInfo();
    auto version = engine::Application::GetVersion();
    // The same text as the content client's header.
    auto platform = Logic::Scripts::API::APIManager::PlatformName();
    return {
        { "v", version },
        { "country", BaseFramework::LocalUtil::GetCountry("us") },
        { "use-active-day", std::to_string(time.loginDayCount()) },
        { "duration-active-day", std::to_string(time.installDayCount) },
        { "User-Agent", "Lumen/" + version + " (" + platform + "; " + platform + " " + version + "; Scale/2.00)" },
        { "platform", "Android" },
    };
}

EventContent EventTrackManager::GetRequestParameter(const EventContent& extra)
{
    // Kept for the run from the first event on, as the receiver groups a run's events by them.
    if (!_requestDefaultValue)
        _requestDefaultValue = BuildDefaults();
    // The event's own entries go first and win. If it brings "country" as "de", the default
    // country is skipped and the other defaults are appended.
    EventContent values = extra;
    for (const auto& entry : *_requestDefaultValue)
        if (!Contains(values, entry.first))
            values.push_back(entry);
    return values;
}

// The label serves both as "lb" and as the key of the value. With an empty value no such entry is
// made, and "vl" holds only the defaults and the picture count.
std::optional<std::string> EventTrackManager::EncryptParameter(
    const std::string& eventId, const std::string& label, const std::string& value)
{
    EventContent own;
    if (!value.empty())
        own.emplace_back(label, value);
    return EncryptParameter(eventId, label, own);
}

std::optional<std::string> EventTrackManager::EncryptParameter(
    const std::string& eventId, const std::string& label, const EventContent& map)
{
    auto values = GetRequestParameter(map);
    // Read anew for each event, unlike the cached defaults. Being appended last, it also replaces
    // a "pic" entry the caller may have passed.
    values.emplace_back("pic", std::to_string(PlayerDataManager::userdata().PicCount()));
    LenientJson::Json vl = LenientJson::Json::object();
    for (const auto& [key, item] : values)
        vl[key] = item;
    LenientJson::Json payload = LenientJson::Json::object();
    payload["id"] = eventId;
    payload["lb"] = label;
    payload["vl"] = std::move(vl);
    auto plain = payload.dump(2);
    // Payloads describe the player: only debug builds write them to the log.
    bool debug = Base::AppSetting::AppSetting::instance().debug;
    if (debug)
        Log::D(kTag, "QuellAnalytics before encrypt:{0}", plain);
    auto encrypted = Encrypt(plain);
    if (!encrypted)
        return std::nullopt;
    if (debug) {
        Log::D(kTag, "QuellAnalytics after encrypt:{0}", *encrypted);
        Decrypt(*encrypted); // a diagnostic of the round trip
    }
    return encrypted;
}

std::optional<std::string> EventTrackManager::Encrypt(const std::string& text) const
{
    return Base::Util::Crypt::Rijndael128AesCryptUtil::Encrypt(text, _secret, _secret);
}

std::optional<std::string> EventTrackManager::Decrypt(const std::string& text) const
{
    auto plain = Base::Util::Crypt::Rijndael128AesCryptUtil::Decrypt(text, _secret, _secret);
    if (plain)
        Log::D(kTag, "QuellAnalytics Decrypt: {0}  result:{1}", text, *plain);
    return plain;
}

// The arguments are evaluated first, so the event is encrypted and the drop line built whether or
// not debug mode is on.
void EventTrackManager::Enqueue(const std::string& eventId, const std::string& label, const std::string& value)
{
    Push(EncryptParameter(eventId, label, value), "debug mode , drop " + eventId + " " + label + " = " + value);
}

void EventTrackManager::Enqueue(const std::string& eventId, const std::string& label, const EventContent& map)
{
    Push(EncryptParameter(eventId, label, map), "debug mode , drop " + eventId + " " + label + " = " + MapToJson(map));
}

void EventTrackManager::Push(const std::optional<std::string>& encrypted, const std::string& dropLine)
{
    if (!encrypted)
        return;
    if (Base::AppSetting::AppSetting::instance().debug) {
        // The line is passed as an argument, not as the format, because it can contain the braces
        // of a JSON object.
        Log::D(kTag, "{0}", dropLine);
        return;
    }
    // While a send is running, queueing is enough: the reply handler moves on to this entry by
    // itself.
    _eventQueue.push_back({ _defaultHeader, { { "ap", *encrypted } } });
    if (!_working) {
        _working = true;
        DoTrack();
    }
}

// Resumes a queue that stopped after a failure without waiting for a new event. DoTrack does not
// check _working itself, so callers outside the chain should come through here.
void EventTrackManager::StartTrack()
{
    if (_working)
        return;
    _working = true;
    DoTrack();
}

void EventTrackManager::DoTrack()
{
    if (_eventQueue.empty()) {
        Log::I(kTag, "QuellAnalytics no event to seed. stop.....");
        _working = false;
        return;
    }
    // The head stays queued while in flight, so a failure leaves it first for the next try.
    const auto& head = _eventQueue.front();
    // The reply may arrive after this object is gone, so the callback tests its handle before
    // touching the queue.
    int key
        = _webRequest.Post(_url, head.Header, head.Parameter, [self = engine::Handle(this)](const std::string& error) {
              if (!self)
                  return;
              if (!error.empty()) {
                  Log::W(kTag, "QuellAnalytics send event error forceStop");
                  // Clearing the flag without popping ends the chain, and the next Push or
                  // StartTrack sends the same event again.
                  self->_working = false;
                  return;
              }
              // Removed only after a reply without error; then the next event is sent.
              self->_eventQueue.pop_front();
              self->DoTrack();
          });
    // On -1 the flag is released here, so that a later call can try again instead of finding the
    // queue marked busy.
    if (key == -1)
        _working = false;
}

}

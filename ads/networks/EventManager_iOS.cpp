/*
 * Carries native iOS ad messages to the ad objects that wait for them. Each On... method looks its
 * instance id up through GetAdEvent and raises the matching event; a message for an id without a
 * listener is dropped. The map holds plain pointers it does not own, so a listener must be removed
 * with SetAdListener(id, nullptr) before it is destroyed. Instance ids join the ad unit id and a
 * random part, which lets several ads of one unit be told apart.
 */
#include "ads/networks/EventManager_iOS.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace ADSDK {

void EventManager_iOS::DestroyEventHandle()
{
    ADSDKLog::Log("EventManager_iOS DestroyEventHandle");
    if (auto* receiver = eventInstance.Get()) {
        // Detached before it is destroyed, so the receiver keeps no pointer to this manager, whose
        // destructor also runs this method.
        receiver->SetEventManager(nullptr);
        engine::Object::Destroy(receiver);
    }
    if (auto* object = eventsObj.Get())
        engine::Object::Destroy(object);
    // With the handles cleared, CreateEventHandle no longer returns early and can build a new
    // receiver. The listeners stay registered.
    eventInstance.Reset();
    eventsObj.Reset();
}

void EventManager_iOS::SetAdListener(const std::string& instanceId, PluginAdEvent* listener)
{
    if (listener) {
        if (!eventHandles)
            eventHandles = std::make_unique<std::map<std::string, PluginAdEvent*>>();
        ADSDKLog::Log("EventManager_iOS add lister for " + instanceId);
        (*eventHandles)[instanceId] = listener;
    } else if (eventHandles) {
        ADSDKLog::Log("EventManager_iOS remove lister for " + instanceId);
        // Erasing an id that is not in the map does nothing, so removing twice is harmless.
        eventHandles->erase(instanceId);
    }
}

PluginAdEvent* EventManager_iOS::GetAdEvent(const std::string& instanceId)
{
    ADSDKLog::Log("GetAdEvent");
    if (!eventHandles)
        return nullptr;
    ADSDKLog::Log("GetAdEvent success");
    auto found = eventHandles->find(instanceId);
    // A find, not operator[], which would add a null entry for each unknown id.
    return found == eventHandles->end() ? nullptr : found->second;
}

void EventManager_iOS::OnAdLoad(const std::string& instanceId)
{
    ADSDKLog::Log("OnAdLoad");
    if (auto* ad = GetAdEvent(instanceId))
        ad->onAdLoaded.Raise();
}

void EventManager_iOS::OnAdLoadFailed(const std::string& instanceId, const std::string& error, int errorCode)
{
    if (auto* ad = GetAdEvent(instanceId))
        ad->EventOnAdFailedToLoad(error, errorCode);
}

void EventManager_iOS::OnAdClosed(const std::string& instanceId)
{
    if (auto* ad = GetAdEvent(instanceId))
        ad->onAdClosed.Raise();
}

void EventManager_iOS::OnAdClicked(const std::string& instanceId)
{
    if (auto* ad = GetAdEvent(instanceId))
        ad->onAdClick.Raise();
}

void EventManager_iOS::OnAdShow(const std::string& instanceId)
{
    if (auto* ad = GetAdEvent(instanceId))
        ad->onAdShow.Raise();
}

void EventManager_iOS::OnAdReward(const std::string& instanceId)
{
    // The cast gives null both for an unknown id and for an ad that is not a rewarded one, so
    // either way no reward is raised.
    if (auto* ad = dynamic_cast<PluginRewardAdEvent*>(GetAdEvent(instanceId)))
        ad->onAdReward.Raise();
}

void EventManager_iOS::OnAdClickedDislike(const std::string& instanceId)
{
    if (auto* ad = GetAdEvent(instanceId))
        ad->onAdClickDislike.Raise();
}

std::string EventManager_iOS::GetAdUnitIdFromInstanceId(const std::string& instanceId)
{
    const auto at = instanceId.find("--");
    // "abc--12" gives "abc". With no separator the result is empty, not the whole id.
    return at == std::string::npos ? std::string() : instanceId.substr(0, at);
}

// GetAdUnitIdFromInstanceId gives the unit id back if it contains no "--" and does not end in a
// hyphen, as the search stops at the first "--".
std::string EventManager_iOS::CreateInstanceIdFromAdUnitId(const std::string& adUnitId)
{
    // A random (version 4) GUID in its 32-digit form.
    thread_local std::mt19937_64 generator { std::random_device {}() };
    uint64_t high = generator();
    uint64_t low = generator();
    // Puts the version, 4, in the 13th hex digit: a high half ending in f123 then ends in 4123.
    high = (high & ~uint64_t { 0xF000 }) | 0x4000;
    // Sets the top two bits to binary 10, the GUID variant, so the 17th digit is 8, 9, a or b: an
    // f there becomes b.
    low = (low & ~(uint64_t { 0xC } << 60)) | (uint64_t { 0x8 } << 60);
    // Room for 32 digits and the terminating zero; the zero padding in the format keeps the length
    // fixed.
    char digits[33];
    std::snprintf(digits, sizeof digits, "%016llx%016llx", static_cast<unsigned long long>(high),
        static_cast<unsigned long long>(low));
    return adUnitId + "--" + digits;
}

}

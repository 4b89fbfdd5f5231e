/*
 * Turns the native side's text messages into calls on the event manager. Awake names the scene
 * object so that messages sent by name can reach it; onEventReceived then splits off the instance
 * id, and onEvent matches the rest against the known event names. The manager must be set with
 * SetEventManager before events arrive, since without one they are logged and dropped.
 */
#include "ads/networks/IOSEventCallback.h"

#include "ads/core/ADSDKLog.h"
#include "ads/networks/EventManager_iOS.h"
#include "engine/core/GameObject.h"

#include <charconv>
#include <vector>

namespace ADSDK {

namespace {

// Empty pieces are kept, so positions stay fixed: "a--b" gives "a", "", "b". The result has at
// least one piece, even for empty text.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// A whole number with optional blanks around it and an optional sign; 0 for anything else.
int ParseCode(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return 0;
    const auto last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over first.
    if (*begin == '+')
        ++begin;
    int value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // The number must fill the whole trimmed range: " +12 " gives 12, while "12a" stops early and
    // gives 0, as does a value too large for int.
    return error == std::errc() && stop == end ? value : 0;
}

}

void IOSEventCallback::Awake()
{
    const std::string name = GetName();
    GetGameObject()->SetName(name);
    ADSDKLog::Log("IOSEventCallback: " + name + " Awake!");
    // Keeps the receiver alive across scene changes, so later native messages still find it.
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

void IOSEventCallback::onEventReceived(const std::string& finalMsg)
{
    const auto colon = finalMsg.find(':');
    // Both a missing colon and nothing after it are rejected, so onEvent never gets an empty
    // message from here.
    if (colon == std::string::npos || colon + 1 == finalMsg.size()) {
        ADSDKLog::Log("recevie unexcept msg : " + finalMsg);
        return;
    }
    const std::string instanceId = finalMsg.substr(0, colon);
    // Only the first colon separates, so "u1:OnAdLoadFailed-3-a:b" gives the id "u1" and keeps
    // "a:b" whole in the message.
    const std::string message = finalMsg.substr(colon + 1);
    ADSDKLog::Log("onEventReceived: " + message + ", instanceId = " + instanceId
        + ", adUnitId = " + EventManager_iOS::GetAdUnitIdFromInstanceId(instanceId));
    onEvent(instanceId, message);
}

void IOSEventCallback::onEvent(const std::string& instanceId, const std::string& message)
{
    ADSDKLog::Log("onEvent");
    if (!eventManager_iOS)
        return;
    auto& manager = *eventManager_iOS;
    // This must be an exact match: "OnAdLoad" is also the start of "OnAdLoadFailed", so a
    // substring test here would report failures as loads. A message that fits no branch is
    // ignored.
    if (message == Event_OnAdLoad) {
        ADSDKLog::Log("Event_OnAdLoad");
        manager.OnAdLoad(instanceId);
    } else if (message.find(Event_OnAdLoadFailed) != std::string::npos) {
        // "OnAdLoadFailed-<code>-<text>"; a text with a "-" of its own is cut there.
        const auto pieces = Split(message, '-');
        // "OnAdLoadFailed-3-No fill" gives the text "No fill" and code 3; "OnAdLoadFailed-3" gives
        // an empty text and code 3; the bare name gives an empty text and 0.
        const std::string error = pieces.size() >= 3 ? pieces[2] : "";
        const int errorCode = pieces.size() >= 2 ? ParseCode(pieces[1]) : 0;
        manager.OnAdLoadFailed(instanceId, error, errorCode);
    } else if (message == Event_OnAdClosed) {
        manager.OnAdClosed(instanceId);
    } else if (message == Event_OnAdClicked) {
        manager.OnAdClicked(instanceId);
    } else if (message == Event_OnAdShow) {
        manager.OnAdShow(instanceId);
    } else if (message == Event_OnAdReward) {
        manager.OnAdReward(instanceId);
    } else if (message == Event_OnAdClickDislike) {
        manager.OnAdClickedDislike(instanceId);
    }
}

}

#pragma once
#include "engine/core/Handle.h"
#include "services/Analyze.h"
#include "services/QAnalyzeWebRequest.h"

#include <deque>
#include <optional>
#include <string>

namespace QAnalyze {

struct EventData {
    Logic::Base::EventContent Header;
    Logic::Base::EventContent Parameter;
};

// Turns each event into one encrypted form field and sends the queue strictly one request at a
// time, oldest first. A failed send keeps its event at the head and stops until the next event.
class EventTrackManager {
public:
    EventTrackManager(std::string appId, std::string url, std::string secret);

    void Enqueue(const std::string& eventId, const std::string& label, const std::string& value);
    void Enqueue(const std::string& eventId, const std::string& label, const Logic::Base::EventContent& map);
    // The Base64 "ap" field of one event; nullopt when it cannot be encrypted.
    std::optional<std::string> EncryptParameter(
        const std::string& eventId, const std::string& label, const std::string& value);
    std::optional<std::string> EncryptParameter(
        const std::string& eventId, const std::string& label, const Logic::Base::EventContent& map);
    // The defaults, with `extra` entries in front; built once per run.
    Logic::Base::EventContent GetRequestParameter(const Logic::Base::EventContent& extra);
    Logic::Base::EventContent GetDefaultRequestHeader() const;
    std::optional<std::string> Encrypt(const std::string& text) const;
    std::optional<std::string> Decrypt(const std::string& text) const;
    void DoTrack();
    void StartTrack();

    size_t QueuedCount() const { return _eventQueue.size(); }
    engine::AliveToken& GetAliveToken() { return _aliveToken; }

    // The secret is both key and IV of the cipher: exactly 16 bytes.
    static bool IsUsableSecret(const std::string& secret) { return secret.size() == 16; }

private:
    void Push(const std::optional<std::string>& encrypted, const std::string& dropLine);
    Logic::Base::EventContent BuildDefaults() const;

    WebRequest _webRequest;
    std::deque<EventData> _eventQueue;
    Logic::Base::EventContent _defaultHeader;
    std::optional<Logic::Base::EventContent> _requestDefaultValue;
    std::string _appId;
    std::string _url;
    std::string _secret;
    bool _working = false;
    engine::AliveToken _aliveToken;
};

}

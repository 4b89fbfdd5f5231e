#pragma once
#include "engine/core/Forward.h"
#include "services/Analyze.h"
#include "services/EventTrackManager.h"

#include <memory>
#include <string>

namespace QAnalyze {

// The entry to the event tracker. Start-up gives it the endpoint, app id and secret; events
// before that, or without a usable secret, are dropped.
class QuellAnalytics {
public:
    explicit QuellAnalytics(engine::Engine& engine);
    static QuellAnalytics& Instance();

    void Init(const std::string& url, const std::string& appId, const std::string& secret);
    void TrackEvent(const std::string& eventId, const std::string& label, const std::string& value);
    void TrackEvent(const std::string& eventId, const std::string& label, const Logic::Base::EventContent& map);

private:
    std::string _appId;
    std::unique_ptr<EventTrackManager> _eventTrackManager;
};

}

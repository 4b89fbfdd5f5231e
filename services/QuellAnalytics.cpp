#include "services/QuellAnalytics.h"

#include "engine/core/Engine.h"
#include "foundation/Log.h"

namespace QAnalyze {

using BaseFramework::Log;

QuellAnalytics::QuellAnalytics(engine::Engine&) { }

QuellAnalytics& QuellAnalytics::Instance() { return engine::Engine::Current().GetService<QuellAnalytics>(); }

void QuellAnalytics::Init(const std::string& url, const std::string& appId, const std::string& secret)
{
    _appId = appId;
    // Checked here, once: a secret the cipher cannot take would otherwise fail every event of the
    // run, the first of them inside the start-up login update.
    if (!EventTrackManager::IsUsableSecret(secret)) {
        Log::E(BaseFramework::LogTag::Named { "QuellAnalytics" },
            "event tracker disabled: its secret must be 16 characters ({0} given)", secret.size());
        _eventTrackManager.reset();
        return;
    }
    _eventTrackManager = std::make_unique<EventTrackManager>(appId, url, secret);
}

void QuellAnalytics::TrackEvent(const std::string& eventId, const std::string& label, const std::string& value)
{
    if (_eventTrackManager)
        _eventTrackManager->Enqueue(eventId, label, value);
}

void QuellAnalytics::TrackEvent(
    const std::string& eventId, const std::string& label, const Logic::Base::EventContent& map)
{
    if (_eventTrackManager)
        _eventTrackManager->Enqueue(eventId, label, map);
}

}

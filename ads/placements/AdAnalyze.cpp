/*
 * Passes the ad SDK's events and user properties on to Analyze, dropping calls that have nothing
 * to report before they get there.
 */
#include "ads/placements/AdAnalyze.h"

#include "services/Analyze.h"

using Logic::Base::Analyze;

void AdAnalyze::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& eventContent)
{
    if (eventName.empty() || eventContent.empty())
        return;
    Analyze::TrackEvent(eventName, Logic::Base::EventContent(eventContent.begin(), eventContent.end()), false);
}

void AdAnalyze::SetUserProperty(const std::string& propertyName, const std::string& propertyValue)
{
    // Only an empty name stops the call: an empty value still sets the property and sends its
    // event.
    if (propertyName.empty())
        return;
    Analyze::SetUserProperty(propertyName, propertyValue);
    Analyze::TrackEvent(propertyName, propertyValue, "");
}

void AdAnalyze::TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& eventContent)
{
    SendEvent(eventName, eventContent);
}

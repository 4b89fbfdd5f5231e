/*
 * Turns a placement's ad events into analytics records built from templates. Templates are stored
 * by event type through the two Add methods; OnEvent looks up the type, fills the placeholders for
 * the given task and sends one record per template. An event type with no template sends nothing.
 */
#include "ads/placements/ADPlacementLogProcessor.h"

#include "ads/placements/GameAdManager.h"
#include "services/Analyze.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // itself is not expanded again and the loop ends. The searched text must not be empty, since
    // that would match everywhere.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}

ADPlacementLogProcessor::ADPlacementLogProcessor(std::string placementId, std::string adType, std::string category)
    : mAdPlacementId(std::move(placementId))
    , mAdType(std::move(adType))
    , mCategory(std::move(category))
{ }

void ADPlacementLogProcessor::AddDefaultLogEvent()
{
    // A repeated call would add a second template and send each show twice.
    if (hasAddDefaultLog)
        return;
    hasAddDefaultLog = true;
    // For placement "shop", type "reward", platform "P" and task "ab12345", with no category set,
    // this sends "shop_ad_reward", "show", "P_2345".
    logEvents[ADLogEventType::OnAdShow].push_back({ mCategory.empty() ? "%p_ad_%t" : mCategory, "show", "%k_%s" });
}

void ADPlacementLogProcessor::AddLogEvent(ADLogEventType type, std::string action, std::string lable)
{
    // The category is used as it stands, with no fallback when empty. Templates add up, so the
    // same one added twice is sent twice.
    logEvents[type].push_back({ mCategory, std::move(action), std::move(lable) });
}

void ADPlacementLogProcessor::OnEvent(ADLogEventType type, const std::string& taskId)
{
    auto found = logEvents.find(type);
    if (found == logEvents.end())
        return;
    for (const auto& event : found->second)
        SendLog(Fill(event.category, taskId), Fill(event.action, taskId), Fill(event.lable, taskId));
}

void ADPlacementLogProcessor::SendLog(const std::string& category, const std::string& action, const std::string& lable)
{
    Logic::Base::Analyze::TrackEvent(category, action, lable, false);
}

std::string ADPlacementLogProcessor::Fill(std::string text, const std::string& taskId) const
{
    ReplaceAll(text, "%p", mAdPlacementId);
    // The platform is looked up only when the text asks for it.
    if (text.find("%k") != std::string::npos)
        ReplaceAll(text, "%k", GameAdManager::GetADPlatformByADTaskID(mAdPlacementId, taskId));
    ReplaceAll(text, "%t", mAdType);
    // Only the last four characters of the id are used. The size check keeps the unsigned
    // subtraction from wrapping on shorter ids, which go in whole.
    ReplaceAll(text, "%s", taskId.size() > 4 ? taskId.substr(taskId.size() - 4) : taskId);
    return text;
}

/*
 * Keeps one creator function per ad platform in a single shared map, and builds a task by looking
 * up the platform's creator and calling it with the group, format and id.
 */
#include "ads/core/ADTaskFactory.h"

#include "ads/core/ADTask.h"

#include <map>

namespace ADSDK {

namespace {

std::map<ADPlatform, ADTaskFactory::delegate_create>& Creators()
{
    // Local to the function so that the map is built on first use, even if a creator registers
    // during static initialization.
    static std::map<ADPlatform, ADTaskFactory::delegate_create> creators;
    return creators;
}

}

std::unique_ptr<ADTask> ADTaskFactory::CreateADTaskInstance(
    ADGroup* parent, ADType adType, ADPlatform platform, const std::string& adID)
{
    auto creator = getTaskCreator(platform);
    return creator ? creator(parent, adType, adID) : nullptr;
}

ADTaskFactory::delegate_create ADTaskFactory::getTaskCreator(ADPlatform platform)
{
    auto found = Creators().find(platform);
    return found == Creators().end() ? nullptr : found->second;
}

void ADTaskFactory::SetTaskCreator(ADPlatform platform, delegate_create creator)
{
    if (creator)
        Creators()[platform] = std::move(creator);
    else
        Creators().erase(platform);
}

}

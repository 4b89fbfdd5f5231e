#pragma once
#include "ads/core/ADEnums.h"

#include <functional>
#include <memory>
#include <string>

namespace ADSDK {

class ADGroup;
class ADTask;

// Turns a configured ad unit into its network's task. Each network's task creator registers
// itself here when the game wires the SDK up; a network without a creator has no tasks.
class ADTaskFactory {
public:
    // Null when the network has no task for the format.
    using delegate_create
        = std::function<std::unique_ptr<ADTask>(ADGroup* parent, ADType adType, const std::string& adID)>;

    // Null when the network has no creator or no task for the format.
    static std::unique_ptr<ADTask> CreateADTaskInstance(
        ADGroup* parent, ADType adType, ADPlatform platform, const std::string& adID);
    // Null for a network without a creator.
    static delegate_create getTaskCreator(ADPlatform platform);
    // A null creator removes the network's.
    static void SetTaskCreator(ADPlatform platform, delegate_create creator);
};

}

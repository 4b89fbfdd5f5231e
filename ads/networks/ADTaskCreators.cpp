/*
 * Connects each platform value to the function that builds its tasks, which is the link from a
 * configured unit to network-specific code.
 */
#include "ads/networks/ADTaskCreators.h"

#include "ads/core/ADTaskFactory.h"
#include "ads/networks/AdMobTasks.h"
#include "ads/networks/BuAdTasks.h"
#include "ads/networks/FbTasks.h"
#include "ads/networks/HwAdTasks.h"
#include "ads/networks/VireoTasks.h"

namespace ADSDK {

void RegisterADTaskCreators()
{
    // Only function pointers are stored: no task is made yet, and no creator object has to stay
    // alive.
    ADTaskFactory::SetTaskCreator(ADPlatform::AdMob, &AdMobTaskCreator::CreateADTaskInstance);
    ADTaskFactory::SetTaskCreator(ADPlatform::FaceBook, &FaceBookTaskCreator::CreateADTaskInstance);
    ADTaskFactory::SetTaskCreator(ADPlatform::Vireo, &VireoTaskCreator::CreateADTaskInstance);
    ADTaskFactory::SetTaskCreator(ADPlatform::BUAD, &BuAdTaskCreator::CreateADTaskInstance);
    ADTaskFactory::SetTaskCreator(ADPlatform::Huawei, &HwAdTaskCreator::CreateADTaskInstance);
}

}

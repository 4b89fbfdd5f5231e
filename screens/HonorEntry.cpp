/*
 * Sets the red dot from HonorManager's CanReward flag whenever the button is enabled.
 */
#include "screens/HonorEntry.h"

#include "services/HonorManager.h"

namespace Logic::Scripts::V2::Honor {

void HonorEntry::OnEnable()
{
    if (auto* dot = noticeRedImg.Get())
        dot->SetActive(::Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().CanReward);
}

}

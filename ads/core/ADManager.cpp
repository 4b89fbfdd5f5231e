/*
 * Returns the manager already held, or has ADManagerImpl find or make one.
 */
#include "ads/core/ADManager.h"

#include "ads/core/ADManagerImpl.h"

namespace ADSDK {

ADManager* ADManager::GetInstance()
{
    if (auto* current = _instance.Get())
        return current;
    return ADManagerImpl::Instance();
}

}

/*
 * Gives the plugin bridge its single process-wide object, built on the first instance() call and
 * handed out by reference afterwards.
 */
#include "ads/networks/HwAdsBridge_Android.h"

namespace ADSDK::HwAdsAD {

HwAdsBridge_Android::HwAdsBridge_Android()
    : PluginBridge_Android(kFacadeClass)
{ }

HwAdsBridge_Android& HwAdsBridge_Android::instance()
{
    if (!_instance)
        _instance.reset(new HwAdsBridge_Android());
    // The unique_ptr keeps ownership; callers only borrow the bridge.
    return *_instance;
}

}

#pragma once
#include "foundation/MonoSingleton.h"

namespace BaseFramework {

// Hosts the tasks that were given no host; its object is kept across scene loads.
class CoroutineTaskExecutor : public MonoSingleton<CoroutineTaskExecutor> { };

}

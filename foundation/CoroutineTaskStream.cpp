/*
 * Fills a pooled step with either a routine or an action. Each Set clears the other kind and
 * OnRecycle clears both, so captured objects are released and a reused step carries nothing over.
 */
#include "foundation/CoroutineTaskStream.h"

#include "foundation/PoolHelper.h"

#include <utility>

namespace BaseFramework {

CoroutineTaskStream* CoroutineTaskStream::Create()
{
    return PoolHelper::Create<CoroutineTaskStream>(
        PoolHelper::DEFAULT_INIT_POOL_SIZE, PoolHelper::DEFAULT_MAX_POOL_SIZE);
}

CoroutineTaskStream* CoroutineTaskStream::Set(engine::Routine routine)
{
    streamType = StreamType::Wait;
    enumerator = std::move(routine);
    action = nullptr;
    return this;
}

CoroutineTaskStream* CoroutineTaskStream::Set(std::function<void()> work)
{
    streamType = StreamType::Action;
    enumerator = {};
    action = std::move(work);
    return this;
}

void CoroutineTaskStream::OnRecycle()
{
    enumerator = {};
    action = nullptr;
}

}

#pragma once
#include "engine/routine/Routine.h"
#include "foundation/SimpleRecycleItem.h"

#include <functional>

namespace BaseFramework {

// One step of a CoroutineTask: a wait (a routine run to its end) or an action.
class CoroutineTaskStream : public SimpleRecycleItem<CoroutineTaskStream> {
public:
    enum class StreamType { Wait = 0, Action = 1 };

    // A step from the step pool.
    static CoroutineTaskStream* Create();

    CoroutineTaskStream* Set(engine::Routine routine);
    CoroutineTaskStream* Set(std::function<void()> action);

    void OnRecycle() override;

    StreamType streamType = StreamType::Wait;
    engine::Routine enumerator;
    std::function<void()> action;
};

}

#pragma once
#include "foundation/Task.h"

namespace BaseFramework {

// A task that starts, does its actions and finishes at once, on the caller's thread.
class SimpleTask : public Task<SimpleTask> {
protected:
    void ExecuteInternal() override
    {
        Start();
        Do();
        Finish();
    }
};

}

/*
 * Abstract contract with two operations, Execute and Cancel, each returning a T pointer.
 */
#pragma once

namespace BaseFramework {

template <typename T> class ITask {
public:
    virtual ~ITask() = default;
    virtual T* Execute() = 0;
    virtual T* Cancel() = 0;
};

}

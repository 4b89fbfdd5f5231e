#pragma once
#include "foundation/ICreator.h"

#include <functional>
#include <utility>

namespace BaseFramework {

// Makes items with a given function, or by default construction.
template <typename T> class SimpleCreator : public ICreator<T> {
public:
    SimpleCreator()
        : _createFunc([] { return new T(); })
    { }
    explicit SimpleCreator(std::function<T*()> createFunc)
        : _createFunc(std::move(createFunc))
    { }
    T* Create() override { return _createFunc ? _createFunc() : nullptr; }

private:
    std::function<T*()> _createFunc;
};

}

#pragma once

namespace BaseFramework {

template <typename T> class ICreator {
public:
    virtual ~ICreator() = default;
    // A new item, owned by whoever asked for it.
    virtual T* Create() = 0;
};

}

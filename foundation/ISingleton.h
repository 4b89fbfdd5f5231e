#pragma once

namespace BaseFramework {

// A process-wide service with a creation hook and a teardown hook.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
    virtual void OnSingletonDestroy() = 0;
    virtual void Dispose() = 0;
};

}

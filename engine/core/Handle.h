#pragma once
#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared flag that outlives the object it speaks for. Read on any thread; objects die on the main thread.
struct AliveFlag {
    std::atomic<bool> alive {true};
};

// Declared as the last member of a class that hands out handles to itself, so that the
// handles die before the fields they guard. Scene objects get one from `Object`.
class AliveToken {
public:
    AliveToken() = default;
    AliveToken(const AliveToken&) : AliveToken() {}   // a copy is a new object with its own life
    AliveToken& operator=(const AliveToken&) { return *this; }
    ~AliveToken() { Kill(); }

    void Kill() { _flag->alive.store(false, std::memory_order_release); }
    bool IsAlive() const { return _flag->alive.load(std::memory_order_acquire); }
    const std::shared_ptr<AliveFlag>& Flag() const { return _flag; }

private:
    std::shared_ptr<AliveFlag> _flag = std::make_shared<AliveFlag>();
};

// Weak reference that tests false once its target is destroyed, like a destroyed engine object
// comparing equal to null. Check and dereference on the main thread only.
//
//     Handle<Panel> panel(this);
//     Defer([panel] { if (panel) panel->Close(); });
template<typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
        : _target(target)
    {
        if (target)
            _flag = target->GetAliveToken().Flag();
    }
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other)
        : _target(other.GetUnchecked())
        , _flag(other.GetFlag())
    {
    }

    explicit operator bool() const { return IsAlive(); }
    bool IsAlive() const { return _target && _flag && _flag->alive.load(std::memory_order_acquire); }

    // The target, or null when it is gone.
    T* Get() const { return IsAlive() ? _target : nullptr; }
    T* operator->() const
    {
        assert(IsAlive() && "Handle dereferenced after its target was destroyed; test it first");
        return _target;
    }
    T& operator*() const { return *operator->(); }

    void Reset()
    {
        _target = nullptr;
        _flag.reset();
    }

    // Same target, dead or alive.
    bool operator==(const Handle& other) const { return _target == other._target; }
    bool operator==(const T* other) const { return Get() == other; }

    T* GetUnchecked() const { return _target; }
    const std::shared_ptr<AliveFlag>& GetFlag() const { return _flag; }

private:
    T* _target = nullptr;
    std::shared_ptr<AliveFlag> _flag;
};

// Casts a handle down the class tree; empty when the target is not a U or gone.
template<typename U, typename T>
Handle<U> HandleCast(const Handle<T>& handle)
{
    auto* target = dynamic_cast<U*>(handle.Get());
    return target ? Handle<U>(target) : Handle<U>();
}

}

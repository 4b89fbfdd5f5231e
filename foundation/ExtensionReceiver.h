#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <concepts>
#include <type_traits>

namespace BaseFramework {

// The scene-object helpers take their receiver as a raw pointer or as an alive handle and give
// it back unchanged, so that calls chain. Alive means not null, not destroyed and not waiting for
// destruction at the end of the frame.
namespace ExtensionReceiver {

// True when the object, its scene object or any ancestor of that is waiting for destruction.
bool IsGoing(const engine::Object& target);

template <typename T> T* Alive(T* target) { return target && !IsGoing(*target) ? target : nullptr; }

template <typename T> T* Alive(const engine::Handle<T>& target) { return Alive(target.Get()); }

}

// A receiver whose target is a Base: `Base*`, `Derived*` or a handle of either.
template <typename R, typename Base>
concept ReceiverOf = requires(const R& receiver)
{
    {
        ExtensionReceiver::Alive(receiver)
        } -> std::convertible_to<Base*>;
};

}

/*
 * Connects a component to its object and to the engine. Transform and name lookups go to the
 * object and cope with its absence, while timed calls are passed to the current engine with this
 * component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

Transform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }

RectTransform* Component::GetRectTransform() const
{
    return _gameObject ? _gameObject->GetRectTransform() : nullptr;
}

// Returns a reference, so the empty name for a component without an object has to be a static.
const std::string& Component::GetName() const
{
    static const std::string none;
    return _gameObject ? _gameObject->GetName() : none;
}

// Setting the same value again does nothing, so the engine hears of real changes alone. Without an
// object just the flag is stored.
void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (_gameObject)
        Engine::Current().OnComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const
{
    // `_enabledCalled` keeps this false until OnEnable's turn has come, even if the flag and the
    // object are already active.
    return _enabled && _enabledCalled && _gameObject && _gameObject->IsActiveInHierarchy() && GetAliveToken().IsAlive();
}

void Component::Invoke(std::string key, std::function<void()> action, float delaySeconds)
{
    // An interval of 0 and false for repeating make this a single call.
    Engine::Current().AddInvoke(this, std::move(key), std::move(action), delaySeconds, 0, false);
}

void Component::InvokeRepeating(std::string key, std::function<void()> action, float firstSeconds, float intervalSeconds)
{
    Engine::Current().AddInvoke(this, std::move(key), std::move(action), firstSeconds, intervalSeconds, true);
}

void Component::CancelInvoke(std::string_view key) { Engine::Current().CancelInvokes(this, key, false); }

void Component::CancelInvoke() { Engine::Current().CancelInvokes(this, {}, true); }

bool Component::IsInvoking(std::string_view key) const { return Engine::Current().HasInvoke(this, key); }

}

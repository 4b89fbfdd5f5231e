#pragma once
#include "foundation/Log.h"
#include "foundation/Singleton.h"
#include "foundation/TypeExtension.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace BaseFramework {

// The synchronous event bus, keyed by the simple name of the event type. A listener is an
// object and one of its methods (or a free function); that pair is its identity, so
//
//     EventManager::Instance()->RegisterEvent<TabClickEvent>(this, &HomeManager::OnTabClick);
//     EventManager::Instance()->UnRegisterEvent<TabClickEvent>(this, &HomeManager::OnTabClick);
//
// pair up. A listener registered twice is called twice; unregistering removes its last
// occurrence. Dispatch calls the listeners registered when it started, in order, even when one
// of them registers or unregisters listeners meanwhile. Main thread, or the sender's thread.
class EventManager : public Singleton<EventManager> {
public:
    template <typename T, typename C> void RegisterEvent(C* object, void (C::*method)(T&))
    {
        Add<T>(MakeKey(object, method), [object, method](T& evt) { (object->*method)(evt); });
    }
    template <typename T, typename C> void RegisterEvent(C* object, void (C::*method)(const T&))
    {
        Add<T>(MakeKey(object, method), [object, method](T& evt) { (object->*method)(evt); });
    }
    template <typename T> void RegisterEvent(void (*function)(const T&))
    {
        Add<T>(MakeKey(static_cast<void*>(nullptr), function), [function](T& evt) { function(evt); });
    }

    template <typename T, typename C> void UnRegisterEvent(C* object, void (C::*method)(T&))
    {
        Remove<T>(MakeKey(object, method));
    }
    template <typename T, typename C> void UnRegisterEvent(C* object, void (C::*method)(const T&))
    {
        Remove<T>(MakeKey(object, method));
    }
    template <typename T> void UnRegisterEvent(void (*function)(const T&))
    {
        Remove<T>(MakeKey(static_cast<void*>(nullptr), function));
    }

    // Calls every listener of T (the static type) with `evt` before returning. An exception a
    // listener throws ends the dispatch and reaches the sender.
    template <typename T> void DispatchEvent(T& evt)
    {
        auto it = _eventListeners.find(KeyOf<T>());
        if (it == _eventListeners.end() || it->second.type != std::type_index(typeid(T)))
            return;
        const auto snapshot = it->second.listeners;
        for (const auto& listener : *snapshot)
            listener.call(&evt);
    }
    template <typename T>
    requires(!std::is_lvalue_reference_v<T>) void DispatchEvent(T&& evt)
    {
        T& named = evt;
        DispatchEvent<T>(named);
    }

    void RemoveAllListeners() { _eventListeners.clear(); }
    int ListenerCount(const std::string& key) const;

    void OnSingletonInit() override { _eventListeners.clear(); }
    void OnSingletonDestroy() override { RemoveAllListeners(); }

private:
    friend class Singleton<EventManager>;
    EventManager() = default;

    struct ListenerKey {
        const void* object = nullptr;
        std::array<unsigned char, 16> method {};
        bool operator==(const ListenerKey&) const = default;
    };
    struct Listener {
        ListenerKey key;
        std::function<void(void*)> call;
    };
    using Chain = std::vector<Listener>;
    struct Entry {
        std::type_index type;
        std::shared_ptr<const Chain> listeners; // replaced, never changed: dispatch keeps its copy
    };

    template <typename O, typename M> static ListenerKey MakeKey(O* object, M method)
    {
        static_assert(sizeof(M) <= 16, "listener method too large for its key");
        ListenerKey key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    template <typename T> static const std::string& KeyOf()
    {
        static const std::string key = TypeExtension::GetTypeName<T>();
        return key;
    }
    template <typename T> void Add(ListenerKey key, std::function<void(T&)> call)
    {
        const auto& name = KeyOf<T>();
        if (name.empty())
            return;
        Listener listener { key, [call = std::move(call)](void* evt) { call(*static_cast<T*>(evt)); } };
        auto it = _eventListeners.find(name);
        if (it == _eventListeners.end()) {
            _eventListeners.emplace(
                name, Entry { typeid(T), std::make_shared<const Chain>(Chain { std::move(listener) }) });
            return;
        }
        if (it->second.type != std::type_index(typeid(T))) {
            Log::E(typeid(EventManager), "{0} is already the name of another event type", name);
            return;
        }
        auto chain = std::make_shared<Chain>(*it->second.listeners);
        chain->push_back(std::move(listener));
        it->second.listeners = std::move(chain);
    }
    template <typename T> void Remove(const ListenerKey& key)
    {
        auto it = _eventListeners.find(KeyOf<T>());
        if (it == _eventListeners.end())
            return;
        RemoveLast(it, key);
    }
    void RemoveLast(std::unordered_map<std::string, Entry>::iterator entry, const ListenerKey& key);

    std::unordered_map<std::string, Entry> _eventListeners;
};

}

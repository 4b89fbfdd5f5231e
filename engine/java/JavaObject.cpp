/*
 * Runs methods by name on Java objects, hash maps and proxies. Invoke first records the call with
 * JavaRuntime, then looks the name up and runs the function found. Bound functions are copied out
 * under the object's lock and run after it is released, while the map answers its few methods
 * itself under a separate lock. An unknown method is logged and gives nullopt.
 */
#include "engine/java/JavaObject.h"

#include "engine/core/Debug.h"
#include "engine/java/JavaRuntime.h"

namespace engine {

JavaObject& JavaObject::Bind(std::string method, JavaMethod body)
{
    std::lock_guard lock(_mutex);
    _methods[std::move(method)] = std::move(body);
    return *this;
}

JavaResult JavaObject::Invoke(const std::string& method, const JavaArgs& args)
{
    JavaRuntime::Get().Record(JavaCall::Kind::Instance, _className, method, args);
    // Tells a missing method from one that ran and returned nullopt; only the first is logged
    // here.
    bool found = false;
    JavaResult result = Dispatch(method, args, found);
    if (!found)
        Debug::LogError("java: " + _className + " has no method " + method);
    return result;
}

JavaResult JavaObject::Dispatch(const std::string& method, const JavaArgs& args, bool& found)
{
    JavaMethod body;
    {
        std::lock_guard lock(_mutex);
        auto it = _methods.find(method);
        if (it == _methods.end()) {
            found = false;
            return std::nullopt;
        }
        // Copied so the body runs unlocked: the mutex is not recursive, and a body that calls Bind
        // or Invoke on this object would otherwise deadlock.
        body = it->second;
    }
    found = true;
    return body(args);
}

// The caller must hold _entriesMutex. Returns _entries.size() when the key is absent. The kind is
// compared as well as the text because Int 2 and Double 2.0 both print as 2.
std::size_t JavaHashMap::Find(const JavaValue& key) const
{
    std::string text = key.ToString();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].first.GetKind() == key.GetKind() && _entries[i].first.ToString() == text)
            return i;
    }
    return _entries.size();
}

std::vector<std::pair<JavaValue, JavaValue>> JavaHashMap::Entries() const
{
    std::lock_guard lock(_entriesMutex);
    return _entries;
}

JavaValue JavaHashMap::Get(const std::string& key) const
{
    std::lock_guard lock(_entriesMutex);
    std::size_t i = Find(JavaValue(key));
    return i < _entries.size() ? _entries[i].second : JavaValue {};
}

std::size_t JavaHashMap::Size() const
{
    std::lock_guard lock(_entriesMutex);
    return _entries.size();
}

std::string JavaHashMap::Describe() const
{
    std::lock_guard lock(_entriesMutex);
    std::string text = GetClassName() + "{";
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i)
            text += ", ";
        text += _entries[i].first.ToString() + "=" + _entries[i].second.ToString();
    }
    return text + "}";
}

// Replaces the base lookup, so functions added with Bind are not consulted. A known name with the
// wrong number of arguments counts as not found.
JavaResult JavaHashMap::Dispatch(const std::string& method, const JavaArgs& args, bool& found)
{
    found = true;
    std::lock_guard lock(_entriesMutex);
    if (method == "put" && args.size() == 2) {
        std::size_t i = Find(args[0]);
        // An existing key keeps its place: putting a=1, b=2, a=3 returns null, null, 1 and leaves
        // a=3, b=2.
        if (i < _entries.size())
            return std::exchange(_entries[i].second, args[1]);
        _entries.emplace_back(args[0], args[1]);
        return JavaValue {};
    }
    if (method == "get" && args.size() == 1) {
        std::size_t i = Find(args[0]);
        return i < _entries.size() ? _entries[i].second : JavaValue {};
    }
    if (method == "containsKey" && args.size() == 1)
        return JavaValue(Find(args[0]) < _entries.size());
    if (method == "size" && args.empty())
        return JavaValue(static_cast<std::int32_t>(_entries.size()));
    found = false;
    return std::nullopt;
}

JavaProxy& JavaProxy::Bind(std::string method, JavaMethod body)
{
    std::lock_guard lock(_mutex);
    _methods[std::move(method)] = std::move(body);
    return *this;
}

JavaResult JavaProxy::Invoke(const std::string& method, const JavaArgs& args)
{
    JavaRuntime::Get().Record(JavaCall::Kind::Proxy, _interfaceName, method, args);
    JavaMethod body;
    {
        std::lock_guard lock(_mutex);
        auto it = _methods.find(method);
        if (it != _methods.end())
            body = it->second;
    }
    // An empty function bound under the name is treated like a missing one.
    if (!body) {
        Debug::LogError("java: proxy of " + _interfaceName + " does not implement " + method);
        return std::nullopt;
    }
    return body(args);
}

}

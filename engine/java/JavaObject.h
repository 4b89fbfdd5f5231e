#pragma once
#include "engine/java/JavaValue.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using JavaMethod = std::function<JavaResult(const JavaArgs& args)>;

// A Java object instance as the bridge sees it: a class name and the methods callers may use.
// Stand-ins create them with methods bound by name; subclasses (HashMap) override Dispatch.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
public:
    explicit JavaObject(std::string className)
        : _className(std::move(className))
    { }
    virtual ~JavaObject() = default;

    static JavaObjectRef Make(std::string className) { return std::make_shared<JavaObject>(std::move(className)); }

    const std::string& GetClassName() const { return _className; }

    // Binds an instance method; a later Bind of the same name replaces it.
    JavaObject& Bind(std::string method, JavaMethod body);

    // Calls an instance method through the bridge: recorded, logged when it fails.
    JavaResult Invoke(const std::string& method, const JavaArgs& args = {});
    template <typename R = void, typename... Args> R Call(const std::string& method, Args&&... args);

    // What ToString of a value shows for this object.
    virtual std::string Describe() const { return _className; }

protected:
    // Runs the method; nullopt with `found` false when the object has no such method.
    virtual JavaResult Dispatch(const std::string& method, const JavaArgs& args, bool& found);

private:
    std::string _className;
    mutable std::mutex _mutex;
    std::map<std::string, JavaMethod> _methods;
};

// java.util.HashMap: entries kept in insertion order so recorded calls read predictably.
class JavaHashMap : public JavaObject {
public:
    JavaHashMap()
        : JavaObject("java.util.HashMap")
    { }

    // The entries in the order their keys were first put.
    std::vector<std::pair<JavaValue, JavaValue>> Entries() const;
    // The value under a text key, or null.
    JavaValue Get(const std::string& key) const;
    std::size_t Size() const;

    std::string Describe() const override;

protected:
    // put(key, value) returns the previous value or null; get(key); size(); containsKey(key).
    JavaResult Dispatch(const std::string& method, const JavaArgs& args, bool& found) override;

private:
    std::size_t Find(const JavaValue& key) const;

    mutable std::mutex _entriesMutex;
    std::vector<std::pair<JavaValue, JavaValue>> _entries;
};

// An object of ours that implements a named Java interface. The Java side (a stand-in) calls
// its methods by name, from whichever thread it runs on; handlers run on that thread, so a
// handler that touches game state must move to the main thread itself.
class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
public:
    explicit JavaProxy(std::string interfaceName)
        : _interfaceName(std::move(interfaceName))
    { }
    virtual ~JavaProxy() = default;

    const std::string& GetInterfaceName() const { return _interfaceName; }

    // Binds a method the Java side may call; usually done in the constructor.
    JavaProxy& Bind(std::string method, JavaMethod body);

    // Called by the Java side. A method the proxy does not implement is logged and gives
    // nullopt, as a Java proxy without the method would.
    JavaResult Invoke(const std::string& method, const JavaArgs& args = {});

private:
    std::string _interfaceName;
    mutable std::mutex _mutex;
    std::map<std::string, JavaMethod> _methods;
};

}

namespace engine {

template <typename R, typename... Args> R JavaObject::Call(const std::string& method, Args&&... args)
{
    return JavaResultAs<R>(
        Invoke(method, JavaArgs { JavaValue(std::forward<Args>(args))... }), _className + "#" + method);
}

}

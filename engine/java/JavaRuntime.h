#pragma once
#include "engine/java/JavaObject.h"
#include "engine/java/JavaValue.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// One call across the bridge, as the recording lists it.
struct JavaCall {
    enum class Kind { Static, StaticField, New, Instance, Proxy };
    Kind kind = Kind::Static;
    std::string className; // the class, the object's class, or the proxy's interface
    std::string member; // method or field name; empty for New
    JavaArgs args;
    // "com.x.Y.method(\"a\", 1, 2L)" for static calls and "com.x.Y.field" for fields,
    // "new com.x.Y(...)", and "com.x.Y#method(...)" for calls on an object or a proxy.
    // Made when the call is recorded, so a map shows the entries it had at that moment.
    std::string text;
};

// The C++ stand-in for one Java class: its static methods, static fields and constructor.
class JavaStandIn {
public:
    using Constructor = std::function<JavaObjectRef(const JavaArgs& args)>;

    explicit JavaStandIn(std::string className)
        : _className(std::move(className))
    { }

    const std::string& GetClassName() const { return _className; }

    JavaStandIn& Static(std::string method, JavaMethod body);
    JavaStandIn& Field(std::string name, JavaValue value);
    JavaStandIn& SetConstructor(Constructor constructor);

    // Lookups for the runtime; empty when absent.
    JavaMethod FindStatic(const std::string& method) const;
    std::optional<JavaValue> FindField(const std::string& name) const;
    Constructor GetConstructor() const;

private:
    std::string _className;
    mutable std::mutex _mutex;
    std::map<std::string, JavaMethod> _statics;
    std::map<std::string, JavaValue> _fields;
    Constructor _constructor;
};

// The process-wide "Java side": the stand-ins registered by class name, and the recording of
// calls for tests. Every operation is thread-safe; stand-in bodies run without the lock held,
// so they may call the bridge again.
//
//     auto& locale = JavaRuntime::Get().Register("com.example.LocaleUtil");
//     locale.Static("getLanguage", [](const JavaArgs&) -> JavaResult { return "en"; });
//     JavaClass("com.example.LocaleUtil").CallStatic<std::string>("getLanguage");   // "en"
class JavaRuntime {
public:
    static JavaRuntime& Get();

    // Registers a stand-in under `className`, replacing any earlier one. The reference stays
    // valid until that class is unregistered or the runtime is reset.
    JavaStandIn& Register(std::string className);
    void Unregister(const std::string& className);
    bool IsRegistered(const std::string& className) const;
    // Removes every stand-in and stops and clears the recording (tests).
    void Reset();

    // Recording: while on, every call of every kind is listed, answered or not.
    void StartRecording();
    void StopRecording();
    void ClearRecording();
    std::vector<JavaCall> GetRecordedCalls() const;
    std::vector<std::string> GetRecordedCallTexts() const;

    // The operations behind JavaClass, JavaObject and JavaProxy. A class that is not
    // registered, or lacks the member, is logged as an error and gives nullopt.
    JavaResult CallStatic(const std::string& className, const std::string& method, const JavaArgs& args);
    JavaResult GetStatic(const std::string& className, const std::string& field);
    // java.util.HashMap is built in; other classes need a stand-in with a constructor.
    JavaObjectRef New(const std::string& className, const JavaArgs& args);

    void Record(JavaCall::Kind kind, const std::string& className, const std::string& member, const JavaArgs& args);

private:
    std::shared_ptr<JavaStandIn> Find(const std::string& className) const;

    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<JavaStandIn>> _standIns;
    bool _recording = false;
    std::vector<JavaCall> _calls;
};

}

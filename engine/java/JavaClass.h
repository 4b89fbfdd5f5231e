#pragma once
#include "engine/java/JavaObject.h"
#include "engine/java/JavaRuntime.h"
#include "engine/java/JavaValue.h"

#include <string>
#include <utility>

namespace engine {

// The engine's player class, whose static field "currentActivity" holds the running activity.
inline constexpr const char* kJavaPlayerClass = "org.engine.player.PlayerActivity";
inline constexpr const char* kJavaCurrentActivityField = "currentActivity";

// A Java class by its full name. Cheap to make and copy; the class is looked up per call, so a
// handle made before its stand-in was registered works once it is.
//
//     JavaClass helper("com.example.Helper");
//     bool saved = helper.CallStatic<bool>("save", path, width, height);   // false on failure
class JavaClass {
public:
    explicit JavaClass(std::string className)
        : _className(std::move(className))
    { }

    const std::string& GetName() const { return _className; }

    // Static method call; on failure (logged) the result is nullopt.
    JavaResult InvokeStatic(const std::string& method, const JavaArgs& args = {}) const
    {
        return JavaRuntime::Get().CallStatic(_className, method, args);
    }
    // The same with the arguments converted and the result as R (void, std::string, bool,
    // int, std::int64_t, float, double, byte and int arrays, JavaObjectRef, JavaValue).
    // A failed call or a result of another type gives R's empty value.
    template <typename R = void, typename... Args> R CallStatic(const std::string& method, Args&&... args) const
    {
        return JavaResultAs<R>(
            InvokeStatic(method, JavaArgs { JavaValue(std::forward<Args>(args))... }), _className + "." + method);
    }

    JavaResult GetStaticValue(const std::string& field) const
    {
        return JavaRuntime::Get().GetStatic(_className, field);
    }
    template <typename R> R GetStatic(const std::string& field) const
    {
        return JavaResultAs<R>(GetStaticValue(field), _className + "." + field);
    }

    // A new instance of the class (null when it cannot be made, logged).
    template <typename... Args> JavaObjectRef New(Args&&... args) const
    {
        return JavaRuntime::Get().New(_className, JavaArgs { JavaValue(std::forward<Args>(args))... });
    }

private:
    std::string _className;
};

// The current activity: the static field of the engine's player class.
JavaObjectRef GetJavaCurrentActivity();

}

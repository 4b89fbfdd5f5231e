#include "engine/java/JavaRuntime.h"

#include "engine/core/Debug.h"

namespace engine {

JavaStandIn& JavaStandIn::Static(std::string method, JavaMethod body)
{
    std::lock_guard lock(_mutex);
    _statics[std::move(method)] = std::move(body);
    return *this;
}

JavaStandIn& JavaStandIn::Field(std::string name, JavaValue value)
{
    std::lock_guard lock(_mutex);
    _fields[std::move(name)] = std::move(value);
    return *this;
}

JavaStandIn& JavaStandIn::SetConstructor(Constructor constructor)
{
    std::lock_guard lock(_mutex);
    _constructor = std::move(constructor);
    return *this;
}

// Returns a copy, so the caller can run it unlocked and a later Static of the same name does not
// disturb a call in progress. An empty function means there is no such method.
JavaMethod JavaStandIn::FindStatic(const std::string& method) const
{
    std::lock_guard lock(_mutex);
    auto it = _statics.find(method);
    return it == _statics.end() ? JavaMethod {} : it->second;
}

// Gives nullopt only when the name is absent; a field that holds a Java null comes back as a
// present, null JavaValue.
std::optional<JavaValue> JavaStandIn::FindField(const std::string& name) const
{
    std::lock_guard lock(_mutex);
    auto it = _fields.find(name);
    if (it == _fields.end())
        return std::nullopt;
    return it->second;
}

JavaStandIn::Constructor JavaStandIn::GetConstructor() const
{
    std::lock_guard lock(_mutex);
    return _constructor;
}

JavaRuntime& JavaRuntime::Get()
{
    static JavaRuntime runtime;
    return runtime;
}

JavaStandIn& JavaRuntime::Register(std::string className)
{
    // Copies the name here because it is moved into the table key below.
    auto standIn = std::make_shared<JavaStandIn>(className);
    std::lock_guard lock(_mutex);
    _standIns[std::move(className)] = standIn;
    return *standIn;
}

void JavaRuntime::Unregister(const std::string& className)
{
    std::lock_guard lock(_mutex);
    _standIns.erase(className);
}

bool JavaRuntime::IsRegistered(const std::string& className) const { return Find(className) != nullptr; }

void JavaRuntime::Reset()
{
    std::lock_guard lock(_mutex);
    _standIns.clear();
    _recording = false;
    _calls.clear();
}

// Earlier calls stay in the list; use ClearRecording to start from an empty one.
void JavaRuntime::StartRecording()
{
    std::lock_guard lock(_mutex);
    _recording = true;
}

void JavaRuntime::StopRecording()
{
    std::lock_guard lock(_mutex);
    _recording = false;
}

void JavaRuntime::ClearRecording()
{
    std::lock_guard lock(_mutex);
    _calls.clear();
}

std::vector<JavaCall> JavaRuntime::GetRecordedCalls() const
{
    std::lock_guard lock(_mutex);
    return _calls;
}

std::vector<std::string> JavaRuntime::GetRecordedCallTexts() const
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    texts.reserve(_calls.size());
    for (const auto& call : _calls)
        texts.push_back(call.text);
    return texts;
}

// Builds the line shown for a call: a static call of add on com.x.Y with 1 and 2L gives
// com.x.Y.add(1, 2L), while the same call on an instance gives com.x.Y#add(1, 2L).
static std::string CallText(
    JavaCall::Kind kind, const std::string& className, const std::string& member, const JavaArgs& args)
{
    std::string arguments;
    for (std::size_t i = 0; i < args.size(); ++i)
        arguments += (i ? ", " : "") + args[i].ToString();
    switch (kind) {
    case JavaCall::Kind::Static:
        return className + "." + member + "(" + arguments + ")";
    case JavaCall::Kind::StaticField:
        return className + "." + member;
    case JavaCall::Kind::New:
        return "new " + className + "(" + arguments + ")";
    case JavaCall::Kind::Instance:
    case JavaCall::Kind::Proxy:
        return className + "#" + member + "(" + arguments + ")";
    }
    return className;
}

void JavaRuntime::Record(
    JavaCall::Kind kind, const std::string& className, const std::string& member, const JavaArgs& args)
{
    {
        std::lock_guard lock(_mutex);
        // Leaves early so that nothing is copied or formatted while recording is off.
        if (!_recording)
            return;
    }
    // The text is made outside the lock: describing a map argument takes the map's own lock.
    JavaCall call { kind, className, member, args, CallText(kind, className, member, args) };
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(call));
}

std::shared_ptr<JavaStandIn> JavaRuntime::Find(const std::string& className) const
{
    std::lock_guard lock(_mutex);
    auto it = _standIns.find(className);
    return it == _standIns.end() ? nullptr : it->second;
}

JavaResult JavaRuntime::CallStatic(const std::string& className, const std::string& method, const JavaArgs& args)
{
    // Recorded before the lookup, so calls that find no class or method are listed too.
    Record(JavaCall::Kind::Static, className, method, args);
    auto standIn = Find(className);
    if (!standIn) {
        Debug::LogError("java: class " + className + " is not available (calling " + method + ")");
        return std::nullopt;
    }
    JavaMethod body = standIn->FindStatic(method);
    if (!body) {
        Debug::LogError("java: " + className + " has no static method " + method);
        return std::nullopt;
    }
    return body(args);
}

JavaResult JavaRuntime::GetStatic(const std::string& className, const std::string& field)
{
    Record(JavaCall::Kind::StaticField, className, field, {});
    auto standIn = Find(className);
    if (!standIn) {
        Debug::LogError("java: class " + className + " is not available (reading " + field + ")");
        return std::nullopt;
    }
    auto value = standIn->FindField(field);
    // A missing field is only logged here; the empty optional then serves as the failed result.
    if (!value)
        Debug::LogError("java: " + className + " has no static field " + field);
    return value;
}

JavaObjectRef JavaRuntime::New(const std::string& className, const JavaArgs& args)
{
    Record(JavaCall::Kind::New, className, "", args);
    if (className == "java.util.HashMap" && args.empty())
        return std::make_shared<JavaHashMap>();
    auto standIn = Find(className);
    // An unregistered class yields an empty function, so both failures end in the one check below.
    auto constructor = standIn ? standIn->GetConstructor() : nullptr;
    if (!constructor) {
        Debug::LogError("java: cannot create " + className + ": no constructor is available");
        return nullptr;
    }
    return constructor(args);
}

}

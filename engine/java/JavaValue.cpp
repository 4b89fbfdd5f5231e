/*
 * Implements the tagged value that carries arguments and results across the bridge. The variant's
 * active alternative is the kind; accessors read it without throwing and fall back to an empty
 * value when the kind differs. ToString builds on them to give the text used for recorded calls
 * and for comparing map keys. The last functions check argument kinds and log results of the wrong
 * kind.
 */
#include "engine/java/JavaValue.h"

#include "engine/core/Debug.h"
#include "engine/java/JavaObject.h"

#include <cstdio>
#include <utility>

namespace engine {

// A null reference leaves the variant at its first alternative, so the value has kind Null and
// ToString can dereference an Object value without a check.
JavaValue::JavaValue(JavaObjectRef object)
{
    if (object)
        _value = std::move(object);
}

JavaValue::JavaValue(JavaProxyRef proxy)
{
    if (proxy)
        _value = std::move(proxy);
}

bool JavaValue::AsBool() const
{
    auto* value = std::get_if<bool>(&_value);
    return value && *value;
}

std::int32_t JavaValue::AsInt() const
{
    auto* value = std::get_if<std::int32_t>(&_value);
    return value ? *value : 0;
}

std::int64_t JavaValue::AsLong() const
{
    if (auto* value = std::get_if<std::int64_t>(&_value))
        return *value;
    // Int 7 gives 7, and other kinds fall through to 0. There is no narrowing the other way: AsInt
    // on a Long gives 0.
    return AsInt();
}

float JavaValue::AsFloat() const
{
    auto* value = std::get_if<float>(&_value);
    return value ? *value : 0.0f;
}

double JavaValue::AsDouble() const
{
    if (auto* value = std::get_if<double>(&_value))
        return *value;
    return AsFloat();
}

// The reference points into this value, or to a shared empty string, so it must not be used after
// the value is changed or destroyed.
const std::string& JavaValue::AsString() const
{
    static const std::string empty;
    auto* value = std::get_if<std::string>(&_value);
    return value ? *value : empty;
}

const std::vector<std::uint8_t>& JavaValue::AsBytes() const
{
    static const std::vector<std::uint8_t> empty;
    auto* value = std::get_if<std::vector<std::uint8_t>>(&_value);
    return value ? *value : empty;
}

const std::vector<std::int32_t>& JavaValue::AsInts() const
{
    static const std::vector<std::int32_t> empty;
    auto* value = std::get_if<std::vector<std::int32_t>>(&_value);
    return value ? *value : empty;
}

std::vector<std::uint8_t> JavaValue::TakeBytes()
{
    auto* value = std::get_if<std::vector<std::uint8_t>>(&_value);
    // The kind stays Bytes afterwards, so a second take returns an empty array.
    return value ? std::exchange(*value, {}) : std::vector<std::uint8_t> {};
}

std::vector<std::int32_t> JavaValue::TakeInts()
{
    auto* value = std::get_if<std::vector<std::int32_t>>(&_value);
    return value ? std::exchange(*value, {}) : std::vector<std::int32_t> {};
}

JavaObjectRef JavaValue::AsObject() const
{
    auto* value = std::get_if<JavaObjectRef>(&_value);
    return value ? *value : nullptr;
}

JavaProxyRef JavaValue::AsProxy() const
{
    auto* value = std::get_if<JavaProxyRef>(&_value);
    return value ? *value : nullptr;
}

static std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Keeps six significant digits and drops trailing zeros: 1.5 gives 1.5, 2.0 gives 2, and 1234567
// gives 1.23457e+06.
static std::string FormatNumber(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string JavaValue::ToString() const
{
    switch (GetKind()) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return AsBool() ? "true" : "false";
    case Kind::Int:
        return std::to_string(AsInt());
    case Kind::Long:
        return std::to_string(AsLong()) + "L";
    case Kind::Float:
        return FormatNumber(AsFloat()) + "f";
    case Kind::Double:
        return FormatNumber(AsDouble());
    case Kind::String:
        return Quoted(AsString());
    case Kind::Bytes:
        return "byte[" + std::to_string(AsBytes().size()) + "]";
    case Kind::Ints:
        return "int[" + std::to_string(AsInts().size()) + "]";
    case Kind::Object:
        return AsObject()->Describe();
    case Kind::Proxy:
        return "proxy<" + AsProxy()->GetInterfaceName() + ">";
    }
    return "?";
}

const char* JavaValue::KindName(Kind kind)
{
    // Indexed by Kind, so the order must match the enum, which in turn must match the variant's
    // alternatives.
    static const char* const names[]
        = { "null", "boolean", "int", "long", "float", "double", "String", "byte[]", "int[]", "Object", "proxy" };
    return names[static_cast<int>(kind)];
}

bool JavaSignatureIs(const JavaArgs& args, std::initializer_list<JavaValue::Kind> kinds)
{
    // Comparing the sizes first keeps the indexing below in range.
    if (args.size() != kinds.size())
        return false;
    std::size_t i = 0;
    for (auto kind : kinds) {
        // Kinds must match exactly, with no widening: Int does not satisfy Long, and Null does not
        // satisfy String.
        if (args[i++].GetKind() != kind)
            return false;
    }
    return true;
}

void LogJavaResultMismatch(const std::string& where, const char* expected, JavaValue::Kind actual)
{
    Debug::LogError(
        "java: " + where + " returned " + JavaValue::KindName(actual) + " where " + expected + " was expected");
}

}

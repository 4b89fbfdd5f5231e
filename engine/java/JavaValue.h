#pragma once
#include "engine/java/Forward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// One value crossing the Java bridge: an argument, a result, a field or a map entry.
// Java's `int` is Int (32 bits), `long` is Long (64 bits); a boxed java.lang.Integer and the
// like travel as the plain value.
class JavaValue {
public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, String, Bytes, Ints, Object, Proxy };

    JavaValue() = default;
    JavaValue(std::nullptr_t) { }
    JavaValue(bool value)
        : _value(value)
    { }
    JavaValue(const char* value)
        : _value(std::string(value ? value : ""))
    { }
    JavaValue(std::string value)
        : _value(std::move(value))
    { }
    JavaValue(std::string_view value)
        : _value(std::string(value))
    { }
    JavaValue(float value)
        : _value(value)
    { }
    JavaValue(double value)
        : _value(value)
    { }
    JavaValue(std::vector<std::uint8_t> bytes)
        : _value(std::move(bytes))
    { }
    JavaValue(std::vector<std::int32_t> ints)
        : _value(std::move(ints))
    { }
    JavaValue(JavaObjectRef object);
    JavaValue(JavaProxyRef proxy);
    // Integers: 32 bits and smaller become a Java int, 64 bits a Java long.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JavaValue(T value)
    {
        if constexpr (sizeof(T) <= 4)
            _value = static_cast<std::int32_t>(value);
        else
            _value = static_cast<std::int64_t>(value);
    }
    // A shared_ptr to a subclass of JavaObject (a HashMap, a stand-in object). Pointer conversion
    // rather than is_base_of, because the constraint is also checked where both are incomplete.
    template <typename T>
    requires(std::is_convertible_v<T*, JavaObject*> && !std::is_same_v<T, JavaObject>)
        JavaValue(std::shared_ptr<T> object)
        : JavaValue(JavaObjectRef(std::move(object)))
    { }
    template <typename T>
    requires(std::is_convertible_v<T*, JavaProxy*> && !std::is_same_v<T, JavaProxy>) JavaValue(std::shared_ptr<T> proxy)
        : JavaValue(JavaProxyRef(std::move(proxy)))
    { }

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Each accessor gives the value when the kind matches, otherwise the type's empty value
    // (false, 0, "", empty array, null).
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const; // also widens an Int
    float AsFloat() const;
    double AsDouble() const; // also widens a Float
    const std::string& AsString() const;
    const std::vector<std::uint8_t>& AsBytes() const;
    const std::vector<std::int32_t>& AsInts() const;
    // Move an array out (the value keeps an empty one), so a large pixel array crossing the
    // bridge is not copied on its way back.
    std::vector<std::uint8_t> TakeBytes();
    std::vector<std::int32_t> TakeInts();
    JavaObjectRef AsObject() const;
    JavaProxyRef AsProxy() const;

    // How a recorded call shows the value: "text" quoted, 7, 7L, 1.5f, 1.5, true, null,
    // byte[3], int[3], an object as its class name (a HashMap with its entries), proxy<interface>.
    std::string ToString() const;

    static const char* KindName(Kind kind);

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
        std::vector<std::uint8_t>, std::vector<std::int32_t>, JavaObjectRef, JavaProxyRef>
        _value;
};

using JavaArgs = std::vector<JavaValue>;
// What a Java method gives back: a value, or nothing when it failed (a thrown Java exception).
using JavaResult = std::optional<JavaValue>;

// True when the arguments have exactly these kinds, in this order. Stand-ins use it to pick
// an overload and to refuse a call with the wrong signature.
bool JavaSignatureIs(const JavaArgs& args, std::initializer_list<JavaValue::Kind> kinds);

void LogJavaResultMismatch(const std::string& where, const char* expected, JavaValue::Kind actual);

// Converts a call's result to R. A failed call gives R's empty value (the failure was logged
// where it happened); a result of the wrong kind is logged here and gives the empty value too.
// A Java null is a valid empty text, array or object.
template <typename R> R JavaResultAs(const JavaResult& result, const std::string& where)
{
    using Kind = JavaValue::Kind;
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, JavaValue>) {
        return result ? *result : JavaValue {};
    } else {
        if (!result)
            return R {};
        const JavaValue& value = *result;
        auto check = [&](bool matches, const char* expected, bool nullAllowed) {
            if (matches || (nullAllowed && value.IsNull()))
                return true;
            LogJavaResultMismatch(where, expected, value.GetKind());
            return false;
        };
        if constexpr (std::is_same_v<R, bool>) {
            return check(value.GetKind() == Kind::Bool, "boolean", false) ? value.AsBool() : false;
        } else if constexpr (std::is_same_v<R, std::int32_t>) {
            return check(value.GetKind() == Kind::Int, "int", false) ? value.AsInt() : 0;
        } else if constexpr (std::is_same_v<R, std::int64_t>) {
            bool matches = value.GetKind() == Kind::Long || value.GetKind() == Kind::Int;
            return check(matches, "long", false) ? value.AsLong() : 0;
        } else if constexpr (std::is_same_v<R, float>) {
            return check(value.GetKind() == Kind::Float, "float", false) ? value.AsFloat() : 0.0f;
        } else if constexpr (std::is_same_v<R, double>) {
            bool matches = value.GetKind() == Kind::Double || value.GetKind() == Kind::Float;
            return check(matches, "double", false) ? value.AsDouble() : 0.0;
        } else if constexpr (std::is_same_v<R, std::string>) {
            return check(value.GetKind() == Kind::String, "String", true) ? value.AsString() : std::string {};
        } else if constexpr (std::is_same_v<R, std::vector<std::uint8_t>>) {
            return check(value.GetKind() == Kind::Bytes, "byte[]", true) ? value.AsBytes() : R {};
        } else if constexpr (std::is_same_v<R, std::vector<std::int32_t>>) {
            return check(value.GetKind() == Kind::Ints, "int[]", true) ? value.AsInts() : R {};
        } else if constexpr (std::is_same_v<R, JavaObjectRef>) {
            return check(value.GetKind() == Kind::Object, "Object", true) ? value.AsObject() : nullptr;
        } else {
            static_assert(sizeof(R) == 0, "no conversion from a Java value to this type");
        }
    }
}

// The same for a result nobody else holds: arrays are moved out rather than copied.
template <typename R> R JavaResultAs(JavaResult&& result, const std::string& where)
{
    using Kind = JavaValue::Kind;
    if constexpr (std::is_same_v<R, std::vector<std::int32_t>>) {
        if (result && result->GetKind() == Kind::Ints)
            return result->TakeInts();
    } else if constexpr (std::is_same_v<R, std::vector<std::uint8_t>>) {
        if (result && result->GetKind() == Kind::Bytes)
            return result->TakeBytes();
    }
    return JavaResultAs<R>(static_cast<const JavaResult&>(result), where);
}

}

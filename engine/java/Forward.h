/*
 * Forward-declares the Java bridge types and aliases shared pointers to two of them.
 */
#pragma once
#include <memory>

namespace engine {

class JavaValue;
class JavaObject;
class JavaHashMap;
class JavaProxy;
class JavaClass;
class JavaRuntime;
class JavaStandIn;
struct JavaCall;

using JavaObjectRef = std::shared_ptr<JavaObject>;
using JavaProxyRef = std::shared_ptr<JavaProxy>;

}

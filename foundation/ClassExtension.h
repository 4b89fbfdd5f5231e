/*
 * Gives pointer null checks readable names; neither function dereferences its argument.
 */
#pragma once

namespace BaseFramework {

namespace ClassExtension {

template <typename T> bool IsNull(const T* object) { return object == nullptr; }
template <typename T> bool IsNotNull(const T* object) { return object != nullptr; }

}

}

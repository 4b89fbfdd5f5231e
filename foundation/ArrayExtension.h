#pragma once
#include "foundation/Log.h"

#include <optional>
#include <vector>

namespace BaseFramework {

// Null-safe tests on arrays, one-dimensional (std::vector) and two-dimensional (rows of
// std::vector), taken by pointer.
namespace ArrayExtension {

template <typename T> bool IsNullOrEmpty(const std::vector<T>* array) { return !array || array->empty(); }
template <typename T> bool IsEmptyOrNull(const std::vector<T>* array) { return IsNullOrEmpty(array); }
template <typename T> bool IsNotNullAndEmpty(const std::vector<T>* array) { return !IsNullOrEmpty(array); }
template <typename T> bool IsNotEmptyAndNull(const std::vector<T>* array) { return !IsNullOrEmpty(array); }
template <typename T> bool Any(const std::vector<T>* array) { return !IsNullOrEmpty(array); }

// Rows outer, columns inner.
template <typename T, typename F>
const std::vector<std::vector<T>>* ForEach(const std::vector<std::vector<T>>* array, F action)
{
    if (!array) {
        Log::W(LogTag::Named { "ArrayExtension" }, "Array is null!");
        return array;
    }
    for (size_t row = 0; row < array->size(); ++row)
        for (size_t column = 0; column < (*array)[row].size(); ++column)
            action(static_cast<int>(row), static_cast<int>(column), (*array)[row][column]);
    return array;
}

// A new array with the same elements; nullopt for a null or empty one.
template <typename T> std::optional<std::vector<T>> Copy(const std::vector<T>* array)
{
    if (IsNullOrEmpty(array))
        return std::nullopt;
    return *array;
}

}

}

#pragma once
#include "foundation/Log.h"
#include "foundation/StringExtension.h"

#include <string>

namespace BaseFramework {

// Null-safe helpers on maps (std::map, std::unordered_map and the like), taken by pointer.
namespace DictionaryExtension {

template <typename Map> bool IsNullOrEmpty(const Map* map) { return !map || map->empty(); }
template <typename Map> bool IsEmptyOrNull(const Map* map) { return IsNullOrEmpty(map); }
template <typename Map> bool IsNotNullAndEmpty(const Map* map) { return !IsNullOrEmpty(map); }
template <typename Map> bool IsNotEmptyAndNull(const Map* map) { return !IsNullOrEmpty(map); }

// Every entry in the map's order; a null map logs a warning and does nothing.
template <typename Map, typename F> Map* ForEach(Map* map, F action)
{
    if (!map) {
        Log::W(LogTag::Named { "DictionaryExtension" }, "Dictionary is null");
        return map;
    }
    for (auto& [key, value] : *map)
        action(key, value);
    return map;
}

// Adds the entries of `source` whose keys are missing; replaces existing keys only with
// `override`. A null map, or a null or empty source, logs a warning and changes nothing.
template <typename Map> Map* AddRange(Map* map, const Map* source, bool override)
{
    if (!map || IsNullOrEmpty(source)) {
        Log::W(LogTag::Named { "DictionaryExtension" }, "Dictionary is null");
        return map;
    }
    for (const auto& [key, value] : *source) {
        auto it = map->find(key);
        if (it == map->end())
            map->emplace(key, value);
        else if (override)
            it->second = value;
    }
    return map;
}

// "{[key, value],[key, value]}"; "{}" for a null or empty map.
template <typename Map> std::string ToCustomString(const Map* map)
{
    if (IsNullOrEmpty(map))
        return "{}";
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : *map) {
        if (!first)
            text += ",";
        first = false;
        text += StringExtension::Format("[{0}, {1}]", key, value);
    }
    return text + "}";
}

}

}

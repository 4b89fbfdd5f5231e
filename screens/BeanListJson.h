#pragma once
#include "foundation/Log.h"
#include "foundation/LogTag.h"
#include "services/LenientJson.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Nullopt unless `text` is a JSON list whose every entry reads as a T (through
// T::FromJsonObject); an entry that does not read is logged as "<what> does not read: ...".
template <typename T>
std::optional<std::vector<std::shared_ptr<T>>> ReadBeanList(
    const std::string& text, const BaseFramework::LogTag::Named& tag, const std::string& what)
{
    auto json = LenientJson::Parse(text);
    if (!json || !json->is_array())
        return std::nullopt;
    std::vector<std::shared_ptr<T>> beans;
    try {
        for (const auto& item : *json)
            beans.push_back(std::make_shared<T>(T::FromJsonObject(item)));
    } catch (const std::exception& error) {
        BaseFramework::Log::W(tag, what + " does not read: {0}", error.what());
        return std::nullopt;
    }
    return beans;
}

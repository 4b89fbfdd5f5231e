/*
 * Builds JSON text from the pairs, a comma after each, the last one overwritten by the closing
 * brace.
 */
#include "picturefiles/ColorIOSHelper.h"

namespace Logic::ColorLib::Plugins::IOS {

std::string ColorIOSHelper::DictionaryToJson(const StringDictionary& values)
{
    std::string json = "{";
    for (const auto& [key, value] : values)
        json += "\"" + key + "\":\"" + value + "\",";
    json.back() = '}';
    return json;
}

}

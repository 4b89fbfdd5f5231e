/*
 * Wraps the platform's language and country queries with a fallback to the caller's default.
 */
#include "foundation/LocalUtil.h"

#include "engine/core/AsciiText.h"
#include "foundation/AndroidNative.h"
#include "foundation/Log.h"

namespace BaseFramework {

std::string LocalUtil::GetLanguage(const std::string& defaultLanguage)
{
    // Held during the platform query too, so threads that arrive together wait for one answer.
    std::lock_guard lock(_mutex);
    if (!language.empty())
        return language;
    auto answer = AndroidNative::Local::GetLanguage(defaultLanguage);
    Log::I(LogTag::Named { "GetLanguage" }, "Get device language : {0}..", answer);
    if (answer.empty())
        answer = defaultLanguage;
    // A default used here is kept as well, so later callers get it whatever default they pass.
    language = engine::ToLowerAscii(answer);
    return language;
}

std::string LocalUtil::GetCountry(const std::string& defaultCountry)
{
    auto answer = AndroidNative::Local::GetCountry(defaultCountry);
    return answer.empty() ? defaultCountry : answer;
}

void LocalUtil::ResetForTests()
{
    std::lock_guard lock(_mutex);
    language.clear();
}

}

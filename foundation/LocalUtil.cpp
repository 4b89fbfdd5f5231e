#include "foundation/LocalUtil.h"

#include "foundation/AndroidNative.h"
#include "foundation/Log.h"

#include <cctype>

namespace BaseFramework {

std::string LocalUtil::GetLanguage(const std::string& defaultLanguage)
{
    std::lock_guard lock(_mutex);
    if (!language.empty())
        return language;
    auto answer = AndroidNative::Local::GetLanguage(defaultLanguage);
    Log::I(LogTag::Named { "GetLanguage" }, "Get device language : {0}..", answer);
    if (answer.empty())
        answer = defaultLanguage;
    for (auto& c : answer)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    language = answer;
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

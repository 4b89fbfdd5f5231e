/*
 * Looks up an honor's title and subtitle keys in the localization table and fills the subtitle's
 * format with the target number.
 */
#include "screens/HonorTexts.h"

#include "foundation/Localization.h"
#include "foundation/StringExtension.h"

namespace Logic::Scripts::V2::Honor::HonorTexts {

namespace {
std::string Localized(const std::string& key) { return BaseFramework::Localization::Instance()->GetText(key, key); }
}

std::string Title(const ::Logic::Scripts::V2::Honor::Logic::HonorBean& honor) { return Localized(honor.title); }

std::string SubTitle(const ::Logic::Scripts::V2::Honor::Logic::HonorBean& honor, int target)
{
    // The lookup comes first, so the text of a language decides where {0} stands.
    return BaseFramework::StringExtension::Format(Localized(honor.subTitle), target);
}

}

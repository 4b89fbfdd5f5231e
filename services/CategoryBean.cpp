/*
 * Holds the catalogue's categories and home sections, converts them to and from JSON, and picks
 * the display name for a language. Fields that are not set are written as null instead of being
 * left out. A section converts its category and pictures through their own functions, so a read
 * error in one of them ends the reading of the whole section.
 */
#include "services/CategoryBean.h"

#include "foundation/Localization.h"

namespace Logic::Scripts::Home::Category {

using LenientJson::Json;

std::string CategoryBean::GetLanguage(const std::string& key) const
{
    if (!language)
        return "";
    auto found = language->find(key);
    return found == language->end() ? "" : found->second;
}

std::string CategoryBean::NameFor(const std::string& code) const
{
    // An entry with empty text counts as missing. For "pt-PT" without an entry, "pt-BR" is tried
    // and then the default name; "zh-TW" goes to "zh-Hans" in the same way. For other languages
    // the second lookup repeats the first and finds nothing, which leads to the default name.
    if (auto own = GetLanguage(code); !own.empty())
        return own;
    std::string regional = code;
    if (code.starts_with("pt"))
        regional = "pt-BR";
    else if (code.starts_with("zh"))
        regional = "zh-Hans";
    if (auto text = GetLanguage(regional); !text.empty())
        return text;
    return name.value_or("");
}

std::string CategoryBean::Name() const
{
    // With no language loaded the code is empty, which normally ends at the default name.
    return NameFor(BaseFramework::Localization::Instance()->LocalLanguage().value_or(""));
}

Json CategoryBean::ToJsonObject() const
{
    Json object = Json::object();
    object["id"] = LenientJson::TextOrNull(id);
    object["name"] = LenientJson::TextOrNull(name);
    object["language"] = language ? Json(*language) : Json(nullptr);
    object["Selected"] = Selected;
    return object;
}

CategoryBean CategoryBean::FromJsonObject(const Json& object)
{
    using namespace LenientJson;
    CategoryBean b;
    ReadObject(object,
        {
            { "id", [&](const Json& v) { b.id = ReadText(v); } },
            { "name", [&](const Json& v) { b.name = ReadText(v); } },
            { "language", [&](const Json& v) { b.language = ReadTextMap(v); } },
            { "Selected", [&](const Json& v) { b.Selected = ReadBool(v); } },
        });
    return b;
}

Json HomeCategoryBean::ToJsonObject() const
{
    Json object = Json::object();
    object["categroy"] = categroy ? categroy->ToJsonObject() : Json(nullptr);
    if (paintList) {
        Json list = Json::array();
        for (const auto& bean : *paintList)
            list.push_back(bean ? bean->ToJsonObject() : Json(nullptr));
        object["paintList"] = std::move(list);
    } else {
        object["paintList"] = nullptr;
    }
    return object;
}

HomeCategoryBean HomeCategoryBean::FromJsonObject(const Json& object)
{
    using namespace LenientJson;
    HomeCategoryBean b;
    ReadObject(object,
        {
            { "categroy",
                [&](const Json& v) {
                    // A null leaves the pointer empty, so callers can tell a section without a
                    // category from one whose category has no fields.
                    if (!v.is_null())
                        b.categroy = std::make_shared<CategoryBean>(CategoryBean::FromJsonObject(v));
                } },
            { "paintList",
                [&](const Json& v) {
                    if (v.is_null())
                        return;
                    if (!v.is_array())
                        throw ReadError("paintList must be a list");
                    // Created before the loop so that an empty list stays a list and is not
                    // confused with a missing one. Null entries are skipped, so they do not
                    // survive a round trip even though ToJsonObject can write them.
                    b.paintList.emplace();
                    for (const auto& item : v)
                        if (!item.is_null())
                            b.paintList->push_back(Base::ImageItemBean::FromJsonObject(item));
                } },
        });
    return b;
}

}

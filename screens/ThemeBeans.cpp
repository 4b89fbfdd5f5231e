/*
 * Turns JSON text into theme beans: a list of themes for the discovery page, or one theme with its
 * pictures. Both readers check the outer shape first, then fill the fields by key. A value that
 * does not fit raises ReadError, which is caught here and logged, so callers see only an empty
 * result and never a half-filled one.
 */
#include "screens/ThemeBeans.h"

#include "foundation/Log.h"
#include "services/LenientJson.h"

namespace {

using LenientJson::Json;

const BaseFramework::LogTag::Named kTag { "Theme" };

}

namespace Logic::Scripts::V2::Discovery {

namespace {

// Does not catch ReadError; the caller has to.
std::shared_ptr<ThemeItemBean> ThemeFromJsonObject(const Json& object)
{
    using namespace LenientJson;
    auto bean = std::make_shared<ThemeItemBean>();
    auto& b = *bean;
    ReadObject(object,
        {
            { "id", [&](const Json& v) { b.id = ReadText(v); } },
            { "name", [&](const Json& v) { b.name = ReadText(v); } },
            { "desc", [&](const Json& v) { b.desc = ReadText(v); } },
            { "cover", [&](const Json& v) { b.cover = ReadText(v); } },
            { "product_id", [&](const Json& v) { b.product_id = ReadText(v); } },
            { "worth", [&](const Json& v) { b.worth = ReadText(v); } },
            { "Selected", [&](const Json& v) { b.Selected = ReadBool(v); } },
        });
    return bean;
}

}

std::optional<std::vector<std::shared_ptr<ThemeItemBean>>> ThemeItemBeansFromJson(std::string_view text)
{
    auto parsed = LenientJson::Parse(text);
    // Text that does not parse and JSON of another shape end here without a log line. An empty
    // list passes and gives an empty vector, which callers can tell from nullopt.
    if (!parsed || !parsed->is_array())
        return std::nullopt;
    std::vector<std::shared_ptr<ThemeItemBean>> themes;
    try {
        // Null entries are skipped, so a list of null and one theme gives one bean. The result can
        // be shorter than the list, and positions need not match.
        for (const auto& item : *parsed)
            if (!item.is_null())
                themes.push_back(ThemeFromJsonObject(item));
    } catch (const LenientJson::ReadError& error) {
        // One bad theme rejects the whole list, including the themes already read.
        BaseFramework::Log::W(kTag, "theme list does not read: {0}", error.what());
        return std::nullopt;
    }
    return themes;
}

}

namespace Logic::Scripts::V2::Discovery::ThemeDetails::Bean {

std::shared_ptr<ThemeDetailBean> ThemeDetailBean::FromJson(std::string_view text)
{
    using namespace LenientJson;
    auto parsed = Parse(text);
    if (!parsed || !parsed->is_object())
        return nullptr;
    auto bean = std::make_shared<ThemeDetailBean>();
    auto& b = *bean;
    try {
        ReadObject(*parsed,
            {
                { "id", [&](const Json& v) { b.id = ReadText(v); } },
                { "cover", [&](const Json& v) { b.cover = ReadText(v); } },
                { "name", [&](const Json& v) { b.name = ReadText(v); } },
                { "desc", [&](const Json& v) { b.desc = ReadText(v); } },
                { "product_id", [&](const Json& v) { b.product_id = ReadText(v); } },
                { "worth", [&](const Json& v) { b.worth = ReadText(v); } },
                { "paintList",
                    [&](const Json& v) {
                        // A null picture list counts as no pictures and keeps the theme; any other
                        // value that is not a list rejects the theme through the catch below.
                        if (v.is_null())
                            return;
                        if (!v.is_array())
                            throw ReadError("paintList is not a list");
                        // Pictures keep the order of the answer, with null entries left out.
                        for (const auto& item : v)
                            if (!item.is_null())
                                b.paintList.push_back(Home::Base::ImageItemBean::FromJsonObject(item));
                    } },
            });
    } catch (const ReadError& error) {
        // The partly filled bean is dropped with the return.
        BaseFramework::Log::W(kTag, "theme detail does not read: {0}", error.what());
        return nullptr;
    }
    return bean;
}

}

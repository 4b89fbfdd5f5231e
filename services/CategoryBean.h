#pragma once
#include "services/BaseItemBean.h"
#include "services/ImageItemBean.h"
#include "services/LenientJson.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Logic::Scripts::Home::Category {

// A category of the catalogue with its display names by language code.
class CategoryBean : public ListView::BaseItemBean {
public:
    // The map's text for `key`; empty when there is none.
    std::string GetLanguage(const std::string& key) const;
    // The display name in `language`: its own entry, then the regional entry the server keeps
    // for Portuguese ("pt-BR") and Chinese ("zh-Hans"), then the default name.
    std::string NameFor(const std::string& language) const;
    // The display name in the language of the loaded text table.
    std::string Name() const;

    LenientJson::Json ToJsonObject() const;
    static CategoryBean FromJsonObject(const LenientJson::Json& object); // throws LenientJson::ReadError

    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::map<std::string, std::string>> language;
};

// One home section: a category and its pictures. "categroy" is the server's spelling.
class HomeCategoryBean {
public:
    LenientJson::Json ToJsonObject() const;
    static HomeCategoryBean FromJsonObject(const LenientJson::Json& object); // throws LenientJson::ReadError

    std::shared_ptr<CategoryBean> categroy;
    std::optional<std::vector<Base::ImageItemBeanPtr>> paintList;
};

}

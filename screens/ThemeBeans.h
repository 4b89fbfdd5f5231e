#pragma once
#include "screens/ThemeItemBean.h"
#include "services/BaseItemBean.h"
#include "services/ImageItemBean.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Logic::Scripts::V2::Discovery {

// Nullopt when the text is not a JSON list of themes (a value that does not fit is logged).
std::optional<std::vector<std::shared_ptr<ThemeItemBean>>> ThemeItemBeansFromJson(std::string_view text);

}

namespace Logic::Scripts::V2::Discovery::ThemeDetails::Bean {

// A theme with its pictures, as the theme page asks for it.
class ThemeDetailBean : public ListView::BaseItemBean {
public:
    // Null when the text is not a theme record (a value that does not fit is logged).
    static std::shared_ptr<ThemeDetailBean> FromJson(std::string_view text);

    std::optional<std::string> id;
    std::optional<std::string> cover; // image URL
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::optional<std::string> product_id;
    std::optional<std::string> worth;
    std::vector<std::shared_ptr<Home::Base::ImageItemBean>> paintList;
};

// The header row of the theme page, copied from the detail.
class ThemeTopItemBean : public ListView::BaseItemBean {
public:
    std::optional<std::string> id;
    std::optional<std::string> cover;
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::optional<std::string> product_id;
    std::optional<std::string> worth;
};

// The marker row between the header and the pictures.
class ThemeEditChoiceBean : public ListView::BaseItemBean { };

}

#pragma once
#include "services/BaseItemBean.h"

#include <optional>
#include <string>

namespace Logic::Scripts::V2::Discovery {

// A theme of the discovery page: a curated collection of pictures with its cover.
class ThemeItemBean : public ListView::BaseItemBean {
public:
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> desc;
    std::optional<std::string> cover; // image URL
    std::optional<std::string> product_id;
    std::optional<std::string> worth;
};

}

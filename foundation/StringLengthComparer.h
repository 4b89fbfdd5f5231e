#pragma once
#include <optional>
#include <string_view>

namespace BaseFramework {

// Orders texts shorter first, and texts of one length by their characters. A missing text
// (nullopt) comes before any text.
struct StringLengthComparer {
    static int Compare(std::optional<std::string_view> x, std::optional<std::string_view> y)
    {
        if (!x || !y)
            return x ? 1 : y ? -1 : 0;
        if (x->size() != y->size())
            return static_cast<int>(x->size()) - static_cast<int>(y->size());
        return x->compare(*y);
    }
    // For std::sort and ordered containers.
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }
};

}

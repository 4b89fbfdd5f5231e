#pragma once
#include <climits>
#include <optional>
#include <string>

namespace ADSDK {

// What the network said about the last failure of one ad-unit task; each failure overwrites it.
struct RawError {
    // The raw code a network view passes when the network gave none.
    static constexpr int None = INT_MAX;

    bool bHasError = false; // the network supplied a raw code with the failure
    int rawErrorCode = 0; // 0 when none was supplied
    std::optional<std::string> rawErrorMessage; // none until the first failure
};

}

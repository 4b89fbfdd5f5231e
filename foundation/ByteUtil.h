#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace BaseFramework {

class ByteUtil {
public:
    static constexpr std::array<const char*, 9> SizeSuffixes { "bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB",
        "YB" };

    // A byte count in powers of 1024 with `decimalPlaces` decimals and group separators:
    // 1536 -> "1.5 KB". None (logged) for a negative number of decimals.
    static std::optional<std::string> SizeSuffix(int64_t value, int decimalPlaces = 1);
};

}

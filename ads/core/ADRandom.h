#pragma once
#include <functional>

namespace ADSDK {

// The SDK's dice: the A/B list draw and the per-user sampling number. Tests replace the source
// to pick the outcome.
class ADRandom {
public:
    // A uniform whole number in minInclusive..maxInclusive.
    static int Range(int minInclusive, int maxInclusive);
    // Null puts the default generator back.
    static void SetSource(std::function<int(int minInclusive, int maxInclusive)> source);
};

}

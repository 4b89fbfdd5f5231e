/*
 * Draws whole numbers from a replaceable source or, when none is set, from one generator seeded
 * once per process.
 */
#include "ads/core/ADRandom.h"

#include <random>

namespace ADSDK {

namespace {

std::function<int(int, int)>& Source()
{
    static std::function<int(int, int)> source;
    return source;
}

}

int ADRandom::Range(int minInclusive, int maxInclusive)
{
    // An empty or reversed range skips the source: Range(5, 3) gives 5. It also keeps the
    // distribution's need for min <= max.
    if (maxInclusive <= minInclusive)
        return minInclusive;
    if (Source())
        return Source()(minInclusive, maxInclusive);
    static std::mt19937 generator { std::random_device {}() };
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(generator);
}

void ADRandom::SetSource(std::function<int(int, int)> source) { Source() = std::move(source); }

}

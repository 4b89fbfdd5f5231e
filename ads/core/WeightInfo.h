#pragma once
#include <string>

namespace ADSDK {

// The weight of one ad unit of a placement: the configured value and what is left of it, one
// show at a time.
struct WeightInfo {
    std::string adId;
    int oriWeight = 0;
    int curWeight = 0; // starts at oriWeight, one lower per show
    int priority = 0;

    // |curWeight / oriWeight| in whole percent; 0 when no weight was configured. The quotient is
    // taken in single precision and rounded to two decimals first, so (-29, 100) gives 28: the
    // weight tables were tuned against exactly these figures.
    int getRatio() const;
};

}

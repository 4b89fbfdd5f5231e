#include "ads/core/WeightInfo.h"

#include <cmath>
#include <cstdlib>

namespace ADSDK {

int WeightInfo::getRatio() const
{
    if (oriWeight == 0)
        return 0;
    float quotient = static_cast<float>(curWeight) / static_cast<float>(oriWeight);
    // nearbyint in the default rounding mode rounds ties to even.
    double rounded = std::nearbyint(static_cast<double>(quotient) * 100.0) / 100.0;
    return std::abs(static_cast<int>(rounded * 100.0));
}

}

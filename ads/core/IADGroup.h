/*
 * An interface for reading an ad group's id, its state and a state description.
 */
#pragma once
#include "ads/core/ADEnums.h"

#include <string>

namespace ADSDK {

class IADGroup {
public:
    virtual ~IADGroup() = default;

    virtual std::string GetID() const = 0;
    virtual ADGroup_Status GetState() = 0;
    virtual std::string GetStateDescribe() = 0;
};

}

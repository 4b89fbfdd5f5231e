#pragma once
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace Logic::ColorLib::Bean {

// One palette number's progress, shown and counted by the numbers strip.
class NumberBean {
public:
    bool Filled() const { return CurrentAreaCount >= TotalAreaCount; }
    // true completes the count; false changes nothing.
    void SetFilled(bool filled)
    {
        if (filled)
            CurrentAreaCount = TotalAreaCount;
    }
    std::string ToString() const;

    engine::Color Color = engine::Color::White();
    int Number = 0; // palette number, from 1
    int TotalAreaCount = 0;
    int CurrentAreaCount = 0;
    bool Selected = false;
};

// The numbers not yet complete, in plan order. The model and the numbers strip hold the same
// list object: the strip counts fills into its beans and removes a number when it completes.
using NumberBeanList = std::vector<std::shared_ptr<NumberBean>>;

}

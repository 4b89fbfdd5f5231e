#pragma once
#include "colouring/RegionRecords.h"
#include "colouring/TaskType.h"

#include <string>

namespace Logic::ColorLib::Bean {

// Paint one region in one colour. Areas is a copy of the region's box; the filled state is
// booked on the model's own area.
class FillColorTask : public Abstract::AFillColorTask {
public:
    FillColorTask(int regionId, engine::Color color, const FillColorArea& areas)
        : Areas(areas)
        , RegionId(regionId)
        , Color(color)
    { }
    std::string ToString() const;

    FillColorArea Areas;
    int RegionId = 0;
    engine::Color Color;
};

}

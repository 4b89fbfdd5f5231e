#pragma once
#include "colouring/FillColorTask.h"
#include "engine/core/Math.h"

#include <array>
#include <string>

namespace Logic::ColorLib::Machine {

// A tap on the picture: region-map pixel (y down from the top edge) and the touch's world point.
struct FillColorTaskEvent {
    FillColorTaskEvent(std::array<int, 2> position, engine::Vector3 touchPosition)
        : Position(position)
        , TouchPosition(touchPosition)
    { }

    std::array<int, 2> Position;
    engine::Vector3 TouchPosition;
};

}

namespace Logic::ColorLib::Event {

// A number became selected. LastNumber: -2 for the automatic first selection, otherwise the
// previous number or -1.
struct ColorNumberClickEvent {
    ColorNumberClickEvent(int number, engine::Color color, int lastNumber)
        : LastNumber(lastNumber)
        , Number(number)
        , Color(color)
    { }
    std::string ToString() const;

    int LastNumber = -1;
    int Number = 0; // palette number, from 1
    engine::Color Color;
};

// One more region of a number is filled; RegionId 0 means the number had nothing left.
struct ColorFillEvent {
    int Number = 0;
    int RegionId = 0;
    engine::Color Color = engine::Color::Clear();
};

}

namespace Logic::ColorLib::DebugHelper {

// The debug auto-fill's paint job.
struct FillColorEvent {
    explicit FillColorEvent(Bean::FillColorTask task)
        : Task(std::move(task))
    { }

    Bean::FillColorTask Task;
};

}

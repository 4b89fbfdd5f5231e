#pragma once
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Logic::ColorLib::Bean {

// "RGBA(r, g, b, a)" with float channels, as log lines show colours.
std::string ColorText(const engine::Color& color);

// Where a region's number label is drawn and how large, in region-map pixels (y from the top).
struct RegionCenter {
    RegionCenter() = default;
    RegionCenter(int x, int y, int size)
        : X(x)
        , Y(y)
        , Size(size)
    { }
    bool operator==(const RegionCenter&) const = default;

    int X = 0;
    int Y = 0;
    int Size = 0;
};

// A label still to draw. Number stays 0 while no plan entry names the region.
struct NumberCenter {
    bool HasColor = false;
    int Number = 0;
    RegionCenter Center;
};

// One plan entry: the number's colour and its region ids in plan order, each once.
struct PreColorBlock {
    bool IsFilled = false;
    engine::Color Color;
    std::vector<int> Areas;
};

// A region's inclusive box in region-map pixels (Top is the smallest y) and the colour it
// shows. A clear colour (all channels 0) means the region is not filled.
struct FillColorArea {
    void Init(int x, int y)
    {
        Left = Right = x;
        Top = Bottom = y;
    }
    void Record(int x, int y)
    {
        if (x < Left)
            Left = x;
        if (x > Right)
            Right = x;
        if (y < Top)
            Top = y;
        if (y > Bottom)
            Bottom = y;
    }
    int GetWidth() const { return Right - Left + 1; }
    int GetHeight() const { return Bottom - Top + 1; }
    bool IsFilled() const { return !(Color == engine::Color::Clear()); }
    std::string ToString() const;

    int Bottom = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    engine::Color Color = engine::Color::Clear();
};

}

/*
 * Changes the colour, or one channel of it, on a UI graphic. Each public setter hands a small
 * function to With, which reads the current colour, lets the function edit it and writes it back
 * whole, so untouched channels keep their values.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "foundation/ExtensionReceiver.h"

namespace BaseFramework {

// Chainable colour setters of UI graphics; a receiver that is gone is returned unchanged.
class GraphicExtension {
public:
    template <ReceiverOf<engine::ui::Graphic> R> static R Color(R graphic, engine::Color color)
    {
        return With(graphic, [&](engine::Color& c) { c = color; });
    }
    template <ReceiverOf<engine::ui::Graphic> R> static R ColorAlpha(R graphic, float a)
    {
        return With(graphic, [&](engine::Color& c) { c.a = a; });
    }
    template <ReceiverOf<engine::ui::Graphic> R> static R ColorRed(R graphic, float r)
    {
        return With(graphic, [&](engine::Color& c) { c.r = r; });
    }
    template <ReceiverOf<engine::ui::Graphic> R> static R ColorGreen(R graphic, float g)
    {
        return With(graphic, [&](engine::Color& c) { c.g = g; });
    }
    template <ReceiverOf<engine::ui::Graphic> R> static R ColorBlue(R graphic, float b)
    {
        return With(graphic, [&](engine::Color& c) { c.b = b; });
    }

private:
    // The setters' lambdas capture by reference, which holds only because `change` is called
    // before With returns. Alpha 0.5 on (1, 1, 1, 1) writes (1, 1, 1, 0.5).
    template <typename R, typename F> static R With(R graphic, F&& change)
    {
        if (engine::ui::Graphic* alive = ExtensionReceiver::Alive(graphic)) {
            engine::Color color = alive->GetColor();
            change(color);
            alive->SetColor(color);
        }
        return graphic;
    }
};

}

#pragma once
#include "colouring/AFillColorFiller.h"

namespace Logic::ColorLib::Filler {

// A filler that renders the line art and reads the region map inside the app instead of
// through the native decoder. The game builds ColorFillerMachine; nothing builds this one.
class ColorFiller : public AFillColorFiller {
public:
    using AFillColorFiller::AFillColorFiller;

    // Renders page 0 of the line art into the line-art texture (no pixel copy is kept), then
    // looks for the saved colour layer.
    void Init(InitFinishAction initFinishAction) override;

    // Red << 16 | green << 8 | blue of a texture pixel.
    static std::int32_t Int32Color(engine::Color32 color);

protected:
    // Queues the region map's reading to the main thread: its own size becomes the region
    // size, and its pixels are read in the texture's row order.
    bool DoLoadRegion() override;
};

}

#pragma once
#include "colouring/AFillColorFiller.h"

namespace Logic::ColorLib::Filler {

// The filler the game builds: every pixel comes from the native picture decoder.
class ColorFillerMachine : public AFillColorFiller {
public:
    using AFillColorFiller::AFillColorFiller;

    // Main thread. On workers, all at once: decodes the region map, the line art, (special
    // pictures) the full-colour image and the saved colour layer, writes "origin.png" when it
    // is missing, and makes the layers' buffers. Then back on the main thread builds the
    // line-art texture and the saved layer's. Reports false when the region map or the line
    // art is short or missing.
    void Init(InitFinishAction initFinishAction) override;
    void Release() override;

    // Line-art pixel A<<24|B<<16|G<<8|R; 0 is clear.
    static engine::Color32 GetColorFromARGB(std::int32_t value);
    // Full-colour pixel R<<16|G<<8|B, opaque; 0 is clear.
    static engine::Color32 GetColorFromRGB(std::int32_t value);
    // Bytes 3, 2, 1, 0 as channels r, g, b, a, each 1 only when its byte is 255 (whole-number
    // division), 0 otherwise.
    static engine::Color ParseColor(std::int32_t value);

protected:
    bool DoLoadRegion() override;

private:
    // Worker; false when a required image did not decode.
    bool Decode();
    void FinishInit(InitFinishAction initFinishAction);
};

}

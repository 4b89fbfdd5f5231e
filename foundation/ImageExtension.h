#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "foundation/ExtensionReceiver.h"

namespace BaseFramework {

// Helpers for images and pictures shown in raw images.
class ImageExtension {
public:
    template <ReceiverOf<engine::ui::Image> R> static R FillAmount(R image, float value)
    {
        if (engine::ui::Image* alive = ExtensionReceiver::Alive(image))
            alive->SetFillAmount(value);
        return image;
    }
    // Shows a picture of `width` x `height` pixels at its native size, scaled so that it covers
    // its parent's rectangle (overflowing on one side).
    static engine::ui::RawImage* ScaleToShow(engine::ui::RawImage* image, float width, float height);
    // The same, scaled so that it fits inside the parent.
    static engine::ui::RawImage* ScaleToShowFix(engine::ui::RawImage* image, float width, float height);

private:
    static void Scale(engine::ui::RawImage* image, float width, float height, bool cover);
};

}

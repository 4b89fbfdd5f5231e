/*
 * Fits a raw image to its parent's rectangle by changing its local scale. Both public calls go
 * through Scale and return the image they were given even when nothing changed, so calls can be
 * chained.
 */
#include "foundation/ImageExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <algorithm>

namespace BaseFramework {

engine::ui::RawImage* ImageExtension::ScaleToShow(engine::ui::RawImage* image, float width, float height)
{
    Scale(image, width, height, true);
    return image;
}

engine::ui::RawImage* ImageExtension::ScaleToShowFix(engine::ui::RawImage* image, float width, float height)
{
    Scale(image, width, height, false);
    return image;
}

void ImageExtension::Scale(engine::ui::RawImage* image, float width, float height, bool cover)
{
    auto* alive = ExtensionReceiver::Alive(image);
    if (!alive || width <= 0 || height <= 0)
        return;
    auto* transform = alive->GetTransform();
    auto* parent = transform->GetParent() ? dynamic_cast<engine::RectTransform*>(transform->GetParent()) : nullptr;
    if (!parent)
        return;
    engine::Vector2 area = parent->GetSize();
    // The ratios below are relative to the picture's pixel size, so the rectangle must have that
    // size first.
    alive->SetNativeSize();
    float widthRatio = area.x / width;
    float heightRatio = area.y / height;
    // A 500 x 500 picture in a 1000 x 500 parent has ratios 2 and 1: covering uses 2, fitting uses
    // 1.
    float scale = cover ? std::max(widthRatio, heightRatio) : std::min(widthRatio, heightRatio);
    engine::Vector3 local = transform->GetLocalScale();
    transform->SetLocalScale({ scale, scale, local.z });
}

}

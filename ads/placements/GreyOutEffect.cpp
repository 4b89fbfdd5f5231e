/*
 * Swaps the graphic's colour for a grey and keeps the original to put back.
 */
#include "ads/placements/GreyOutEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void GreyOutEffect::OnEnable()
{
    auto* graphic = GetGameObject()->GetComponent<engine::ui::Graphic>();
    // Without the _applied test a second enable would save the grey as the original.
    if (!graphic || _applied)
        return;
    _original = graphic->GetColor();
    // Rec. 601 luma, the usual weights for a grey that keeps the colour's brightness.
    float grey = 0.299f * _original.r + 0.587f * _original.g + 0.114f * _original.b;
    // For the blue (0.35, 0.65, 0.95) the grey is 0.105 + 0.382 + 0.108 = 0.595.
    graphic->SetColor({ grey, grey, grey, _original.a });
    _applied = true;
}

void GreyOutEffect::OnDisable()
{
    auto* graphic = GetGameObject()->GetComponent<engine::ui::Graphic>();
    if (graphic && _applied)
        graphic->SetColor(_original);
    _applied = false;
}

/*
 * Shows a star's state through the alpha of one child image, looked up by name in Awake.
 */
#include "screens/RateStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/Log.h"

void RateStar::Awake()
{
    if (auto* selected = GetTransform()->Find("Selected"))
        _selectedTransform = selected->GetGameObject()->GetComponent<engine::ui::Image>();
    if (!_selectedTransform)
        BaseFramework::Log::W(this, "RateStar {0} has no \"Selected\" image", GetGameObject()->GetName());
}

void RateStar::SetSelected(bool selected)
{
    auto* image = _selectedTransform.Get();
    const float alpha = selected ? 1.0f : 0.0f;
    if (_isSelected == selected) {
        if (image)
            image->SetColor({ 1, 1, 1, alpha });
        return;
    }
    // The state is stored even when the image is missing, so IsSelected still answers correctly
    // and only the fade is skipped.
    _isSelected = selected;
    if (!image)
        return;
    engine::Tweens::Fade(image, alpha, kFadeSeconds);
}

/*
 * Plays a short burst at a given point: ShowPosition resets the view, tints its petals and runs
 * one tween sequence. A call during a running burst restarts it from the beginning.
 */
#include "colouring/PopAniView.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <random>

namespace Logic::ColorLib::UI::Pop {

using namespace engine;

void PopItem::SetColor(Color32 color)
{
    if (bgImage)
        bgImage->SetColor(color.ToColor());
}

void PopAniView::Awake() { _transform = GetTransform(); }

void PopAniView::ShowPosition(Vector3 position, Color32 color)
{
    static std::mt19937 random(std::random_device {}());
    // Covers a call that comes before Awake.
    if (!_transform)
        _transform = GetTransform();
    // Finds the old sequence by the target set on it below, so both calls must name the same
    // object.
    Tweens::Kill(this);
    _transform->SetLocalScale({ 0.5f, 0.5f, 0 });
    _transform->SetLocalEulerAngles({ 0, 0, static_cast<float>(random() % 360) });
    if (canvasGroup)
        canvasGroup->SetAlpha(1);
    for (auto* item : items)
        if (item)
            item->SetColor(color);
    _transform->SetPosition(position);

    auto sequence = Tweens::NewSequence();
    sequence->SetTarget(this);
    sequence->Append(Tweens::Scale(_transform, 1.0f, showDuration)->SetEase(Ease::OutQuad));
    // With the default durations this starts at 0.125 s and ends at 0.2 s, together with the fade.
    sequence->Insert(
        showDuration + remainDuration, Tweens::Scale(_transform, 1.3f, hideDuration)->SetEase(Ease::OutQuad));
    if (canvasGroup) {
        // The tween holds a handle because the group may be destroyed before the fade ends.
        Handle<ui::CanvasGroup> group(canvasGroup);
        sequence->Insert(showDuration + remainDuration,
            Tweens::Float([group] { return group ? group->GetAlpha() : 0.0f; },
                [group](float alpha) {
                    if (group)
                        group->SetAlpha(alpha);
                },
                0, hideDuration)
                ->SetEase(Ease::OutQuad));
    }
}

}

#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Forward.h"

#include <memory>

namespace engine::Tweens {

// Tweens of UI components; like the others, each dies with its component.
std::shared_ptr<Tween> Fade(ui::Graphic* target, float alpha, float seconds);
std::shared_ptr<Tween> Colour(ui::Graphic* target, Color color, float seconds);
std::shared_ptr<Tween> Fade(ui::CanvasGroup* target, float alpha, float seconds);
std::shared_ptr<Tween> FillAmount(ui::Image* target, float amount, float seconds);

}

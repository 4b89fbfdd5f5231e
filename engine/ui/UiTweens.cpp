/*
 * Builds tweens for UI components by wrapping a component's getter and setter in the generic Float
 * and Colour tweens and attaching the component as target. A null component gives a warning and an
 * already killed tween, so callers get an object to chain on either way.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <string>

namespace engine::Tweens {

namespace {
// `what` only names the caller in the warning. The getter and setter may hold the raw target
// pointer, since neither is handed on when the target is null.
template <typename T>
std::shared_ptr<Tween> ForTarget(T* target, const char* what, std::function<float()> getter,
    std::function<void(float)> setter, float end, float seconds)
{
    if (!target) {
        Debug::LogWarning(std::string("[tween] ") + what + " without a target; nothing will change");
        auto inert = Float([] { return 0.0f; }, [](float) {}, end, seconds);
        inert->Kill();
        return inert;
    }
    return Float(std::move(getter), std::move(setter), end, seconds)->SetTarget(target);
}
}

std::shared_ptr<Tween> Fade(ui::Graphic* target, float alpha, float seconds)
{
    return ForTarget(
        target, "Fade", [target] { return target->GetAlpha(); }, [target](float a) { target->SetAlpha(a); }, alpha,
        seconds);
}

std::shared_ptr<Tween> Colour(ui::Graphic* target, Color color, float seconds)
{
    if (!target) {
        Debug::LogWarning("[tween] Colour without a target; nothing will change");
        auto inert = Colour([] { return Color {}; }, [](Color) {}, color, seconds);
        inert->Kill();
        return inert;
    }
    // The lambdas hold a bare pointer, so SetTarget is what ties the tween to the component's
    // lifetime.
    return Colour([target] { return target->GetColor(); }, [target](Color c) { target->SetColor(c); }, color, seconds)
        ->SetTarget(target);
}

std::shared_ptr<Tween> Fade(ui::CanvasGroup* target, float alpha, float seconds)
{
    return ForTarget(
        target, "Fade", [target] { return target->GetAlpha(); }, [target](float a) { target->SetAlpha(a); }, alpha,
        seconds);
}

std::shared_ptr<Tween> FillAmount(ui::Image* target, float amount, float seconds)
{
    return ForTarget(
        target, "FillAmount", [target] { return target->GetFillAmount(); },
        [target](float v) { target->SetFillAmount(v); }, amount, seconds);
}

}

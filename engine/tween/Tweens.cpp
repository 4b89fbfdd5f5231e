/*
 * Builds tweens from a getter, a setter and an end value, and registers them with the running
 * engine's manager. The makers for transforms go through MakeFor, which checks the target and
 * binds the tween to it, while the makers for free values go straight to Make. The start value is
 * read when the tween starts, not when it is made, so changes made in between are taken into
 * account. The manager shares ownership, so a caller may drop the returned pointer and the tween
 * still plays.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

namespace {

// The common path for tweens that play. Seconds of 0 or less become a duration of 0, for which
// Tweener renders with progress 1 instead of dividing by zero.
template <typename T>
std::shared_ptr<Tween> Make(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds)
{
    auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, seconds);
    TweenManager::Register(tween);
    return tween;
}

// Adds the null check and the target binding to Make. `what` is used only in the warning.
template <typename T, typename Target>
std::shared_ptr<Tween> MakeFor(
    Target* target, const char* what, std::function<T()> getter, std::function<void(T)> setter, T end, float seconds)
{
    if (!target) {
        Debug::LogWarning(std::string("[tween] ") + what + " without a target; nothing will move");
        // Callers get a real object even here, so they can chain calls on the result without a
        // null check. Its getter and setter touch nothing, unlike the ones passed in, which
        // captured the null target.
        auto inert = std::make_shared<Tweener<T>>([] { return T {}; }, [](T) {}, end, seconds);
        // It is killed and never registered, so no Step will advance it.
        inert->Kill();
        return inert;
    }
    // The getter and setter hold a raw pointer, so this binding is what keeps them from being
    // called after the target is gone. It also sets the key by which Kill finds the tween.
    return Make<T>(std::move(getter), std::move(setter), end, seconds)->SetTarget(target);
}

}

// Writes world positions, so a parent that moves meanwhile does not carry the target along;
// LocalMove blends relative to the parent instead.
std::shared_ptr<Tween> Move(Transform* target, Vector3 worldPosition, float seconds)
{
    // The value type is spelled out because it cannot be deduced from lambdas passed as
    // std::function.
    return MakeFor<Vector3>(
        target, "Move", [target] { return target->GetPosition(); }, [target](Vector3 v) { target->SetPosition(v); },
        worldPosition, seconds);
}

std::shared_ptr<Tween> LocalMove(Transform* target, Vector3 localPosition, float seconds)
{
    return MakeFor<Vector3>(
        target, "LocalMove", [target] { return target->GetLocalPosition(); },
        [target](Vector3 v) { target->SetLocalPosition(v); }, localPosition, seconds);
}

std::shared_ptr<Tween> AnchorPos(RectTransform* target, Vector2 anchoredPosition, float seconds)
{
    return MakeFor<Vector2>(
        target, "AnchorPos", [target] { return target->GetAnchoredPosition(); },
        [target](Vector2 v) { target->SetAnchoredPosition(v); }, anchoredPosition, seconds);
}

std::shared_ptr<Tween> Scale(Transform* target, Vector3 localScale, float seconds)
{
    return MakeFor<Vector3>(
        target, "Scale", [target] { return target->GetLocalScale(); },
        [target](Vector3 v) { target->SetLocalScale(v); }, localScale, seconds);
}

std::shared_ptr<Tween> Scale(Transform* target, float uniformScale, float seconds)
{
    return Scale(target, Vector3 { uniformScale, uniformScale, uniformScale }, seconds);
}

// Blends each angle as a plain number and never picks the shorter way round: from 350 to 10 the
// halfway value is 180, not 0.
std::shared_ptr<Tween> Rotate(Transform* target, Vector3 worldEuler, float seconds)
{
    return MakeFor<Vector3>(
        target, "Rotate", [target] { return target->GetEulerAngles(); },
        [target](Vector3 v) { target->SetEulerAngles(v); }, worldEuler, seconds);
}

std::shared_ptr<Tween> LocalRotate(Transform* target, Vector3 localEuler, float seconds)
{
    return MakeFor<Vector3>(
        target, "LocalRotate", [target] { return target->GetLocalEulerAngles(); },
        [target](Vector3 v) { target->SetLocalEulerAngles(v); }, localEuler, seconds);
}

std::shared_ptr<Tween> SizeDelta(RectTransform* target, Vector2 sizeDelta, float seconds)
{
    return MakeFor<Vector2>(
        target, "SizeDelta", [target] { return target->GetSizeDelta(); },
        [target](Vector2 v) { target->SetSizeDelta(v); }, sizeDelta, seconds);
}

// No target is bound here, so until the caller sets one, Kill for an object will not find this
// tween. Vector and Colour work the same way.
std::shared_ptr<Tween> Float(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds)
{
    return Make<float>(std::move(getter), std::move(setter), end, seconds);
}

std::shared_ptr<Tween> Vector(
    std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float seconds)
{
    return Make<Vector2>(std::move(getter), std::move(setter), end, seconds);
}

std::shared_ptr<Tween> Colour(
    std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds)
{
    return Make<Color>(std::move(getter), std::move(setter), end, seconds);
}

std::shared_ptr<Sequence> NewSequence() { return Sequence::Create(); }

// Checks for an engine first, because there is no manager to ask without one; nothing can be
// playing then, so the answer is 0.
int Kill(const Object* target, bool complete)
{
    if (!Engine::Exists())
        return 0;
    // Converts the object to the same kind of key that the manager compares with each tween's own.
    return Engine::Current().GetService<TweenManager>().Kill(Tween::TargetKey(target), complete);
}

int KillAll(bool complete)
{
    if (!Engine::Exists())
        return 0;
    return Engine::Current().GetService<TweenManager>().KillAll(complete);
}

}

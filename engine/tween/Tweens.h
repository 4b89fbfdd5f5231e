#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <memory>

namespace engine::Tweens {

// Makers of the common tweens. Each plays from the next frame, dies with its target, and
// given a null target logs a warning and returns a tween that never plays.
std::shared_ptr<Tween> Move(Transform* target, Vector3 worldPosition, float seconds);
std::shared_ptr<Tween> LocalMove(Transform* target, Vector3 localPosition, float seconds);
std::shared_ptr<Tween> AnchorPos(RectTransform* target, Vector2 anchoredPosition, float seconds);
std::shared_ptr<Tween> Scale(Transform* target, Vector3 localScale, float seconds);
std::shared_ptr<Tween> Scale(Transform* target, float uniformScale, float seconds);
// Angles in degrees, taken literally: a turn to -360 spins once (a spinner with endless loops).
std::shared_ptr<Tween> Rotate(Transform* target, Vector3 worldEuler, float seconds);
std::shared_ptr<Tween> LocalRotate(Transform* target, Vector3 localEuler, float seconds);
std::shared_ptr<Tween> SizeDelta(RectTransform* target, Vector2 sizeDelta, float seconds);

// Any value through a getter and a setter; give the object they belong to as `target` so that
// the tween dies with it.
std::shared_ptr<Tween> Float(
    std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
std::shared_ptr<Tween> Vector(
    std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float seconds);
std::shared_ptr<Tween> Colour(
    std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds);

std::shared_ptr<Sequence> NewSequence();

// Kills the tweens made for `target`; returns how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);

}

/*
 * Declares the tween types so headers can name them without definitions.
 */
#pragma once

namespace engine {
class Sequence;
class Tween;
class TweenManager;
template <typename T> class Tweener;
enum class Ease;
enum class LoopType;
}

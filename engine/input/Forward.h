/*
 * Forward-declares the input types; the scoped enums use int as underlying type.
 */
#pragma once

namespace engine {
class InputSystem;
class ScriptedTouches;
struct Touch;
enum class KeyCode;
enum class PointerButton;
enum class TouchPhase;
}

/*
 * Names gfx types so that headers can refer to them without their definitions.
 */
#pragma once

namespace engine {
class Sprite;
class Texture2D;
struct GifAnimation;
struct Image;
struct RectInt;
enum class FilterMode;
enum class TextureFormat;
}

/*
 * Declares the UI types by name, so headers that only point to them can do without the full
 * definitions and avoid include cycles.
 */
#pragma once
#include "engine/gfx/Forward.h"

namespace engine::ui {
class Animation;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class EventSystem;
class FontMetrics;
class GifImage;
class Graphic;
class Image;
class ListItem;
class Material;
class RecyclingListView;
class RawImage;
class RectMask2D;
class Scrollbar;
class ScrollRect;
class Selectable;
class Slider;
class Text;
struct PointerEventData;
template <typename... Args> class UiEvent;
}

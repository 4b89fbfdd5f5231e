/*
 * Names render types so headers can refer to them without their definitions.
 */
#pragma once

namespace engine {
class DisplayList;
class Font;
class FontLibrary;
class FreeTypeFontMetrics;
class Framebuffer;
class ImmediateGui;
class Painter;
class Renderer;
struct DrawCommand;
struct GUIStyle;
}

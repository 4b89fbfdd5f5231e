#pragma once
#include "engine/render/DisplayList.h"

namespace engine {

// Turns the active UI canvases into draw commands, back to front: per object its graphics
// (images, raw images, texts), then its children in sibling order. Canvas groups fade their
// subtrees; RectMask2D clips them to its rectangle.
void DrawCanvases(DisplayList& list);

}

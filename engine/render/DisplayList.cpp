/*
 * Builds commands for the three simple kinds of drawing and appends each through Add, so call
 * order is painting order. Fields that a kind doesn't use keep the defaults of DrawCommand.
 */
#include "engine/render/DisplayList.h"

namespace engine {

void DisplayList::FillRect(const Matrix2D& toScreen, const Rect& local, Color color, RectInt clip)
{
    DrawCommand command;
    command.kind = DrawKind::Fill;
    command.toScreen = toScreen;
    command.local = local;
    command.color = color;
    command.clip = clip;
    Add(std::move(command));
}

void DisplayList::DrawTexture(std::shared_ptr<Texture2D> texture, const Matrix2D& toScreen, const Rect& local, Rect uv,
    Color tint, FilterMode filter, RectInt clip)
{
    DrawCommand command;
    command.kind = DrawKind::Texture;
    // The command shares ownership, so the texture stays alive until the command is destroyed,
    // even if the caller drops it.
    command.texture = std::move(texture);
    command.toScreen = toScreen;
    command.local = local;
    command.uv = uv;
    command.color = tint;
    command.filter = filter;
    command.clip = clip;
    Add(std::move(command));
}

void DisplayList::DrawText(std::shared_ptr<Font> font, std::string text, int fontSize, const Matrix2D& toScreen,
    const Rect& local, Color color, TextAlign align, RectInt clip)
{
    DrawCommand command;
    command.kind = DrawKind::Text;
    command.font = std::move(font);
    // The text is moved into the command, which therefore doesn't depend on the caller's string.
    command.text = std::move(text);
    command.fontSize = fontSize;
    command.toScreen = toScreen;
    command.local = local;
    command.color = color;
    command.align = align;
    command.clip = clip;
    Add(std::move(command));
}

}

/*
 * Runs registered GUI handlers as a draw source of the renderer and turns their labels into text
 * commands. During a pass the current display list is held in a file-wide pointer, which is how
 * the free label functions find their target. Outside a pass that pointer is null and labels are
 * refused.
 */
#include "engine/render/ImmediateGui.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

DisplayList* passList = nullptr; // set while a GUI pass runs

// The style's own font comes first; without one and without an engine the result is null.
std::shared_ptr<Font> StyleFont(const GUIStyle& style)
{
    if (style.font)
        return style.font;
    return Engine::Exists() ? Engine::Current().GetService<FontLibrary>().GetDefault() : nullptr;
}

}

Vector2 GUIStyle::CalcSize(const std::string& text) const
{
    auto face = StyleFont(*this);
    return face ? face->Measure(text, fontSize) : Vector2 {};
}

// The renderer is made first, inside this constructor, so the engine destroys it after us.
ImmediateGui::ImmediateGui(Engine& engine)
    : _renderer(engine.GetService<Renderer>())
{
    _source = _renderer.AddDrawSource(kDrawOrder, [this](DisplayList& list) { RunPass(list); });
}

// The draw source captures `this`, so it must be removed before the object goes away.
ImmediateGui::~ImmediateGui() { _renderer.RemoveDrawSource(_source); }

int ImmediateGui::AddHandler(Component* host, std::function<void()> onGui)
{
    int id = _nextId++;
    _handlers.push_back({ id, Handle<Component>(host), std::move(onGui) });
    return id;
}

void ImmediateGui::RemoveHandler(int id)
{
    for (auto& handler : _handlers)
        if (handler.id == id)
            handler.onGui = nullptr; // erased after the pass; a handler may remove itself
}

void ImmediateGui::RunPass(DisplayList& list)
{
    // Erasing happens before the loop, while no handler runs, so indices cannot shift under it.
    std::erase_if(_handlers, [](const Handler& h) { return !h.host || !h.onGui; });
    passList = &list;
    // The size is read again on each step, so a handler added during the pass already runs in this
    // one.
    for (size_t i = 0; i < _handlers.size(); ++i) {
        auto handler = _handlers[i]; // a copy: handlers may add handlers
        if (handler.onGui && handler.host && handler.host->IsActiveAndEnabled())
            handler.onGui();
    }
    passList = nullptr;
}

namespace GUI {

void Label(Rect position, const std::string& text, const GUIStyle& style)
{
    if (!passList) {
        Debug::LogError("GUI::Label called outside a GUI handler; ignored");
        return;
    }
    if (text.empty())
        return;
    float height = float(Screen::GetHeight());
    // Flips from y down to y up: on a 1080-pixel screen, y 10 with height 20 becomes 1080 - 10 -
    // 20 = 1050.
    Rect screen { position.x, height - position.y - position.height, position.width, position.height };
    passList->DrawText(
        StyleFont(style), text, style.fontSize, Matrix2D::Identity(), screen, style.textColor, style.alignment);
}

void Label(Rect position, const std::string& text) { Label(position, text, GetLabelStyle()); }

// One static instance, so a change made by a handler carries over to later labels and frames.
GUIStyle& GetLabelStyle()
{
    static GUIStyle style;
    return style;
}

}

}

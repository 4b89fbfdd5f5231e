#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Forward.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How an immediate-mode label looks. Sizes are screen pixels.
struct GUIStyle {
    int fontSize = 14;
    Color textColor = Color::White();
    TextAlign alignment = TextAlign::UpperLeft;
    std::shared_ptr<Font> font; // the default font when empty

    // The size the text takes when drawn with this style; a label drawn at a rectangle's
    // corner keeps all its glyphs within that corner plus this size.
    Vector2 CalcSize(const std::string& text) const;
};

// Runs the components' immediate-mode GUI handlers once per rendered frame, after the UI, so
// their labels draw on top. Per engine (`GetService<ImmediateGui>()`).
//
//     _gui = gui.AddHandler(this, [this] { GUI::Label(rect, "12", style); });
//
// A handler runs only while its host is active and enabled, and is dropped when the host is
// destroyed; removing it by id is only needed to stop earlier.
class ImmediateGui {
public:
    explicit ImmediateGui(Engine& engine);
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    int AddHandler(Component* host, std::function<void()> onGui);
    void RemoveHandler(int id);

    static constexpr int kDrawOrder = 1000; // after the canvases

private:
    struct Handler {
        int id;
        Handle<Component> host;
        std::function<void()> onGui;
    };
    void RunPass(DisplayList& list);

    Renderer& _renderer;
    std::vector<Handler> _handlers;
    int _nextId = 1;
    int _source = 0;
};

// Calls valid inside a GUI handler. GUI coordinates are screen pixels from the top-left corner,
// y growing downwards.
namespace GUI {
void Label(Rect position, const std::string& text, const GUIStyle& style);
void Label(Rect position, const std::string& text);
// The label style handlers share (its colour and size may be changed by them).
GUIStyle& GetLabelStyle();
}

}

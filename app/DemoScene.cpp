/*
 * Draws and plays a small colour-by-number grid. Update turns touches into pan, zoom or a tap; a
 * tap selects a palette number or paints a cell into the colour texture. Draw and DrawNumbers run
 * from callbacks registered while the component is enabled. Drawing, labels and hit testing share
 * PictureToScreen and Swatch, so what is seen and what is tapped stay aligned.
 */
#include "app/DemoScene.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/InputSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <string>

namespace app {
namespace {

using namespace engine;

// 6 by 8 cells of 40 pixels make a picture of 240 by 320 pixels.
constexpr int kColumns = 6, kRows = 8, kCell = 40;
constexpr int kBarHeight = 120;
constexpr std::array<Color32, 4> kPalette { Color32 { 240, 120, 90, 255 }, Color32 { 250, 210, 90, 255 },
    Color32 { 110, 190, 140, 255 }, Color32 { 90, 150, 230, 255 } };

// Cells are indexed row * kColumns + column, in _filled as well as in NumberOf. _colour holds the
// paint and _lines the grid above it, both at the same size.
class DemoPicture : public Component {
protected:
    void Awake() override
    {
        int w = kColumns * kCell, h = kRows * kCell;
        _colour = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
        _colour->SetPixels32(std::vector<Color32>(size_t(w) * h, Color32 { 255, 255, 255, 255 }));
        _colour->Apply();
        _lines = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
        // A line covers the first two pixels of a cell in both directions, and the last two
        // columns and rows close the outer edge: x = 0, 1, 40, 41 and so on, then 238 and 239.
        std::vector<Color32> art(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x % kCell < 2 || y % kCell < 2 || x >= w - 2 || y >= h - 2)
                    art[size_t(y) * w + x] = { 30, 30, 30, 255 };
        _lines->SetPixels32(art);
        _lines->Apply();
        _filled.assign(kColumns * kRows, false);
    }

    void OnEnable() override
    {
        auto& engine = Engine::Current();
        // The handle is tested on every call, so a callback that outlives the component draws
        // nothing.
        _source = engine.GetService<Renderer>().AddDrawSource(0, [self = Handle<DemoPicture>(this)](DisplayList& list) {
            if (self)
                self->Draw(list);
        });
        _gui = engine.GetService<ImmediateGui>().AddHandler(this, [this] { DrawNumbers(); });
    }

    // Undoes both registrations of OnEnable by their ids, so that enabling again does not draw
    // twice.
    void OnDisable() override
    {
        auto& engine = Engine::Current();
        engine.GetService<Renderer>().RemoveDrawSource(_source);
        engine.GetService<ImmediateGui>().RemoveHandler(_gui);
    }

    void Update() override
    {
        if (Input::GetKeyDown(KeyCode::Escape))
            Application::Quit();
        int count = Input::GetTouchCount();
        if (count == 2) {
            float distance = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
            // Zero means no pinch is running. The first frame with two fingers stores their
            // distance and the current zoom as the base for later frames.
            if (_pinchStart <= 0) {
                _pinchStart = distance;
                _pinchZoom = _zoom;
            }
            // Scales the zoom held at the start of the pinch: from 100 pixels at zoom 1, a spread
            // to 250 gives 2.5 and one to 500 is held at 4. The lower bound of 1 avoids a division
            // by zero when both fingers are on one point.
            _zoom = std::clamp(_pinchZoom * distance / std::max(_pinchStart, 1.0f), 1.0f, 4.0f);
            // Keeps the finger that stays down after a pinch from counting as a tap when it lifts.
            _moved = true;
        } else if (count == 1) {
            _pinchStart = 0;
            Touch touch = Input::GetTouch(0);
            if (touch.phase == TouchPhase::Began) {
                _pressedAt = touch.position;
                _moved = false;
            }
            // Up to 20 pixels of drift still counts as a tap. Once past that, the touch stays a
            // drag until a new one begins.
            if (Vector2::Distance(touch.position, _pressedAt) > 20)
                _moved = true;
            if (_moved && touch.phase == TouchPhase::Moved)
                _pan += touch.deltaPosition;
            if (touch.phase == TouchPhase::Ended && !_moved)
                Tap(touch.position);
        } else {
            _pinchStart = 0;
        }
    }

private:
    // Picture pixels -> screen: fitted to the width above the bar, zoomed about its centre,
    // mirrored so texture row 0 shows at the top.
    Matrix2D PictureToScreen() const
    {
        // The tighter direction wins. On a 720 by 1280 screen the width gives 680 / 240 = 2.83 and
        // the height 1120 / 320 = 3.5, so 2.83 is used, with a margin of 20 pixels at each side.
        float fit = std::min(float(Screen::GetWidth() - 40) / (kColumns * kCell),
            float(Screen::GetHeight() - kBarHeight - 40) / (kRows * kCell));
        float s = fit * _zoom;
        Vector2 centre { Screen::GetWidth() / 2.0f + _pan.x, (Screen::GetHeight() + kBarHeight) / 2.0f + _pan.y };
        // The negative y scale does the mirroring. On that 720 by 1280 screen, without pan or
        // zoom, the centre is (360, 700), so texture row 0 lands at y = 1153.3 and row 320 at
        // 246.7.
        return { s, 0, 0, -s, centre.x - s * kColumns * kCell / 2, centre.y + s * kRows * kCell / 2 };
    }
    RectInt Viewport() const { return { 0, kBarHeight, Screen::GetWidth(), Screen::GetHeight() - kBarHeight }; }
    // Computed from the index rather than stored, always within 1 to 4. Cell 10 gives 70 / 3 = 23,
    // plus 10 / 6 = 1, so 24 % 4 + 1 = 1.
    int NumberOf(int cell) const { return (cell * 7 / 3 + cell / kColumns) % int(kPalette.size()) + 1; }

    // Later calls cover earlier ones: background, paint, grid lines, bar, then swatches.
    void Draw(DisplayList& list) const
    {
        float w = float(Screen::GetWidth()), h = float(Screen::GetHeight());
        list.FillRect(Matrix2D::Identity(), { 0, 0, w, h }, Color(0.93f, 0.92f, 0.89f));
        Rect picture { 0, 0, float(kColumns * kCell), float(kRows * kCell) };
        list.DrawTexture(
            _colour, PictureToScreen(), picture, { 0, 0, 1, 1 }, Color::White(), FilterMode::Point, Viewport());
        list.DrawTexture(
            _lines, PictureToScreen(), picture, { 0, 0, 1, 1 }, Color::White(), FilterMode::Point, Viewport());
        list.FillRect(Matrix2D::Identity(), { 0, 0, w, float(kBarHeight) }, Color::White());
        auto font = Engine::Current().GetService<FontLibrary>().GetDefault();
        for (int i = 0; i < int(kPalette.size()); ++i) {
            Rect swatch = Swatch(i);
            // Drawn before the swatch and 4 pixels larger on each side, so it shows as a frame
            // around the selected colour.
            if (i + 1 == _selected)
                list.FillRect(Matrix2D::Identity(), { swatch.x - 4, swatch.y - 4, swatch.width + 8, swatch.height + 8 },
                    Color(0.2f, 0.2f, 0.2f));
            list.FillRect(Matrix2D::Identity(), swatch, kPalette[size_t(i)].ToColor());
            list.DrawText(
                font, std::to_string(i + 1), 28, Matrix2D::Identity(), swatch, Color::Black(), TextAlign::MiddleCenter);
        }
    }

    Rect Swatch(int i) const
    {
        // Equal gaps between and beside the swatches: at a width of 720, (720 - 288) / 5 = 86.4,
        // so the first starts at 86.4 and the second at 244.8.
        float size = 72, gap = (Screen::GetWidth() - size * kPalette.size()) / (kPalette.size() + 1);
        return { gap + i * (size + gap), (kBarHeight - size) / 2, size, size };
    }

    void DrawNumbers()
    {
        Matrix2D m = PictureToScreen();
        GUIStyle style;
        style.textColor = Color(0.35f, 0.35f, 0.35f);
        // 45% of a cell's side on the screen: a scale of 1 gives 18, a scale of 2.83 gives 51,
        // which is cut to 50.
        style.fontSize = std::clamp(int(m.a * kCell * 0.45f), 8, 50);
        for (int cell = 0; cell < kColumns * kRows; ++cell) {
            if (_filled[size_t(cell)])
                continue;
            Vector2 centre = m.Apply({ (cell % kColumns + 0.5f) * kCell, (cell / kColumns + 0.5f) * kCell });
            // Labels are not given the picture's viewport, so cells whose centre lies near or
            // below the bar's edge, or off the screen, are skipped here.
            if (centre.y < kBarHeight + 10 || centre.y > Screen::GetHeight() || centre.x < 0
                || centre.x > Screen::GetWidth())
                continue;
            std::string text = std::to_string(NumberOf(cell));
            Vector2 size = style.CalcSize(text);
            // GUI positions count y from the top while screen points count from the bottom, hence
            // the subtraction. Half the text size centres the label on its cell.
            GUI::Label({ centre.x - size.x / 2, Screen::GetHeight() - centre.y - size.y / 2, 100, 100 }, text, style);
        }
    }

    void Tap(Vector2 at)
    {
        for (int i = 0; i < int(kPalette.size()); ++i)
            if (Swatch(i).Contains(at))
                _selected = i + 1;
        // Swatches lie wholly inside the bar, so choosing a colour never also paints a cell.
        if (at.y < kBarHeight)
            return;
        Vector2 p = PictureToScreen().Inverse().Apply(at);
        int column = int(p.x) / kCell, row = int(p.y) / kCell;
        // The sign is tested on the floats because the conversion to int rounds towards zero: -0.5
        // would otherwise pass as column 0.
        if (p.x < 0 || p.y < 0 || column >= kColumns || row >= kRows)
            return;
        int cell = row * kColumns + column;
        // A wrong number or a painted cell leaves the picture unchanged.
        if (_filled[size_t(cell)] || NumberOf(cell) != _selected)
            return;
        _filled[size_t(cell)] = true;
        RectInt block { column * kCell, row * kCell, kCell, kCell };
        // Rewrites the cell's 40 by 40 block alone. Number 1 is palette entry 0.
        _colour->SetPixels32(block, std::vector<Color32>(kCell * kCell, kPalette[size_t(_selected - 1)]));
        _colour->Apply();
    }

    std::shared_ptr<Texture2D> _colour, _lines;
    std::vector<bool> _filled;
    int _selected = 1;
    float _zoom = 1, _pinchStart = 0, _pinchZoom = 1;
    Vector2 _pan {}, _pressedAt {};
    bool _moved = false;
    int _source = 0, _gui = 0;
};

}

void RegisterDemoScene(Engine& engine)
{
    engine.RegisterScene(kDemoSceneName, [](Scene&) { GameObject::Create("Demo")->AddComponent<DemoPicture>(); });
}

}

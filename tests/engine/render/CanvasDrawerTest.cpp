#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>

using namespace engine;

namespace {

constexpr Color32 kBlack { 0, 0, 0, 255 };
constexpr Color32 kRed { 255, 0, 0, 255 };
constexpr Color32 kBlue { 0, 0, 255, 255 };

// A 200 x 300 screen with an overlay canvas at half scale: 400 x 600 canvas units.
class CanvasDrawerTest : public testing_support::EngineFixture {
protected:
    CanvasDrawerTest()
    {
        // The size is set before the canvas exists, so that the Refresh below already works with
        // 200 x 300.
        Screen::SetSize(200, 300);
        GetEngine().GetService<Renderer>(); // installs the real font metrics, as the front ends do first
        auto* object = GameObject::CreateUI("Canvas");
        auto* scaler = object->AddComponent<ui::CanvasScaler>();
        scaler->SetConstantScaleFactor(0.5f);
        canvas = object->AddComponent<ui::Canvas>();
        canvas->Refresh();
    }

    // A rectangle of `size` with its lower-left corner at `corner`, in canvas units.
    static GameObject* Box(const char* name, GameObject* parent, Vector2 corner, Vector2 size)
    {
        auto* object = GameObject::CreateUI(name, parent);
        auto* rect = object->GetRectTransform();
        // With both anchors on the parent's lower-left corner the rectangle does not stretch with
        // the parent: the size delta is the size itself, and with a zero pivot the anchored
        // position is where the lower-left corner goes.
        rect->SetAnchorMin({ 0, 0 });
        rect->SetAnchorMax({ 0, 0 });
        rect->SetPivot({ 0, 0 });
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(corner);
        return object;
    }
    GameObject* Root() const { return canvas->GetGameObject(); }
    // Renders a new frame on each call. Keep the reference when many pixels of an unchanged scene
    // are needed.
    const Framebuffer& Frame() { return GetEngine().GetService<Renderer>().RenderNow(); }
    // Costs one full render per pixel read, which is fine for a few probes and picks up changes
    // made since the last one.
    Color32 At(int x, int y) { return Frame().GetPixel(x, y); }

    ui::Canvas* canvas = nullptr;
};

// Two texels side by side in one row. The middle of the texture, u = 0.5, is where the colours
// meet, which is what the filter and UV checks rely on.
std::shared_ptr<Texture2D> Columns(Color32 left, Color32 right)
{
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixels32(std::vector<Color32> { left, right });
    texture->Apply();
    return texture;
}

}

TEST_F(CanvasDrawerTest, DrawsGraphicsScaledByTheCanvas)
{
    auto* red = Box("Red", Root(), { 0, 0 }, { 100, 100 })->AddComponent<ui::Image>();
    red->SetColor(Color::Red());
    auto* raw = Box("Raw", Root(), { 200, 0 }, { 100, 100 })->AddComponent<ui::RawImage>();
    raw->SetTexture(Columns(kRed, kBlue));
    // With bilinear filtering the samples just right of u = 0.5 would mix in red from the left
    // column, and the exact comparison at x = 101 would fail.
    raw->GetTexture()->SetFilterMode(FilterMode::Point);
    raw->SetUvRect({ 0.5f, 0, 0.5f, 1 }); // the right column only

    EXPECT_EQ(At(25, 25), kRed); // canvas (50, 50) at scale 0.5
    // 100 canvas units become 50 pixels, so 49 is the last pixel covered and 50 the first one
    // outside.
    EXPECT_EQ(At(49, 49), kRed);
    EXPECT_EQ(At(50, 50), kBlack);
    // The box starts at canvas x = 200, which is screen 100, and ends before 150.
    EXPECT_EQ(At(101, 25), kBlue);
    EXPECT_EQ(At(149, 49), kBlue);
}

TEST_F(CanvasDrawerTest, GroupsFadeAndMasksClipTheirSubtrees)
{
    auto* faded = Box("Faded", Root(), { 0, 0 }, { 400, 100 });
    // The group sits on a parent without a graphic of its own, so the fade can be seen only if the
    // alpha reaches the child.
    faded->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    Box("Child", faded, { 0, 0 }, { 400, 100 })->AddComponent<ui::Image>()->SetColor(Color::White());

    // Canvas (100, 200) to (300, 400) is screen x 50 to 149 and y 100 to 199. The content below
    // spans screen x 0 to 199 and y 50 to 249, so the three black probes lie on content that the
    // mask has to cut away.
    auto* viewport = Box("Viewport", Root(), { 100, 200 }, { 200, 200 });
    viewport->AddComponent<ui::RectMask2D>();
    // Content larger than the viewport, as a scroll view's is.
    Box("Content", viewport, { -100, -100 }, { 400, 400 })->AddComponent<ui::Image>()->SetColor(Color::Blue());

    // White at alpha 0.5 over black gives 127.5, hence the tolerance of 1.
    EXPECT_NEAR(At(100, 25).r, 128, 1);
    EXPECT_EQ(At(75, 150), kBlue); // inside the viewport (canvas 150, 300)
    EXPECT_EQ(At(49, 150), kBlack); // left of it
    EXPECT_EQ(At(75, 201), kBlack); // above it
    EXPECT_EQ(At(75, 99), kBlack); // below it
}

TEST_F(CanvasDrawerTest, SkipsWhatIsInactiveOrDisabledAndDrawsCanvasesInSortingOrder)
{
    auto* hidden = Box("Hidden", Root(), { 0, 0 }, { 400, 600 });
    hidden->AddComponent<ui::Image>()->SetColor(Color::Red());
    hidden->SetActive(false);
    auto* disabled = Box("Disabled", Root(), { 0, 0 }, { 400, 600 })->AddComponent<ui::Image>();
    disabled->SetColor(Color::Red());
    disabled->SetEnabled(false);
    // Both boxes would cover the whole screen in red, so one black pixel shows that neither was
    // drawn.
    EXPECT_EQ(At(100, 150), kBlack);

    auto* topObject = GameObject::CreateUI("Top");
    auto* top = topObject->AddComponent<ui::Canvas>();
    top->SetSortingOrder(5);
    top->Refresh();
    // Blue is created before green, so it can win at (10, 10) only through the sorting order of
    // its canvas, not by being added last.
    Box("Blue", topObject, { 0, 0 }, { 100, 100 })->AddComponent<ui::Image>()->SetColor(Color::Blue());
    Box("Green", Root(), { 0, 0 }, { 100, 100 })->AddComponent<ui::Image>()->SetColor(Color::Green());
    EXPECT_EQ(At(10, 10), kBlue);
    // No Refresh follows: the new order has to take effect in the next rendered frame.
    top->SetSortingOrder(-5);
    EXPECT_EQ(At(10, 10), (Color32 { 0, 255, 0, 255 }));
}

TEST_F(CanvasDrawerTest, PointFilteredTexturesKeepExactColoursWhenMagnified)
{
    auto texture = Columns({ 10, 20, 30, 255 }, { 200, 100, 50, 255 });
    auto* raw = Box("Picture", Root(), { 0, 0 }, { 400, 100 })->AddComponent<ui::RawImage>();
    raw->SetTexture(texture);
    texture->SetFilterMode(FilterMode::Point);
    // Row 20 crosses the full width of the picture, 200 pixels for 2 texels. Any blended value
    // fails, and the streamed x names the column.
    for (int x = 0; x < 200; ++x) {
        Color32 p = At(x, 20);
        ASSERT_TRUE(p == (Color32 { 10, 20, 30, 255 }) || p == (Color32 { 200, 100, 50, 255 })) << x;
    }
    texture->SetFilterMode(FilterMode::Bilinear);
    EXPECT_NE(Frame().GetPixel(100, 20), (Color32 { 10, 20, 30, 255 }));
}

TEST_F(CanvasDrawerTest, SlicedAndFilledImages)
{
    auto frameTexture = Texture2D::Create(4, 4);
    std::vector<Color32> pixels(16, kRed);
    // Row-major indices of the inner 2 x 2 texels: 5 is (1, 1) and 10 is (2, 2). The other twelve
    // stay red as a frame one texel wide.
    for (int i : { 5, 6, 9, 10 })
        pixels[i] = kBlue;
    frameTexture->SetPixels32(pixels);
    frameTexture->SetFilterMode(FilterMode::Point);
    // At 50 pixels per unit a sprite pixel is 2 canvas units: 1 screen pixel at this canvas's scale.
    auto sprite = Sprite::Create(frameTexture, { 0, 0, 4, 4 }, { 0.5f, 0.5f }, 50, { 1, 1, 1, 1 });
    auto* sliced = Box("Sliced", Root(), { 0, 0 }, { 200, 100 })->AddComponent<ui::Image>();
    sliced->SetSprite(sprite);
    sliced->SetType(ui::Image::Type::Sliced);
    EXPECT_EQ(At(0, 25), kRed); // the 2-unit border is 1 screen pixel
    EXPECT_EQ(At(1, 25), kBlue);
    EXPECT_EQ(At(99, 25), kRed);

    auto white = Texture2D::Create(1, 1);
    white->SetPixels32(std::vector<Color32> { { 255, 255, 255, 255 } });
    // On screen the bar covers x 0 to 199 and y 100 to 109. A quarter of the width is 50 pixels,
    // so x = 40 is filled and x = 60 is not.
    auto* bar = Box("Bar", Root(), { 0, 200 }, { 400, 20 })->AddComponent<ui::Image>();
    bar->SetSprite(Sprite::Create(white));
    bar->SetType(ui::Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    EXPECT_EQ(At(40, 105).r, 255);
    EXPECT_EQ(At(60, 105), kBlack);

    // On screen the dial covers x 0 to 99 and y 200 to 299, with its centre at (50, 250). The
    // three probes sit in the upper-right, upper-left and lower-right quarters.
    auto* dial = Box("Dial", Root(), { 0, 400 }, { 200, 200 })->AddComponent<ui::Image>();
    dial->SetSprite(Sprite::Create(white));
    dial->SetType(ui::Image::Type::Filled);
    dial->SetFillMethod(ui::Image::FillMethod::Radial360);
    dial->SetFillAmount(0.25f); // clockwise from the top: the upper-right quarter
    EXPECT_EQ(At(75, 275).r, 255);
    EXPECT_EQ(At(25, 275), kBlack);
    EXPECT_EQ(At(75, 225), kBlack);
}

TEST_F(CanvasDrawerTest, TextLayoutAndDrawingAgreeOnWidths)
{
    auto* object = Box("Label", Root(), { 0, 0 }, { 400, 100 });
    auto* text = object->AddComponent<ui::Text>();
    text->SetText("Colour 12");
    text->SetFontSize(40);
    text->SetColor(Color::White());
    text->SetAlignment(ui::TextAnchor::UpperLeft);
    auto font = GetEngine().GetService<FontLibrary>().GetDefault();
    ASSERT_TRUE(font);
    // The layout width must equal the font's own measurement at the unscaled size of 40. The
    // canvas scale comes in only when drawing.
    EXPECT_FLOAT_EQ(text->GetPreferredWidth(), font->MeasureLineWidth("Colour 12", 40));

    // One frame is kept for the whole scan, since At() would render 10,000 times here.
    const Framebuffer& frame = Frame();
    int maxX = -1;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
            if (frame.GetPixel(x, y).r > 0)
                maxX = std::max(maxX, x);
    // Drawn at half scale: the ink ends within the halved measured width.
    EXPECT_GT(maxX, 0);
    // The label starts at x = 0, so maxX + 1 is the ink's width. For a preferred width of 171 the
    // ink may be at most 86 + 1 = 87 pixels wide and at least 85 - 4 = 81, which leaves room for
    // rounding and for the blank space after the last glyph.
    EXPECT_LE(maxX + 1, int(std::ceil(text->GetPreferredWidth() / 2)) + 1);
    EXPECT_GE(maxX + 1, int(text->GetPreferredWidth() / 2) - 4);
}

namespace {

// The box holding every pixel of the frame that `match` accepts; empty when none does.
template <typename Match> RectInt Ink(const Framebuffer& frame, Match match)
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < frame.GetHeight(); ++y)
        for (int x = 0; x < frame.GetWidth(); ++x)
            if (match(frame.GetPixel(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? RectInt {} : RectInt { x0, y0, x1 - x0 + 1, y1 - y0 + 1 };
}

bool Reddish(Color32 c) { return c.r > 120 && c.g < 60 && c.b < 60; }
bool Whitish(Color32 c) { return c.r > 120 && c.g > 120 && c.b > 120; }

}

// Rich-text tags draw in their own colour and size: "HH" in red at the label's size, then "HH"
// in white at twice it, on one baseline.
TEST_F(CanvasDrawerTest, RichTextColourAndSizeTagsAreDrawn)
{
    auto* text = Box("Label", Root(), { 0, 0 }, { 400, 200 })->AddComponent<ui::Text>();
    text->SetText("<color=#ff0000>HH</color><size=80>HH</size>");
    text->SetFontSize(40);
    text->SetColor(Color::White());
    text->SetAlignment(ui::TextAnchor::LowerLeft);
    auto font = GetEngine().GetService<FontLibrary>().GetDefault();
    ASSERT_TRUE(font);

    const Framebuffer& frame = Frame();
    RectInt red = Ink(frame, Reddish), white = Ink(frame, Whitish);
    ASSERT_FALSE(red.IsEmpty());
    ASSERT_FALSE(white.IsEmpty());
    // Drawn at half scale: 20 and 40 pixels. The red pair's ink lies within the advance of "HH"
    // at 20 pixels and ends before the white pair starts; the white pair is twice as wide and
    // twice as tall.
    int redAdvance = int(font->MeasureLineWidth("HH", 20));
    EXPECT_LE(red.width, redAdvance);
    EXPECT_GE(red.width, redAdvance * 3 / 4);
    EXPECT_NEAR(white.width, 2 * red.width, 2);
    EXPECT_LE(red.XMax(), white.x);
    EXPECT_LE(white.x, redAdvance + 4) << "the white pair starts where the red one's advance ends";
    EXPECT_NEAR(white.height, 2 * red.height, 2);
    EXPECT_NEAR(red.y, white.y, 1) << "one baseline";

    // Without rich text the tags are plain characters in the label's colour.
    text->SetSupportRichText(false);
    EXPECT_TRUE(Ink(Frame(), Reddish).IsEmpty());
}

// Turned about the vertical axis, a rectangle narrows by the cosine of the turn and shows its
// back mirrored past a quarter turn; about the horizontal axis it lowers the same way.
TEST_F(CanvasDrawerTest, TurnsAboutTheVerticalAndHorizontalAxesNarrowTheDrawing)
{
    auto* image = Box("Card", Root(), { 100, 200 }, { 200, 100 })->AddComponent<ui::RawImage>();
    image->GetRectTransform()->SetPivot({ 0.5f, 0.5f });
    image->GetRectTransform()->SetAnchoredPosition({ 200, 250 });
    image->SetTexture(Columns(kRed, kBlue));
    image->GetTexture()->SetFilterMode(FilterMode::Point);
    struct Case {
        Vector3 euler;
        int width, height; // drawn, in screen pixels (100 x 50 unturned)
        bool mirrored;
    };
    const Case cases[] = {
        { { 0, 0, 0 }, 100, 50, false },
        { { 0, 60, 0 }, 50, 50, false },
        { { 0, 120, 0 }, 50, 50, true },
        { { 0, 90, 0 }, 0, 0, false },
        { { 60, 0, 0 }, 100, 25, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.euler.x) + "," + std::to_string(c.euler.y));
        image->GetTransform()->SetLocalEulerAngles(c.euler);
        const Framebuffer& frame = Frame();
        RectInt drawn = Ink(frame, [](Color32 p) { return p.r > 0 || p.b > 0; });
        EXPECT_NEAR(drawn.width, c.width, 1);
        EXPECT_NEAR(drawn.height, c.height, 1);
        if (drawn.IsEmpty())
            continue;
        EXPECT_EQ(drawn.x + drawn.width / 2, 100) << "turned about its centre";
        Color32 left = frame.GetPixel(drawn.x, drawn.y), right = frame.GetPixel(drawn.XMax() - 1, drawn.y);
        EXPECT_EQ(left, c.mirrored ? kBlue : kRed);
        EXPECT_EQ(right, c.mirrored ? kRed : kBlue);
    }
}

TEST_F(CanvasDrawerTest, FixedTreeRendersToAStableChecksumThatTheCaptureMatches)
{
    Box("Backdrop", Root(), { 0, 0 }, { 400, 600 })->AddComponent<ui::Image>()->SetColor(Color(0.9f, 0.8f, 0.7f));
    auto* raw = Box("Picture", Root(), { 50, 150 }, { 300, 300 })->AddComponent<ui::RawImage>();
    raw->SetTexture(Columns(kRed, kBlue));
    auto* label = Box("Title", Root(), { 0, 500 }, { 400, 100 })->AddComponent<ui::Text>();
    label->SetText("Pick a number");
    label->SetFontSize(36);
    label->SetColor(Color::Black());
    label->SetAlignment(ui::TextAnchor::MiddleCenter);

    uint64_t first = Frame().Checksum();
    // Nothing in the tree changes during these steps, so a different checksum would mean that
    // rendering depends on time or on earlier frames.
    Step(3);
    EXPECT_EQ(GetEngine().GetService<Renderer>().RenderNow().Checksum(), first);
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("tree.png"));
    std::ifstream in(DataPath() / "tree.png", std::ios::binary);
    auto image = DecodePng(std::vector<uint8_t> { std::istreambuf_iterator<char>(in), {} });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 200);
    auto shown = Frame().GetPixels();
    // Comparing the vectors also checks the row order: decoding the file must give the rows in the
    // same order as the framebuffer holds them.
    EXPECT_EQ(image->pixels, std::vector<Color32>(shown.begin(), shown.end()));
}

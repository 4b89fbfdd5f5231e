/*
 * Checks canvas scaling, the camera canvas, text measuring, sliders, scrollbars, native sizes and
 * fades against numbers worked out from the layout. Each test builds its objects under the
 * fixture's root canvas, sets them up through their setters and reads back the rectangles, anchors
 * or values that result. Where input matters, simulated touches in screen pixels go through the
 * event system, so the conversion from screen to component is tested as well.
 */
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

namespace ui_test {

namespace {

class ComponentsTest : public UiFixture { };

TEST_F(ComponentsTest, ScalerFitsTheCanvasToTheScreen)
{
    struct Case {
        int width, height;
        float match;
        float factor;
        Vector2 canvasSize;
    };
    // The canvas size is the screen size divided by the factor, as in 2340 / 1.5 = 1560. Match 0
    // takes the width ratio and 1 the height ratio. At 0.5 the blend multiplies: ratios of 1 and 2
    // give 1.414, where a plain average would give 1.5.
    const Case cases[] = {
        { 1080, 1920, 0.5f, 1.5f, { 720, 1280 } },
        { 1080, 2340, 0, 1.5f, { 720, 1560 } }, // taller screen fitted by width
        { 1080, 2340, 1, 2340 / 1280.0f, { 1080 / (2340 / 1280.0f), 1280 } },
        { 720, 2560, 0.5f, 1.4142135f, { 509.1169f, 1810.1934f } }, // geometric mean of 1 and 2
    };
    auto* scaler = Root()->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({ 720, 1280 });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        scaler->SetMatchWidthOrHeight(c.match);
        // The new screen size and match are checked after a frame has run, not straight after the
        // setters.
        Step();
        EXPECT_NEAR(canvas->GetScaleFactor(), c.factor, 1e-4);
        EXPECT_NEAR(canvas->GetRectTransform()->GetSize().x, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(canvas->GetRectTransform()->GetSize().y, c.canvasSize.y, 1e-2);
        auto corners = canvas->GetRectTransform()->GetWorldCorners();
        // Corner 2 is the top right one; with the scale applied it has to land on the screen's own
        // size.
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2) << "the canvas covers the screen";
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2);
    }
}

TEST_F(ComponentsTest, CameraCanvasTakesTapsThroughItsCamera)
{
    auto* camera = GameObject::Create("Main Camera")->AddComponent<ui::Camera>();
    camera->GetGameObject()->SetTag("MainCamera");
    // Off-centre on purpose of the check: a conversion that ignored the camera's position would
    // miss the expected values by 3 and -2.
    camera->GetTransform()->SetPosition({ 3, -2, -10 });
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    MakeButton("TopRight", Root(), { 980, 1820 });

    EXPECT_EQ(ui::Camera::GetMain(), camera);
    Vector3 world = camera->ScreenToWorldPoint({ 1080, 1920, 0 });
    // The view reaches 5 units up from its centre and 5 * 1080 / 1920 = 2.8125 to the side, so the
    // top right pixel lies at (5.8125, 3).
    EXPECT_NEAR(world.x, 3 + 5 * 1080 / 1920.0f, 1e-4);
    EXPECT_NEAR(world.y, -2 + 5, 1e-4);
    Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 1080, 1e-2);

    touches.Tap({ 980, 1820 });
    EXPECT_THAT(log, testing::ElementsAre("click:TopRight"));
}

TEST_F(ComponentsTest, TextCountsTheCharactersThatFitItsRectangle)
{
    // Default metrics: a size-20 character is 10 wide, a line 24 tall.
    struct Case {
        const char* text;
        Vector2 size;
        int visible;
    };
    // A width of 100 holds ten characters and a height of 50 holds two lines. The space at a wrap
    // counts as visible: "abcd efgh " and "ijkl mnop " give 20. In the last case the second word
    // does not fit beside the first, which leaves "héllo " with 6 characters.
    const Case cases[] = {
        { "abcdefghij", { 100, 30 }, 10 }, { "abcdefghijklmno", { 100, 30 }, 10 }, // one line: the rest is cut off
        { "abcd efgh ijkl", { 100, 50 }, 14 }, // wraps at the space, two lines fit
        { "abcd efgh ijkl mnop qrst", { 100, 50 }, 20 }, // the third line is cut
        { "<color=#ff0000>abcdefghijkl</color>", { 100, 30 }, 10 },
        { "<b>ab</b>", { 100, 10 }, 0 }, // not even one line fits
        { "héllo wörld", { 100, 30 }, 6 }, // characters, not bytes
    };
    auto* text = Box("Label", Root(), { 540, 960 }, { 100, 30 })->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->GetRectTransform()->SetSizeDelta(c.size);
        // The string to measure is passed in; the label lends its font size and rectangle.
        EXPECT_EQ(text->CountVisibleCharacters(c.text), c.visible);
    }
    text->SetText("<b>bold</b> and <size=30>plain</size> <unknown>");
    EXPECT_EQ(text->GetShownCharacters(), U"bold and plain <unknown>");
    // The unknown tag is measured as plain text, so its 9 characters are among the 19 at size 20:
    // 190 + 75 = 265.
    EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 19 * 10 + 5 * 15); // "plain" at size 30
}

TEST_F(ComponentsTest, RichTextTagsStyleTheCharactersTheyEnclose)
{
    auto* text = Box("Label", Root(), { 540, 960 }, { 1000, 30 })->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetColor(Color::White());
    // In the shown text "red" takes indexes 0 to 2, "big" 4 to 6, and the spaces at 3 and 7 lie
    // outside the tags. The last two hex digits, 80, are the alpha of 128.
    text->SetText("<color=#ff000080>re<b>d</b></color> <size=40>big</size> <color=nope>x");
    auto shown = text->GetShown();
    EXPECT_EQ(shown.characters, U"red big <color=nope>x") << "a tag with a bad value is shown as it stands";
    // The lookups below use a character's index for its style, so differing lengths must end the
    // test here.
    ASSERT_EQ(shown.styles.size(), shown.characters.size());
    EXPECT_NEAR(shown.styles[0].color.r, 1, 1e-6);
    EXPECT_NEAR(shown.styles[0].color.g, 0, 1e-6);
    EXPECT_NEAR(shown.styles[0].color.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(shown.styles[1].bold);
    EXPECT_TRUE(shown.styles[2].bold);
    EXPECT_EQ(shown.styles[3].color, Color::White()) << "closed tags restore the label's own style";
    EXPECT_EQ(shown.styles[4].size, 40);
    EXPECT_EQ(shown.styles[7].size, 20);
    EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 4 * 10 + 3 * 20 + 14 * 10) << "bigger characters measure wider";

    text->SetSupportRichText(false);
    // With tags off, every character is shown; the text is plain ASCII, so its byte count equals
    // its character count.
    EXPECT_EQ(text->GetShownCharacters().size(), text->GetText().size());
}

TEST_F(ComponentsTest, SliderClampsRoundsAndReportsEachChangeOnce)
{
    auto* object = Box("Slider", Root(), { 540, 960 }, { 500, 40 })->GetGameObject();
    object->AddComponent<ui::Image>();
    auto* slider = object->AddComponent<Slider>();
    auto* fill = Box("Fill", object, { 0, 0 }, { 0, 0 });
    slider->SetFillRect(fill);
    slider->SetRange(1, 6);
    slider->SetWholeNumbers(true);
    std::vector<float> heard;
    // The listener is added after the range and rounding are set, so changes made during the
    // set-up are not heard.
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(3.4f);
    slider->SetValue(3.2f); // rounds to the same value: no report
    slider->SetValue(9);
    EXPECT_THAT(heard, testing::ElementsAre(3, 6));
    // 9 is clamped to 6, the top of the range, which fills the bar.
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 1);

    touches.Tap({ 290 + 500 * 0.25f, 960 }); // a quarter along: 1 + 5 * 0.25 rounds to 2
    EXPECT_FLOAT_EQ(slider->GetValue(), 2);
    // The fill follows the rounded value, (2 - 1) / 5 = 0.2, not the quarter where the finger was.
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.2f);
}

TEST_F(ComponentsTest, ScrollbarHandleShowsValueAndSizeAndFollowsADrag)
{
    auto* object = Box("Bar", Root(), { 540, 960 }, { 20, 1000 })->GetGameObject();
    object->AddComponent<ui::Image>();
    auto* bar = object->AddComponent<Scrollbar>();
    auto* handle = Box("Handle", object, { 0, 0 }, { 0, 0 });
    handle->GetGameObject()->AddComponent<ui::Image>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    bar->SetHandleRect(handle);
    bar->SetSize(0.25f);
    bar->SetValue(0);
    EXPECT_FLOAT_EQ(handle->GetAnchorMin().y, 0);
    EXPECT_FLOAT_EQ(handle->GetAnchorMax().y, 0.25f);

    // Take the handle at its middle (y = 460 + 125) and drag it up by 375 pixels: half-way.
    touches.Drag({ 540, 585 }, { 540, 960 }, 5);
    // The handle is 250 of the bar's 1000 pixels long, which leaves 750 to travel; 375 is half of
    // that. Its lower edge then sits at 0.5 * (1 - 0.25) = 0.375 of the bar.
    EXPECT_NEAR(bar->GetValue(), 0.5f, 1e-4);
    EXPECT_NEAR(handle->GetAnchorMin().y, 0.375f, 1e-4);
}

TEST_F(ComponentsTest, NativeSizesComeFromTheSpriteAndTheTexture)
{
    auto texture = Texture2D::Create(64, 32);
    auto* image = Box("Icon", Root(), { 100, 100 }, { 1, 1 })->GetGameObject()->AddComponent<ui::Image>();
    // The last argument, 200, halves the 40 by 20 rectangle to 20 by 10; the 64 by 32 texture
    // plays no part.
    image->SetSprite(Sprite::Create(texture, Rect { 0, 0, 40, 20 }, { 0.5f, 0.5f }, 200));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), Vector2(20, 10));

    auto* raw = Box("Photo", Root(), { 100, 100 }, { 1, 1 })->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(texture);
    raw->SetUvRect({ 0, 0, 0.5f, 1 });
    raw->SetNativeSize();
    // The UV rectangle shows half the texture's width and its full height: 64 * 0.5 by 32 * 1.
    EXPECT_EQ(raw->GetRectTransform()->GetSizeDelta(), Vector2(32, 32));
}

TEST_F(ComponentsTest, FadesReachTheirAlphaAndDieWithTheirComponent)
{
    auto* panel = Box("Panel", Root(), { 540, 960 }, { 100, 100 })->GetGameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = Box("Icon", panel, { 50, 50 }, { 10, 10 })->GetGameObject()->AddComponent<ui::Image>();
    Tweens::Fade(group, 0.5f, 0.5f);
    auto imageFade = Tweens::Fade(image, 0, 1);
    // After 0.25 s both fades are still under way, so the image is destroyed in the middle of its
    // own.
    Step(15, 1.0f / 60);
    Object::Destroy(image->GetGameObject());
    // One more second passes the end of both fades, and the group's must finish undisturbed by the
    // loss of the image.
    Step(60, 1.0f / 60);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f);
    EXPECT_FALSE(imageFade->IsActive());
    EXPECT_FLOAT_EQ(CanvasGroup::GetEffectiveAlpha(panel), 0.5f);
}

}

}

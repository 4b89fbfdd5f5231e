/*
 * Checks how the screen size is related to a 720 x 1280 design and how two layout components use
 * the result. The Screen helper sets up a fake screen and makes the shared manager compute for it;
 * the tests then read the manager or add components, which fit themselves from it as they are
 * added. The manager must therefore be initialised before a component is created. It keeps its
 * first computation, so a new screen needs a reset first.
 */
#include "foundation/ScreenSizeManager.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "foundation/RatioSizeFitter.h"
#include "foundation/ScreenFit.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using BaseFramework::ScreenSizeManager;
using BaseFramework::StretchType;
using engine::ScreenOrientation;
using engine::Vector2;

namespace {

class ScreenSizeManagerTest : public testing_support::EngineFixture {
protected:
    // The orientation and the manager are shared by the whole process, so both are put back here,
    // or the next test would start with this one's screen.
    ~ScreenSizeManagerTest() override
    {
        engine::Screen::SetOrientation(ScreenOrientation::Unknown);
        ScreenSizeManager::Instance()->ResetForTests();
    }
    // A new screen, and the manager computing afresh for it with the design 720 x 1280 at 0.5.
    static ScreenSizeManager* Screen(int width, int height, ScreenOrientation orientation, float safeHeight = 0)
    {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetOrientation(orientation);
        // With a safeHeight of 0 the safe area stays as SetSize leaves it.
        if (safeHeight > 0)
            engine::Screen::SetSafeArea({ 0, 0, static_cast<float>(width), safeHeight });
        auto* manager = ScreenSizeManager::Instance();
        // The reset has to come before Init, which otherwise keeps the earlier result, and the
        // screen has to be set before both.
        manager->ResetForTests();
        manager->Init(720, 1280, 0.5f);
        return manager;
    }
};

TEST_F(ScreenSizeManagerTest, RelatesTheScreenToTheDesign)
{
    const float tall = std::sqrt(1.5f * 2340 / 1280); // geometric mean of the two axis ratios
    struct Case {
        const char* name;
        int width, height;
        float safeHeight;
        ScreenOrientation orientation;
        Vector2 ideal;
        float scale;
        Vector2 realSize;
        Vector2 offset;
        StretchType stretch;
    };
    // On the tablet the axis ratios are 1440 / 720 = 2 and 1920 / 1280 = 1.5, so at match 0.5 the
    // scale is the square root of 3, about 1.732, and the canvas is about 831 x 1109. The notch
    // row uses the safe height of 2200 for the canvas, and the missing 2340 - 2200 = 140 pixels,
    // divided by the scale, become the offset. A landscape screen swaps the sides of the design.
    const Case cases[] = {
        { "design aspect", 1080, 1920, 0, ScreenOrientation::Portrait, { 720, 1280 }, 1.5f, { 720, 1280 }, {},
            StretchType::None },
        { "taller phone", 1080, 2340, 0, ScreenOrientation::Portrait, { 720, 1280 }, tall, { 1080 / tall, 2340 / tall },
            {}, StretchType::Width },
        { "notch", 1080, 2340, 2200, ScreenOrientation::Portrait, { 720, 1280 }, tall, { 1080 / tall, 2200 / tall },
            { 0, 140 / tall }, StretchType::Width },
        { "wider tablet", 1440, 1920, 0, ScreenOrientation::PortraitUpsideDown, { 720, 1280 }, std::sqrt(2.0f * 1.5f),
            { 1440 / std::sqrt(3.0f), 1920 / std::sqrt(3.0f) }, {}, StretchType::Height },
        { "landscape", 1920, 1080, 0, ScreenOrientation::LandscapeLeft, { 1280, 720 }, 1.5f, { 1280, 720 }, {},
            StretchType::None },
        // A desktop window reports no orientation: its aspect decides, and nothing divides by zero.
        { "unknown, tall window", 1080, 1920, 0, ScreenOrientation::Unknown, { 720, 1280 }, 1.5f, { 720, 1280 }, {},
            StretchType::None },
        { "unknown, wide window", 2340, 1080, 0, ScreenOrientation::Unknown, { 1280, 720 }, tall,
            { 2340 / tall, 1080 / tall }, {}, StretchType::Width },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* screen = Screen(c.width, c.height, c.orientation, c.safeHeight);
        EXPECT_EQ(screen->GetIdealSize(), c.ideal);
        EXPECT_NEAR(screen->GetCanvasScaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(screen->GetCanvasRealSize().x, c.realSize.x, 1e-3);
        EXPECT_NEAR(screen->GetCanvasRealSize().y, c.realSize.y, 1e-3);
        EXPECT_NEAR(screen->GetSpecificOffset().y, c.offset.y, 1e-3);
        EXPECT_EQ(screen->IsSpecificScreen(), c.safeHeight > 0);
        EXPECT_EQ(screen->GetStretchType(), c.stretch);
        EXPECT_TRUE(std::isfinite(screen->GetCanvasSize().x));
    }
}

TEST_F(ScreenSizeManagerTest, KeepsTheFirstComputationAndDescribesIt)
{
    auto* screen = Screen(1080, 1920, ScreenOrientation::Portrait);
    // The screen turns after the first Init, and the second Init below must not pick that up.
    engine::Screen::SetSize(1920, 1080);
    screen->Init(720, 1280, 0.5f);
    EXPECT_EQ(screen->GetScreenSize(), (Vector2 { 1080, 1920 })) << "a later resize changes nothing";
    // Searching with rfind from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(screen->ToString().rfind("screenModle:Portrait\n idealRatio:", 0), 0u) << screen->ToString();
    EXPECT_NE(screen->ToString().find("\n screenSize("), std::string::npos) << screen->ToString();
}

TEST_F(ScreenSizeManagerTest, ScreenFitStretchesOnlyOffAspectScreens)
{
    Screen(1080, 1920, ScreenOrientation::Portrait);
    auto* same = engine::GameObject::CreateUI("Same")->AddComponent<ScreenFit>();
    EXPECT_EQ(same->GetTransform()->GetLocalScale(), (engine::Vector3 { 1, 1, 1 }));

    auto* screen = Screen(1080, 2340, ScreenOrientation::Portrait);
    auto* object = engine::GameObject::CreateUI("Tall");
    object->GetRectTransform()->SetSizeDelta({ 100, 100 });
    auto* byScale = object->AddComponent<ScreenFit>();
    // The canvas is 1080 / 1.656 = 652.2 units wide, and 652.2 / 720 gives a factor of about
    // 0.906.
    const float widthFactor = screen->GetCanvasRealSize().x / 720; // match 0: the width alone
    EXPECT_EQ(byScale->matchWidthOrHeight, 0.0f);
    EXPECT_NEAR(object->GetTransform()->GetLocalScale().y, widthFactor, 1e-5);

    auto* sized = engine::GameObject::CreateUI("Sized");
    sized->GetRectTransform()->SetSizeDelta({ 100, 100 });
    sized->AddComponent<ScreenFit>(); // Awake runs with the defaults, scaling
    // Undoes the scaling from Awake, so that the call to Fit() below starts from a neutral scale.
    sized->GetTransform()->SetLocalScale({ 1, 1, 1 });
    auto* fit = sized->GetComponent<ScreenFit>();
    // This type changes the height instead of the scale: 100 becomes about 90.6 and the width
    // stays 100. The match is still 0, so the factor again comes from the width.
    fit->fitType = BaseFramework::FitType::HeightSize;
    fit->Fit();
    EXPECT_NEAR(sized->GetRectTransform()->GetSizeDelta().y, 100 * widthFactor, 1e-3);
    EXPECT_EQ(sized->GetRectTransform()->GetSizeDelta().x, 100);
}

TEST_F(ScreenSizeManagerTest, CardFillsItsShareOfTheDesignCanvas)
{
    Screen(1080, 1920, ScreenOrientation::Portrait);
    auto* card = engine::GameObject::CreateUI("Card")->AddComponent<RatioSizeFitter>();
    // The default card takes 0.885 of the width, 720 * 0.885 = 637.2, and its height of 1159.68 is
    // 0.906 of 1280.
    EXPECT_NEAR(card->GetRectTransform()->GetSizeDelta().x, 637.2f, 1e-3);
    EXPECT_NEAR(card->GetRectTransform()->GetSizeDelta().y, 1159.68f, 1e-3);
    // Half of the height is 640, and 640 * 0.6 = 384 is less than the 637.2 that the width share
    // would allow, so the smaller value wins.
    EXPECT_NEAR(ScreenRatioWidthHeightUtil::EnvelopCardSizeVector(0.885f, 0.5f, 0.6f).x, 384, 1e-3)
        << "a low card is limited by its aspect";
}

}

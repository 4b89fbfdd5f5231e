#include "foundation/ProgressCutterBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A 400 x 100 white cutter image on a black 400 x 100 screen, one canvas unit per pixel.
class ProgressCutterBarTest : public testing_support::EngineFixture {
protected:
    ProgressCutterBarTest()
    {
        engine::Screen::SetSize(400, 100);
        auto* root = engine::GameObject::CreateUI("Canvas");
        root->AddComponent<engine::ui::CanvasScaler>()->SetConstantScaleFactor(1);
        root->AddComponent<engine::ui::Canvas>()->Refresh();
        auto* object = engine::GameObject::CreateUI("ProgressImg", root);
        object->GetRectTransform()->SetSizeDelta({ 400, 100 });
        auto white = engine::Texture2D::Create(1, 1);
        white->SetPixels32(std::vector<engine::Color32> { { 255, 255, 255, 255 } });
        white->Apply();
        object->AddComponent<engine::ui::Image>()->SetSprite(engine::Sprite::Create(white));
        cutter = object->AddComponent<ProgressCutterImage>();
    }
    // Shown share of the image, and of its top and bottom rows.
    double Drawn(double* topRow = nullptr, double* bottomRow = nullptr)
    {
        const auto& frame = GetEngine().GetService<engine::Renderer>().RenderNow();
        int lit = 0, top = 0, bottom = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x) {
                bool on = frame.GetPixel(x, y).r > 128;
                lit += on;
                top += on && y == 99;
                bottom += on && y == 0;
            }
        if (topRow)
            *topRow = top / 400.0;
        if (bottomRow)
            *bottomRow = bottom / 400.0;
        return lit / 40000.0;
    }

    ProgressCutterImage* cutter = nullptr;
};

}

// The image shows left of a line through the progress point on its bottom edge. Below the
// height rate (0.25 here) the line rises from upright towards the material's own angle, so
// nothing shows at 0; past it the line keeps that angle and leans its top ahead, so all shows
// at 1. Shares from u <= p + v x 0.25 / tan(angle), integrated over the image.
TEST_F(ProgressCutterBarTest, TheImageIsDrawnCutAtItsProgress)
{
    cutter->SetFloat("_Angle", 45);
    struct Case {
        float progress;
        double share, bottom, top;
    };
    auto slant = [](float progress) { // the line's angle, and the top's lead over the bottom
        double angle = progress < 0.25f ? 90 - progress * (90 - 45) / 0.25 : 45;
        return 0.25 / std::tan(angle * M_PI / 180);
    };
    const Case cases[] = {
        { 0, 0, 0, 0 },
        { 0.1f, 0.1 + slant(0.1f) / 2, 0.1, 0.1 + slant(0.1f) },
        { 0.5f, 0.625, 0.5, 0.75 },
        { 0.9f, 0.98, 0.9, 1 }, // only a low triangle on the right is cut off
        { 1, 1, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        cutter->SetProgress(c.progress);
        double top = 0, bottom = 0;
        EXPECT_NEAR(Drawn(&top, &bottom), c.share, 0.01);
        EXPECT_NEAR(bottom, c.bottom, 0.01);
        EXPECT_NEAR(top, c.top, 0.01);
        EXPECT_FLOAT_EQ(cutter->GetProgress(), c.progress);
    }
}

TEST_F(ProgressCutterBarTest, TheBarAnimatesTheCutAndAPlainImageStaysWhole)
{
    auto* bar = cutter->GetGameObject()->GetParent()->AddComponent<ProgressCutterBar>();
    bar->UpdateProgress(0.5f, 0.5f);
    Step(1, 0.02f);
    Step(13, 0.02f); // half-way through the animation
    EXPECT_NEAR(Drawn(), 0.25, 0.03) << "an upright cut at 0.25";
    Step(30, 0.02f);
    EXPECT_NEAR(Drawn(), 0.5, 0.01);

    cutter->GetGameObject()->GetComponent<engine::ui::Image>()->SetMaterial(nullptr);
    EXPECT_NEAR(Drawn(), 1, 1e-9);
}

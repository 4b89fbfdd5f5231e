/*
 * Steps a FadeInOutBg on an image through several cycles and samples the alpha it sets, which
 * rises from 0.4 to 0.7 in one second and falls back in the next.
 */
#include "foundation/FadeInOutBg.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class FadeInOutBgTest : public testing_support::EngineFixture { };

TEST_F(FadeInOutBgTest, PulsesBetweenItsAlphasEndlessly)
{
    auto* object = engine::GameObject::CreateUI("Glow");
    auto* image = object->AddComponent<engine::ui::Image>();
    object->AddComponent<FadeInOutBg>();
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.4f) << "at once, before the first frame";
    Step();
    struct Sample {
        float seconds;
        float alpha;
    };
    const Sample samples[] = { { 1, 0.7f }, { 2, 0.4f }, { 5, 0.7f }, { 6, 0.4f } };
    float elapsed = 0;
    for (const auto& s : samples) {
        // Sample times count from the start, so only the difference since the last sample is
        // stepped.
        StepSeconds(s.seconds - elapsed, 0.01f);
        elapsed = s.seconds;
        EXPECT_NEAR(image->GetAlpha(), s.alpha, 0.01f) << s.seconds << " s";
    }
}

}

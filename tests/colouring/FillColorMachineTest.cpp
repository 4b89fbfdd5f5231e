/*
 * Dispatches number choices and taps through the EventManager to a FillColorMachine showing a
 * small generated picture, then reads the painted layer and the shown texture back region by
 * region. Open comes first in the fixture's tests, since it builds the picture, the filler shared
 * with ColorManager and the machine that the helpers rely on. Highlights are painted on a worker,
 * so Settle stands between Choose and a look at the pixels, whereas a Tap is checked as soon as it
 * returns. The final test needs no picture and tries PaintLock alone from two threads.
 */
#include "colouring/FillColorMachine.h"
#include "colouring/ColorManager.h"
#include "colouring/HintTips.h"
#include "colouring/PopAniView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/EventManager.h"
#include "tests/colouring/PictureFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Logic::ColorLib;
using namespace Logic::ColorLib::Machine;
using BaseFramework::EventManager;
using engine::Color;
using engine::Color32;

namespace {

// Kept outside the fixture because the registered handler is a plain function with no object to
// write to. It outlives a single test, so Open empties it.
std::vector<Event::ColorFillEvent> fills;
void RecordFill(const Event::ColorFillEvent& evt) { fills.push_back(evt); }

// Replaces the showing of a tip by a note of the engine time, and never calls the callback it is
// handed.
class RecordingHintTips : public Logic::Scripts::Color::HintTips {
public:
    void PlayIn(float, std::function<void()>, engine::Ease) override { shownAt.push_back(engine::Time::GetTime()); }
    std::vector<float> shownAt;
};

const Color32 kGrey { 181, 181, 181, 255 };
const Color32 kWhite { 255, 255, 255, 255 };

// A 5-number grid picture open in ColorManager and shown by a machine on "ColorView".
class FillColorMachineTest : public colouring_test::PictureFixture {
protected:
    // ColorManager must hold the filler before SetUpColorImage runs, as that call is given no
    // picture of its own.
    void Open(bool special = false)
    {
        auto options = picture_maker::TinyFixture();
        options.numbers = 5;
        options.special = special;
        picture = MakePicture("5", options);
        filler = Load("5", picture, special ? ImageType::Special : ImageType::Normal);
        ASSERT_TRUE(filler);
        ColorManager::Instance()->ColorFiller = filler;
        auto* view = engine::GameObject::Create("ColorView");
        machine = view->AddComponent<FillColorMachine>();
        machine->SetUpColorImage();
        fills.clear();
        EventManager::Instance()->RegisterEvent(&RecordFill);
    }
    void TearDown() override
    {
        EventManager::Instance()->UnRegisterEvent(&RecordFill);
        // The machine is still null if loading failed in Open. Otherwise its worker has to finish
        // before the picture is released below.
        if (machine)
            machine->WaitForHighlights();
        ColorManager::Instance()->OnRelease();
    }
    void Choose(int number, int last)
    {
        Event::ColorNumberClickEvent evt(number, picture_maker_colour(number), last);
        EventManager::Instance()->DispatchEvent(evt);
    }
    // The wait ends the painting on the worker; the frames after it let the main thread take up
    // the result before pixels are compared.
    void Settle()
    {
        machine->WaitForHighlights();
        Step(2);
    }
    // Numbers count from 1 but the blocks from 0, so number 5 reads index 4.
    Color picture_maker_colour(int number) { return filler->GetPreColorBlocks()[number - 1].Color; }
    const std::vector<int>& RegionsOf(int number) { return picture.numbers[number - 1].regionIds; }
    // Finds the region's first pixel in row order, in region map coordinates: with a width of 10,
    // index 23 gives x 3, y 2. An unknown id fails the test but still returns a usable point.
    std::pair<int, int> PixelOf(int regionId)
    {
        for (int i = 0; i < static_cast<int>(picture.regionMap.size()); ++i)
            if (picture.regionMap[i] == regionId)
                return { i % picture.regionWidth, i / picture.regionWidth };
        ADD_FAILURE() << "no pixel of " << regionId;
        return { 0, 0 };
    }
    // Takes layer coordinates, which are twice those of the region map, and rows of pdfWidth
    // pixels.
    Color32 LayerAt(int x, int y) const
    {
        return filler->GetEditPixels()[static_cast<size_t>(y) * picture.pdfWidth + x];
    }
    // The block of a region's first pixel, as the layer and the shown texture hold it.
    Color32 RegionPixel(int regionId)
    {
        auto [x, y] = PixelOf(regionId);
        // One map pixel covers a 2 by 2 block of the layer: map (3, 2) owns (6, 4) to (7, 5). Only
        // the block's top left pixel is compared.
        auto pixel = LayerAt(2 * x, 2 * y);
        EXPECT_EQ(filler->GetEditTexture()->GetPixel32(2 * x, 2 * y), pixel) << "texture not updated";
        return pixel;
    }
    // The event carries region map coordinates, so they are not doubled here.
    void Tap(int regionId)
    {
        auto [x, y] = PixelOf(regionId);
        FillColorTaskEvent evt({ x, y }, engine::Vector3(-1, 0, 0));
        EventManager::Instance()->DispatchEvent(evt);
    }

    picture_maker::Picture picture;
    std::shared_ptr<Filler::ColorFillerMachine> filler;
    FillColorMachine* machine = nullptr;
};

}

TEST_F(FillColorMachineTest, ChoosingAnotherNumberTurnsTheOldHighlightWhiteAndTheNewGrey)
{
    Open();
    Choose(3, -2);
    Settle();
    for (int id : RegionsOf(3))
        EXPECT_EQ(RegionPixel(id), kGrey);
    Choose(5, 3);
    Settle();
    for (int id : RegionsOf(3))
        EXPECT_EQ(RegionPixel(id), kWhite);
    for (int id : RegionsOf(5))
        EXPECT_EQ(RegionPixel(id), kGrey);
    EXPECT_EQ(machine->GetSelectNumber(), 5);
}

TEST_F(FillColorMachineTest, HighlightsRunInTheOrderOfTheirEvents)
{
    Open();
    // There is no Settle between the choices, so new requests arrive while earlier ones may still
    // be waiting or running.
    for (int i = 0; i < 20; ++i)
        Choose(i % 2 ? 5 : 3, -1);
    // The loop ended on 5 (i = 19), yet this event names 3 as the previous number. Both must still
    // end up white.
    Choose(4, 3);
    Settle();
    EXPECT_EQ(machine->GetSelectNumber(), 4);
    for (int number : { 3, 5 })
        for (int id : RegionsOf(number))
            EXPECT_EQ(RegionPixel(id), kWhite);
    for (int id : RegionsOf(4))
        EXPECT_EQ(RegionPixel(id), kGrey);
}

TEST_F(FillColorMachineTest, ATapFillsItsRegionInItsPlanColourAndBooksIt)
{
    Open();
    Choose(5, -2);
    Settle();
    const int id = RegionsOf(5)[0];
    Tap(id);
    const auto plan = Filler::ToLayerPixel(picture_maker_colour(5));
    for (int y = 0; y < picture.regionHeight; ++y)
        for (int x = 0; x < picture.regionWidth; ++x) {
            const bool own = picture.regionMap[x + y * picture.regionWidth] == id;
            // Walks the block's four layer pixels: block 0 is offset (0, 0), 1 is (1, 0), 2 is (0,
            // 1) and 3 is (1, 1).
            for (int block = 0; block < 4; ++block) {
                auto pixel = LayerAt(2 * x + block % 2, 2 * y + block / 2);
                if (own)
                    ASSERT_EQ(pixel, plan) << x << "," << y;
                else
                    ASSERT_NE(pixel, plan) << x << "," << y;
            }
        }
    EXPECT_EQ(RegionPixel(id), plan); // and on the texture at once
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].Number, 5);
    EXPECT_EQ(fills[0].RegionId, id);
    EXPECT_EQ(filler->GetEditRegionIds(), (std::vector<int> { id }));
    EXPECT_TRUE(filler->GetFillColorAreas(id)->IsFilled());

    // A second tap on the filled region finds nothing; choosing again leaves it coloured.
    Tap(id);
    EXPECT_EQ(fills.size(), 1u);
    Choose(3, 5);
    Settle();
    EXPECT_EQ(RegionPixel(id), plan);
}

TEST_F(FillColorMachineTest, ATapWithoutASelectedNumberDoesNothing)
{
    Open();
    Tap(RegionsOf(1)[0]);
    EXPECT_TRUE(fills.empty());
    EXPECT_TRUE(filler->GetEditRegionIds().empty());
}

TEST_F(FillColorMachineTest, SpecialPicturesFillWithTheColourImage)
{
    Open(true);
    ASSERT_FALSE(filler->GetColoredPixels().empty());
    Choose(2, -2);
    Settle();
    const int id = RegionsOf(2)[0];
    Tap(id);
    auto [x, y] = PixelOf(id);
    const size_t index = static_cast<size_t>(2 * y) * picture.pdfWidth + 2 * x;
    EXPECT_EQ(filler->GetEditPixels()[index], filler->GetColoredPixels()[index]);
    // A number may own a single region, and then no highlighted one remains to look at.
    if (RegionsOf(2).size() > 1) {
        EXPECT_EQ(RegionPixel(RegionsOf(2)[1]), kGrey); // the highlight stays plain grey
    }
}

TEST_F(FillColorMachineTest, ANumberWithNothingLeftReportsRegionZeroAndKeepsTheSelection)
{
    Open();
    Choose(1, -2);
    Settle();
    // Marks the regions as coloured directly, without taps, so no pixel changes and no fill is
    // booked for them.
    for (int id : RegionsOf(2))
        filler->GetFillColorAreas(id)->Color = picture_maker_colour(2);
    fills.clear();
    Choose(2, 1);
    Settle();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].Number, 2);
    EXPECT_EQ(fills[0].RegionId, 0);
    EXPECT_EQ(filler->GetEditRegionIds(), (std::vector<int> { -1 }));
    EXPECT_EQ(machine->GetSelectNumber(), 1);
    // The job undoes the old highlight before it finds nothing to highlight.
    EXPECT_EQ(RegionPixel(RegionsOf(1)[0]), kWhite);
}

TEST_F(FillColorMachineTest, IdleTipsComeAtTenThenTwentyOneTwentySixThirtyOneAndEveryThirtySixSeconds)
{
    Open();
    auto* tips = engine::GameObject::Create("HintTips")->AddComponent<RecordingHintTips>();
    machine->hintTips = engine::Handle<Logic::Scripts::Color::HintTips>(tips);
    const float start = engine::Time::GetTime();
    StepSeconds(170, 0.25f);
    std::vector<float> gaps;
    float last = start;
    for (float at : tips->shownAt) {
        gaps.push_back(at - last);
        last = at;
    }
    // These are gaps between showings, which fall at about 10, 31, 57, 88, 124 and 160 s. The next
    // would come at 196 s, after the 170 s run. The tolerance is a little more than one 0.25 s
    // step.
    const std::vector<float> expected { 10, 21, 26, 31, 36, 36 };
    ASSERT_EQ(gaps.size(), expected.size());
    for (size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i], expected[i], 0.3f) << i;
}

TEST_F(FillColorMachineTest, ReleasingWhileAHighlightRunsIsSafe)
{
    Open();
    // Queues numbers 1 to 5 twice and goes straight on to the release without waiting for the
    // worker.
    for (int i = 0; i < 10; ++i)
        Choose(1 + i % 5, -1);
    ColorManager::Instance()->OnRelease();
    machine->OnRelease({});
    Step(3);
    // The fixture's own shared pointer keeps the filler alive, so it can still be asked after the
    // release.
    EXPECT_TRUE(filler->IsReleased());
    EXPECT_TRUE(filler->GetEditPixels().empty());
}

TEST_F(FillColorMachineTest, ShowingThePictureAgainReusesTheTapPop)
{
    // Registered before Open, whose SetUpColorImage is the first of three in this test; one child
    // must remain after all of them.
    GetEngine().RegisterTemplate("PopAniView", [](engine::GameObject* parent) {
        auto* pop = engine::GameObject::Create("PopAniView", parent);
        pop->AddComponent<UI::Pop::PopAniView>();
        return pop;
    });
    Open();
    machine->SetUpColorImage();
    machine->SetUpColorImage();
    EXPECT_EQ(machine->GetTransform()->GetChildCount(), 1);
}

TEST_F(FillColorMachineTest, AFillOrATipsTapRestartsTheIdleCount)
{
    Open();
    auto* tips = engine::GameObject::Create("HintTips")->AddComponent<RecordingHintTips>();
    machine->hintTips = engine::Handle<Logic::Scripts::Color::HintTips>(tips);
    Choose(1, -2);
    Settle();
    const float start = engine::Time::GetTime();
    StepSeconds(6, 0.25f);
    Tap(RegionsOf(1)[0]); // idle again from 6 s
    StepSeconds(6, 0.25f);
    int clicks = 0;
    machine->SetHintTipsClick([&] { ++clicks; });
    machine->OnClickHintTips(); // and again from 12 s, and once more when it is out at 12.5 s
    StepSeconds(12, 0.25f);
    // Without restarts a tip would come at 10 s, and with the fill's restart alone at 16 s. A
    // single showing at 12.5 + 10 = 22.5 s, within the 24 s run, rules out both.
    ASSERT_EQ(tips->shownAt.size(), 1u);
    EXPECT_NEAR(tips->shownAt[0] - start, 22.5f, 0.3f);
    EXPECT_EQ(clicks, 1);
}

// Leaving turns the highlight white on the main thread while it holds the paint lock; the
// upload must not take that lock again on the same thread (a mutex would skip or hang), so the
// shown texture turns white with the layer.
TEST_F(FillColorMachineTest, LeavingTurnsTheHighlightWhiteOnTheShownTextureWithoutRelockingThePaintLock)
{
    Open();
    // The count is static and may already be above zero, so only its change during this test
    // matters.
    const int selfLocksBefore = Filler::PaintLock::SelfLocks();
    Choose(2, -2);
    Settle();
    ASSERT_EQ(RegionPixel(RegionsOf(2)[0]), kGrey);
    machine->BeforeRelease();
    // Read without a Settle, so the layer and the texture must both be white by the time
    // BeforeRelease returns.
    for (int id : RegionsOf(2))
        EXPECT_EQ(RegionPixel(id), kWhite);
    EXPECT_EQ(Filler::PaintLock::SelfLocks(), selfLocksBefore);
}

TEST(PaintLockTest, TryLockOnTheHoldingThreadAnswersNoAndIsCounted)
{
    Filler::PaintLock lock;
    const int before = Filler::PaintLock::SelfLocks();
    std::lock_guard held(lock);
    EXPECT_TRUE(lock.HeldByThisThread());
    EXPECT_FALSE(lock.try_lock());
    EXPECT_EQ(Filler::PaintLock::SelfLocks(), before + 1);
    bool otherThreadGotIt = true;
    // The flag starts as true, so only a refused try_lock can clear it, and join makes it safe to
    // read afterwards.
    std::thread([&] { otherThreadGotIt = lock.try_lock(); }).join();
    EXPECT_FALSE(otherThreadGotIt);
}

/*
 * Drives the honor screens by simulated touch and checks what the player would see: the claim
 * popup, the tips popup, the entry button and the row of level dots. The fixture loads the
 * packaged honors and sprites, and a test hands a screen its own copy of an honor, activates the
 * object, steps time past the animation and then taps. Results are read back from the UI objects,
 * from the calls recorded on the Java bridge and from the toast messages. Because the screens act
 * when they are enabled, the honor is set before activation, and a second look means switching the
 * object off and on.
 */
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/java/JavaRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AssetBundleManager.h"
#include "foundation/EventManager.h"
#include "foundation/Localization.h"
#include "foundation/MessageManager.h"
#include "host/SystemStandIns.h"
#include "screens/HonorClaim.h"
#include "screens/HonorEntry.h"
#include "screens/HonorTemplates.h"
#include "screens/HonorTips.h"
#include "screens/ReachProgress.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/SpriteManager.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using Logic::Scripts::Manger::SpriteManager;
using Logic::Scripts::V2::Honor::DotItem;
using Logic::Scripts::V2::Honor::HonorTips;
using Logic::Scripts::V2::Honor::ReachProgress;
using Logic::Scripts::V2::Honor::Logic::HonorBean;
using Logic::Scripts::V2::Honor::Logic::HonorManager;
namespace HonorTemplates = Logic::Scripts::V2::Honor::HonorTemplates;
using testing::ElementsAre;

namespace {

// A 1080 x 1920 overlay canvas at one pixel per unit, the packaged honors with their icons,
// a small English text table, a toast template and the system stand-ins on the Java bridge.
class HonorPopupsTest : public testing_support::EngineFixture {
protected:
    HonorPopupsTest()
    {
        engine::Screen::SetSize(1080, 1920);
        auto& java = engine::JavaRuntime::Get();
        java.Reset();
        host::RegisterSystemStandIns();
        java.StartRecording();
        // One "key,text" pair per line, where {0} receives the level's target number. There is no
        // "honor_share_desc" entry, and the claim test relies on that to see the bare key shown.
        BaseFramework::Localization::Instance()->Init(
            "honor_all_desc,Finish {0} pictures\ncontinue,Go on\nshare_success,Shared!\nshare_failed,No share", "en");
        // Toasts are instantiated by this name. Both view fields are wired by hand because
        // Toasts() reads its strings through view->text.
        GetEngine().RegisterTemplate("MessageItemView", [](GameObject* parent) {
            auto* root = GameObject::CreateUI("Toast", parent);
            auto* view = root->AddComponent<MessageItemView>();
            view->image = GameObject::CreateUI("Bg", root)->AddComponent<engine::ui::Image>();
            view->text = GameObject::CreateUI("Text", root)->AddComponent<engine::ui::Text>();
            return root;
        });
        ResFramework::AssetBundleManager::Instance()->Init(nullptr);
        SpriteManager::Instance().LoadSpriteHonor();
        HonorManager::Instance().LoadHonorConfig();
        // Lets four frames pass after the load calls, before a test asks for honors or sprites.
        Step(4);

        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        root = GameObject::CreateUI("Canvas");
        root->AddComponent<engine::ui::Canvas>();
    }
    ~HonorPopupsTest() override
    {
        // The text table and the Java runtime are singletons that outlive the fixture, so they are
        // emptied here to keep them from leaking into the next test.
        BaseFramework::Localization::Instance()->ResetForTests();
        engine::JavaRuntime::Get().Reset();
    }

    // A copy of a packaged honor at `level` with `count`, so tests may change it freely.
    std::shared_ptr<HonorBean> Honor(const std::string& id, int level, int count)
    {
        for (const auto& bean : HonorManager::Instance().GetHonorBeans())
            if (bean->id == id) {
                auto copy = std::make_shared<HonorBean>(*bean);
                copy->currLevel = level;
                copy->currCount = count;
                return copy;
            }
        // ADD_FAILURE records the failure but does not return, so a blank bean follows it and the
        // caller can carry on without a null pointer.
        ADD_FAILURE() << "no packaged honor " << id;
        return std::make_shared<HonorBean>();
    }
    void Tap(GameObject* target)
    {
        // ASSERT_NE leaves only this helper, not the calling test, so the lines after a failed Tap
        // still run.
        ASSERT_NE(target, nullptr);
        // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre: (100, 200) and (300,
        // 260) give a tap at (200, 230). World units can serve as touch pixels because the canvas
        // is one pixel per unit.
        auto corners = target->GetRectTransform()->GetWorldCorners();
        touches.Tap({ (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }
    static std::string TextOf(GameObject* popUp, const char* path)
    {
        return popUp->Find(path)->GetComponent<engine::ui::Text>()->GetText();
    }
    std::vector<std::string> ShareCalls() const
    {
        // Collects the second argument of each share call, the image path, in call order.
        std::vector<std::string> calls;
        for (const auto& call : engine::JavaRuntime::Get().GetRecordedCalls())
            if (call.member == "share")
                calls.push_back(call.args[1].AsString());
        return calls;
    }
    std::vector<std::string> Toasts() const
    {
        // Reads the toasts that exist right now, not a history, so the moment of the call matters.
        std::vector<std::string> texts;
        for (auto* view : MessageManager::Instance()->GetGameObject()->GetComponentsInChildren<MessageItemView>())
            texts.push_back(view->text->GetText());
        return texts;
    }

    GameObject* root = nullptr;
    engine::ScriptedTouches touches { GetEngine() };
};

TEST_F(HonorPopupsTest, ClaimShowsTheReachedAndNextLevelsAndClaimsThenCloses)
{
    auto* claim = HonorTemplates::BuildHonorClaim(root);
    auto* object = claim->GetGameObject();
    int claimed = 0;
    claim->OnClaimAction([&] { ++claimed; });

    object->SetActive(true);
    // Read before any frame has passed: a scale still at 1 shows that enabling did not start the
    // opening animation.
    EXPECT_EQ(object->Find("Content")->GetTransform()->GetLocalScale().x, 1) << "no honor: no opening";

    object->SetActive(false);
    // The level is an index from zero into the targets 1, 5 and 10. Index 1 is the reached target,
    // 5, and index 2 supplies the next block's 10.
    claim->SetShowBean(Honor("honor_all", 1, 5)); // levels at 1, 5 and 10
    object->SetActive(true);
    // The opening has to finish first, so that the button is at its final place when Tap measures
    // it.
    StepSeconds(0.6f);
    EXPECT_EQ(TextOf(object, "Content/Current"), "Finish 5 pictures");
    EXPECT_EQ(TextOf(object, "Content/Next/Text"), "Finish 10 pictures");
    EXPECT_TRUE(object->Find("Content/Next")->IsActiveInHierarchy());
    auto icon = object->Find("Content/Icon")->GetComponent<engine::ui::Image>()->GetSprite();
    EXPECT_EQ(icon, SpriteManager::Instance().GetHonorSprite("honor_all")) << "the coloured icon";

    Tap(object->Find("Content/Claim"));
    EXPECT_EQ(claimed, 1);
    StepSeconds(0.3f);
    EXPECT_FALSE(object->IsActiveSelf());

    // At the last level there is no next block; a key without a text shows the key.
    claim->SetShowBean(Honor("honor_share", 0, 1));
    // The claim above left the popup inactive, so this is a real activation. No time is stepped
    // because the texts and the next block are already set when enabling returns.
    object->SetActive(true);
    EXPECT_FALSE(object->Find("Content/Next")->IsActiveInHierarchy());
    EXPECT_EQ(TextOf(object, "Content/Current"), "honor_share_desc");
}

TEST_F(HonorPopupsTest, ShareCapturesOnceAndSharesTheSameImageAgain)
{
    auto* claim = HonorTemplates::BuildHonorClaim(root);
    auto* object = claim->GetGameObject();
    claim->SetShowBean(Honor("honor_all", 1, 5));
    object->SetActive(true);
    StepSeconds(0.6f);
    const auto path = engine::Application::GetPersistentDataPath() / "screenshare.png";

    // The first share runs in stages: the mark appears and the file is written within the tap's
    // frame, the Java call follows within 0.55 s, and the toast comes after that.
    Tap(object->Find("Content/Share"));
    EXPECT_TRUE(object->Find("Content/WaterMask")->IsActiveSelf()) << "the mark brands the capture";
    EXPECT_TRUE(std::filesystem::exists(path)) << "written at the end of the tap's frame";
    EXPECT_TRUE(ShareCalls().empty());
    StepSeconds(0.55f);
    EXPECT_THAT(ShareCalls(), ElementsAre(path.string()));
    StepSeconds(0.6f);
    EXPECT_THAT(Toasts(), ElementsAre("Shared!"));

    // Deleting the file makes a second capture detectable, since it would bring the file back. The
    // kept path is shared at once instead, without the earlier delay.
    std::filesystem::remove(path);
    Tap(object->Find("Content/Share"));
    EXPECT_THAT(ShareCalls(), ElementsAre(path.string(), path.string())) << "no second capture";
    EXPECT_FALSE(std::filesystem::exists(path));
    StepSeconds(0.6f);
    EXPECT_THAT(Toasts(), ElementsAre("No share")) << "the missing image fails the share";

    // Closing forgets the capture and hides the mark.
    claim->OnClose();
    // Waits out the closing animation before the mark is checked and the popup is enabled again.
    StepSeconds(0.3f);
    EXPECT_FALSE(object->Find("Content/WaterMask")->IsActiveSelf());
    object->SetActive(true);
    StepSeconds(0.6f);
    Tap(object->Find("Content/Share"));
    // The file was deleted earlier in the test, so finding it here proves that a new capture was
    // taken after reopening.
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(HonorPopupsTest, TipsContinueOnlyForAnHonorThePlayerCanWorkOn)
{
    auto* tips = HonorTemplates::BuildHonorTips(root);
    auto* object = tips->GetGameObject();
    std::vector<std::string> continued;
    tips->SetOnContinueAction([&](const HonorTips::HonorBeanPtr& honor) { continued.push_back(honor->id); });

    // Enabled before it was given an honor, it stays as built.
    object->SetActive(true);
    EXPECT_EQ(object->Find("Content")->GetTransform()->GetLocalScale().x, 1) << "no honor: no opening";
    EXPECT_EQ(TextOf(object, "Content/Button/Text"), "");
    object->SetActive(false);

    // The last field lists the ids the continue callback should receive, empty when the button
    // merely closes the popup. "Go on" is the table's text for the key "continue".
    struct Case {
        const char* id;
        const char* button;
        std::vector<std::string> continued;
    };
    const Case cases[] = {
        { "honor_login", "Ok", {} }, // not operable
        { "honor_all", "Go on", { "honor_all" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Both cases share one popup and one callback, so ids from the previous case must be
        // dropped first.
        continued.clear();
        tips->SetShowBean(Honor(c.id, 0, 0));
        object->SetActive(true);
        StepSeconds(0.6f);
        EXPECT_EQ(TextOf(object, "Content/Button/Text"), c.button);
        auto icon = object->Find("Content/Icon")->GetComponent<engine::ui::Image>()->GetSprite();
        EXPECT_EQ(icon, SpriteManager::Instance().GetHonorSprite(std::string(c.id) + "_gray"));
        Tap(object->Find("Content/Button"));
        EXPECT_EQ(continued, c.continued);
        StepSeconds(0.3f);
        EXPECT_FALSE(object->IsActiveSelf());
    }
    // The description still holds the last case's text after closing. Level 0 of "honor_all" is
    // the target 1, hence "Finish 1 pictures".
    EXPECT_EQ(TextOf(object, "Content/Desc"), "Finish 1 pictures");
}

TEST_F(HonorPopupsTest, EntryShowsItsDotWhileALevelCanBeClaimedAndOpensTheHonors)
{
    auto* entry = HonorTemplates::BuildHonorEntry(root, { 0.5f, 0.5f }, { 0, 0 });
    auto* dot = entry->noticeRedImg.Get();
    for (bool canReward : { true, false }) {
        HonorManager::Instance().CanReward = canReward;
        // The dot is brought up to date on enabling, so changing CanReward alone is not enough.
        // Going from true to false also proves that a dot already showing gets hidden.
        entry->GetGameObject()->SetActive(false);
        entry->GetGameObject()->SetActive(true);
        EXPECT_EQ(dot->IsActiveSelf(), canReward);
    }

    struct Listener {
        int clicks = 0;
        void OnHonorClick(const Logic::Scripts::Home::Event::HonorClickEvent&) { ++clicks; }
    } listener;
    auto* events = BaseFramework::EventManager::Instance();
    events->RegisterEvent(&listener, &Listener::OnHonorClick);
    Tap(entry->GetGameObject());
    // The bus holds a pointer to a local object, so it has to be unregistered before the test
    // returns. A failed assertion inside Tap cannot skip this line.
    events->UnRegisterEvent(&listener, &Listener::OnHonorClick);
    EXPECT_EQ(listener.clicks, 1);
}

TEST_F(HonorPopupsTest, DotsFollowTheLevelsAndAreReusedByAShorterHonor)
{
    HonorTemplates::Register();
    auto* row = GameObject::CreateUI("Row", root);
    auto* content = GameObject::CreateUI("Dots", row);
    auto* progress = row->AddComponent<ReachProgress>();
    progress->itemPrefab = HonorTemplates::kDotItem;
    progress->contentTransform = content->GetTransform();
    // Describes the dots in child order. Activity is tested before the sprite, because a hidden
    // dot may still carry the sprite of an earlier honor.
    auto filled = [&] {
        std::vector<std::string> dots;
        for (int i = 0; i < content->GetTransform()->GetChildCount(); ++i) {
            auto* dot = content->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<DotItem>();
            if (!dot->GetGameObject()->IsActiveSelf())
                dots.push_back("hidden");
            else
                dots.push_back(dot->image->GetSprite() == dot->sprites[1] ? "filled" : "empty");
        }
        return dots;
    };

    // The level is the number of dots filled from the left: 2 of 3 gives two filled and one empty.
    progress->Init(Honor("honor_all", 2, 5)); // three levels
    EXPECT_THAT(filled(), ElementsAre("filled", "filled", "empty"));
    progress->Init(Honor("honor_all", 3, 10)); // every level claimed
    EXPECT_THAT(filled(), ElementsAre("filled", "filled", "filled"));
    progress->Init(Honor("honor_animals", 1, 1)); // two levels: the third dot is hidden, not made again
    EXPECT_THAT(filled(), ElementsAre("filled", "empty", "hidden"));
    progress->Init(Honor("honor_share", 0, 0)); // no dots
    EXPECT_FALSE(content->IsActiveSelf());
    // After the container was switched off, a longer honor must switch it and the hidden third dot
    // back on, and clear the old fills.
    progress->Init(Honor("honor_all", 0, 0));
    EXPECT_TRUE(content->IsActiveSelf());
    EXPECT_THAT(filled(), ElementsAre("empty", "empty", "empty"));
}

}

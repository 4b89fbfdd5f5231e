/*
 * Pins down the order and timing of component callbacks by letting components append to a shared
 * event log while the tests step frames by hand. Awake and OnEnable belong to loading or
 * activation, Start to a following frame, and teardown to the end of a frame. Scene loads,
 * templates, delayed destruction, pausing and repeating calls are checked against the same frame
 * clock. The last test leaves callbacks aside and checks how anchors and scale place a UI
 * rectangle.
 */
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing_support::RecordingComponent;

namespace {

// Looks for its partner in Awake: only works if every object of the scene exists by then.
class PartnerSeeker : public Component {
public:
    // The log is held by reference and must outlive the component.
    explicit PartnerSeeker(std::vector<std::string>& log) : _log(log) {}

protected:
    void Awake() override
    {
        auto* partner = Engine::Current().FindGameObject("B");
        _log.push_back(partner ? "Seeker:found" : "Seeker:missing");
    }

private:
    std::vector<std::string>& _log;
};

class LifecycleTest : public testing_support::EngineFixture {};

TEST_F(LifecycleTest, SceneLoadCreatesEveryObjectBeforeAnyStarts)
{
    auto& log = Events();
    GetEngine().RegisterScene("Home", [&](Scene&) {
        auto* a = GameObject::Create("A");
        // The seeker is added before B exists, so finding B proves that Awake waits until the
        // whole scene function has run.
        a->AddComponent<PartnerSeeker>(log);
        a->AddComponent<RecordingComponent>(log);
        GameObject::Create("B")->AddComponent<RecordingComponent>(log);
    });
    ASSERT_TRUE(GetEngine().LoadScene("Home"));
    // Awake and OnEnable run as a pair for one object before the next object's turn. No Start
    // appears until a frame is stepped.
    EXPECT_THAT(log, ElementsAre("Seeker:found", "Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B"));
    Step();
    EXPECT_THAT(log, ElementsAre("Seeker:found", "Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B", "Start:A", "Start:B"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstShown)
{
    auto& log = Events();
    auto* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    // A component added to an inactive object gets no callbacks at all, not even Awake, until the
    // object is shown.
    panel->AddComponent<RecordingComponent>(log);
    Step();
    EXPECT_TRUE(log.empty());
    panel->SetActive(true);
    Step();
    panel->SetActive(false);
    // OnDisable comes directly from SetActive(false), without another frame.
    EXPECT_THAT(log, ElementsAre("Awake:Panel", "OnEnable:Panel", "Start:Panel", "OnDisable:Panel"));
}

TEST_F(LifecycleTest, DestroyRunsCallbacksAtFrameEndAndKillsEveryHandle)
{
    auto& log = Events();
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    auto* recorder = child->AddComponent<RecordingComponent>(log);
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Handle<Component> componentHandle(recorder);
    Handle<Transform> transformHandle(child->GetTransform());
    Step();
    // Drops the start-up events so that the comparison below sees the teardown alone.
    log.clear();

    // Destroying the parent takes the child with it, along with the child's component and
    // transform. The handles then read as empty instead of dangling.
    Object::Destroy(parent);
    EXPECT_TRUE(parentHandle) << "a destroyed object lives until the end of the frame";
    Step();
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_FALSE(transformHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    // Only the child carries a recorder, so the parent adds no entries.
    EXPECT_THAT(log, ElementsAre("OnDisable:Child", "OnDestroy:Child"));
    EXPECT_EQ(GetEngine().FindGameObject("Parent"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime)
{
    Handle<GameObject> toast(GameObject::Create("Toast"));
    Object::Destroy(toast.Get(), 0.5f);
    // 0.45 seconds stay short of the 0.5 second delay; the next 0.1 bring the total to 0.55 and
    // pass it.
    StepSeconds(0.45f, 0.05f);
    EXPECT_TRUE(toast);
    StepSeconds(0.1f, 0.05f);
    EXPECT_FALSE(toast);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoads)
{
    GetEngine().RegisterScene("Empty", [](Scene&) {});
    Handle<GameObject> kept(GameObject::Create("Kept"));
    Handle<GameObject> dropped(GameObject::Create("Dropped"));
    Object::DontDestroyOnLoad(kept.Get());
    std::vector<std::string> unloaded;
    GetEngine().AddSceneUnloadedListener([&](Scene& scene) { unloaded.push_back(scene.GetName()); });
    // The switch is complete when LoadScene returns, so no frame is needed before the checks.
    GetEngine().LoadScene("Empty");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    // The scene that was active before any load is the one reported as unloaded.
    EXPECT_THAT(unloaded, ElementsAre("Untitled"));
    EXPECT_EQ(GetEngine().GetActiveScene()->GetName(), "Empty");
}

TEST_F(LifecycleTest, AsyncLoadHoldsActivationAtNinetyPercent)
{
    auto& log = Events();
    GetEngine().RegisterScene("HomeScene", [&](Scene&) { GameObject::Create("Home")->AddComponent<RecordingComponent>(log); });
    auto load = GetEngine().LoadSceneAsync("HomeScene");
    ASSERT_TRUE(load);
    // With activation held back, loading stops at 0.9 and the scene's components get no callbacks,
    // however ready the scene is.
    load->SetAllowSceneActivation(false);
    Step(5);
    EXPECT_FLOAT_EQ(load->GetProgress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(log.empty());

    bool completed = false;
    load->OnCompleted([&](AsyncOperation&) { completed = true; });
    load->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(load->GetProgress(), 1.0f);
    // Activation happens inside that one step, and Start is not part of it yet.
    EXPECT_THAT(log, ElementsAre("Awake:Home", "OnEnable:Home"));
    // An unknown scene gives null straight away instead of an operation that fails later.
    EXPECT_EQ(GetEngine().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(LifecycleTest, TemplateAwakesAfterWholeTreeIsBuilt)
{
    auto& log = Events();
    GetEngine().RegisterTemplate("Dialog", [&](GameObject* parent) {
        auto* root = GameObject::CreateUI("Dialog", parent);
        // As in the scene test, the seeker is attached before its partner is made, so Awake has to
        // wait until the template function returns.
        root->AddComponent<PartnerSeeker>(log);
        GameObject::CreateUI("B", root);
        return root;
    });
    auto* dialog = GetEngine().Instantiate("Dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetRectTransform(), nullptr);
    EXPECT_THAT(log, ElementsAre("Seeker:found"));
    EXPECT_EQ(dialog->Find("B")->GetParent(), dialog);
}

TEST_F(LifecycleTest, PauseAndResumeAlternate)
{
    auto& log = Events();
    GameObject::Create("App")->AddComponent<RecordingComponent>(log);
    Step();
    log.clear();
    GetEngine().SetApplicationPaused(true);
    // A repeated pause is no change and must not send a second event.
    GetEngine().SetApplicationPaused(true);
    GetEngine().SetApplicationPaused(false);
    EXPECT_THAT(log, ElementsAre("Pause:App", "Resume:App"));
}

TEST_F(LifecycleTest, RepeatingInvokeFollowsGameTime)
{
    auto& log = Events();
    auto* host = GameObject::Create("Ticker")->AddComponent<RecordingComponent>(log);
    std::vector<float> ticks;
    // The first call comes after 1 second and the next ones at 1 second intervals.
    host->InvokeRepeating("tick", [&] { ticks.push_back(Time::GetTime()); }, 1, 1);
    StepSeconds(3.05f, 0.1f);
    ASSERT_EQ(ticks.size(), 3u);
    // A call can only happen on a frame, so its time may be off by about one 0.1 second step.
    EXPECT_NEAR(ticks[0], 1.0f, 0.11f);
    EXPECT_NEAR(ticks[2], 3.0f, 0.11f);
    host->CancelInvoke("tick");
    // Two more seconds would add two ticks if the cancel had not worked.
    StepSeconds(2, 0.1f);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST(TransformTest, AnchorsPlaceChildInsideParent)
{
    testing_support::TempFolder data;
    Engine engine;
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->GetRectTransform()->SetSizeDelta({1080, 1920});
    auto* bar = GameObject::CreateUI("Bar", canvas)->GetRectTransform();
    // The anchors span the full bottom edge of the parent. The size delta is added to that span:
    // 1080 + 0 wide and 0 + 200 high.
    bar->SetAnchorMin({0, 0});
    bar->SetAnchorMax({1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({0, 200});
    EXPECT_EQ(bar->GetRect().Size(), (Vector2 {1080, 200}));
    auto corners = bar->GetWorldCorners();
    // The canvas is centred on the origin, so its bottom edge is at -960. The pivot at the bar's
    // bottom makes it grow upwards from there to -760. Corner 0 is bottom left and corner 2 top
    // right.
    EXPECT_EQ(Vector2(corners[0]), (Vector2 {-540, -960}));
    EXPECT_EQ(Vector2(corners[2]), (Vector2 {540, -760}));

    canvas->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    // The parent's scale halves the child's world corners: 540 becomes 270 and -760 becomes -380.
    EXPECT_EQ(Vector2(bar->GetWorldCorners()[2]), (Vector2 {270, -380}));
    // The scaled bar covers y from -480 to -380, so -400 is inside and -300 lies above it.
    EXPECT_TRUE(bar->ContainsWorldPoint({0, -400}));
    EXPECT_FALSE(bar->ContainsWorldPoint({0, -300}));
}

}

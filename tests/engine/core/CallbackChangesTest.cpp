// Objects switched on or off, created or destroyed from inside a lifecycle callback, while the
// engine is walking the tree that called it. Whatever happens, nothing may stay on the per-frame
// list once it is switched off or gone, and every object keeps its callbacks paired.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace engine;

namespace {

// The order is shared with the table in Name(When), which is indexed by the value; a new entry
// belongs in both places. The same holds for the two enums below.
enum class When { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, Pause };
// How the tree comes to run the callback.
enum class How { Load, SwitchOn, Frames, SwitchOff, Destroy, DestroyAtOnce, Unload, Pause };
// AllCases counts from 0 up to DestroyLaterAtOnce, so that one has to stay last or the acts after
// it are never tried.
enum class Act {
    SwitchOffLater,      // the finish panel hiding its celebration from its OnDisable
    SwitchOnHidden,
    SwitchRootOn,
    CreateChild,
    CreateRoot,
    InstantiateChild,    // a template built under the root
    DestroyEarlierAtOnce,
    DestroyLater,
    DestroyLaterAtOnce,
};

const char* Name(When when)
{
    static const char* names[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy", "Pause"};
    return names[static_cast<int>(when)];
}
const char* Name(How how)
{
    static const char* names[] = {"Load", "SwitchOn", "Frames", "SwitchOff", "Destroy", "DestroyAtOnce", "Unload", "Pause"};
    return names[static_cast<int>(how)];
}
const char* Name(Act act)
{
    static const char* names[] = {"SwitchOffLater", "SwitchOnHidden", "SwitchRootOn", "CreateChild", "CreateRoot",
        "InstantiateChild", "DestroyEarlierAtOnce", "DestroyLater", "DestroyLaterAtOnce"};
    return names[static_cast<int>(act)];
}

// What every probe lived through, kept outside the engine so it survives the probes.
struct Ledger {
    // Events in the order they came, under the key of the probe. A probe that never had a recorded
    // callback has no entry at all.
    std::map<std::string, std::vector<std::string>> events;
    std::vector<std::string> faults;
    // Handles and not pointers, because the tests ask after each step which of these objects still
    // exist.
    std::vector<Handle<Component>> probes;
    std::vector<Handle<GameObject>> objects;
    int made = 0;
};

// Writes its lifecycle callbacks into the ledger. Update and LateUpdate are not recorded, only
// checked, so the event lists don't grow with the number of frames.
class Probe : public Component {
public:
    Probe(Ledger& ledger, std::string key)
        : _ledger(ledger)
        , _key(std::move(key))
    { }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { CheckRunning("Update"); }
    void LateUpdate() override { CheckRunning("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(const char* event) { _ledger.events[_key].push_back(event); }
    void CheckRunning(const char* event)
    {
        // An object can be out of action through itself or a parent, or the component alone can be
        // disabled; a frame callback in either state is a fault.
        if (!GetGameObject()->IsActiveInHierarchy() || !IsEnabled())
            _ledger.faults.push_back(std::string(event) + " of switched-off " + _key);
    }

    Ledger& _ledger;
    std::string _key;
};

GameObject* MakeProbed(Ledger& ledger, const std::string& name, GameObject* parent)
{
    auto* object = GameObject::Create(name, parent);
    // The running number keeps keys apart when names repeat; the first probe of a case is
    // "First#0". The key is passed to the constructor, so it is ready for whichever callback comes
    // first.
    auto* probe = object->AddComponent<Probe>(ledger, name + "#" + std::to_string(ledger.probes.size()));
    ledger.probes.emplace_back(probe);
    ledger.objects.emplace_back(object);
    return object;
}

// Does its act once, from the callback it was told.
class Actor : public Probe {
public:
    Actor(Ledger& ledger, When when, Act act)
        : Probe(ledger, "Actor")
        , _when(when)
        , _act(act)
    { }

protected:
    // Records first and acts second, so the ledger shows this callback before the callbacks its
    // act sets off.
    void Awake() override { Probe::Awake(), Maybe(When::Awake); }
    void OnEnable() override { Probe::OnEnable(), Maybe(When::OnEnable); }
    void Start() override { Probe::Start(), Maybe(When::Start); }
    void Update() override { Probe::Update(), Maybe(When::Update); }
    void LateUpdate() override { Probe::LateUpdate(), Maybe(When::LateUpdate); }
    void OnDisable() override { Probe::OnDisable(), Maybe(When::OnDisable); }
    void OnDestroy() override { Probe::OnDestroy(), Maybe(When::OnDestroy); }
    void OnApplicationPause(bool paused) override
    {
        // The call for resuming comes through here too and is passed over.
        if (paused)
            Maybe(When::Pause);
    }

private:
    void Maybe(When now)
    {
        if (now != _when || _done)
            return;
        // Set before the act, because the act may lead back into a callback of this same component
        // and would then start again.
        _done = true;
        // The actor sits directly below the root, so its parent gives access to all the siblings
        // the acts work on.
        GameObject* root = GetGameObject()->GetParent();
        auto child = [root](const char* name) { return root->Find(name); };
        // First was created before the actor and Later after it, so the acts reach siblings on
        // both sides of the one whose callback is running.
        switch (_act) {
        case Act::SwitchOffLater: child("Later")->SetActive(false); break;
        case Act::SwitchOnHidden: child("Hidden")->SetActive(true); break;
        // During SwitchOff this asks for the opposite of the call that is still running.
        case Act::SwitchRootOn: root->SetActive(true); break;
        case Act::CreateChild: MakeProbed(_ledger, "Made" + std::to_string(_ledger.made++), root); break;
        // Has no parent, so destroying the root does not take it along; the test clears it away
        // through the list of probes.
        case Act::CreateRoot: MakeProbed(_ledger, "MadeRoot" + std::to_string(_ledger.made++), nullptr); break;
        case Act::InstantiateChild: Engine::Current().Instantiate("Made", root); break;
        case Act::DestroyEarlierAtOnce: Object::DestroyImmediate(child("First")); break;
        case Act::DestroyLater: Object::Destroy(child("Later")); break;
        case Act::DestroyLaterAtOnce: Object::DestroyImmediate(child("Later")); break;
        }
    }

    When _when;
    Act _act;
    bool _done = false;
};

struct Case {
    When when;
    How how;
    Act act;
};

std::string Describe(const Case& c)
{
    return std::string(Name(c.act)) + " during " + Name(c.when) + " (" + Name(c.how) + ")";
}

std::vector<Case> AllCases()
{
    // Lists for each callback the ways that lead to it. These are 15 pairs, and with nine acts for
    // each they make 135 cases.
    const std::vector<std::pair<When, std::vector<How>>> ways = {
        {When::Awake, {How::Load, How::SwitchOn}},
        {When::OnEnable, {How::Load, How::SwitchOn}},
        {When::Start, {How::Frames}},
        {When::Update, {How::Frames}},
        {When::LateUpdate, {How::Frames}},
        {When::OnDisable, {How::SwitchOff, How::Destroy, How::DestroyAtOnce, How::Unload}},
        {When::OnDestroy, {How::Destroy, How::DestroyAtOnce, How::Unload}},
        {When::Pause, {How::Pause}},
    };
    std::vector<Case> cases;
    for (const auto& [when, hows] : ways)
        for (How how : hows)
            for (int act = 0; act <= static_cast<int>(Act::DestroyLaterAtOnce); ++act)
                cases.push_back({when, how, static_cast<Act>(act)});
    return cases;
}

class CallbackChangesTest : public testing_support::EngineFixture, public testing::WithParamInterface<Case> {
protected:
    // Root: First, Actor, Later (with a Picture below it), Hidden (switched off).
    void BuildTree(bool rootActive)
    {
        GetEngine().RegisterScene("Play", [this, rootActive](Scene&) {
            auto* root = GameObject::Create("Root");
            // Set before the children exist, so that under an inactive root the Actor's callbacks
            // wait for the later SetActive(true).
            root->SetActive(rootActive);
            _ledger.objects.emplace_back(root);
            MakeProbed(_ledger, "First", root);
            auto* actor = GameObject::Create("Actor", root);
            actor->AddComponent<Actor>(_ledger, GetParam().when, GetParam().act);
            _ledger.objects.emplace_back(actor);
            // The inner call has to finish first, since its result is the parent of Picture.
            // Switching off or destroying Later therefore also affects an object one level deeper.
            MakeProbed(_ledger, "Picture", MakeProbed(_ledger, "Later", root));
            MakeProbed(_ledger, "Hidden", root)->SetActive(false);
            _root = Handle<GameObject>(root);
        });
        GetEngine().RegisterScene("Other", [](Scene&) { });
        GetEngine().RegisterTemplate("Made", [](GameObject* parent) {
            // Uses the same counter as the acts that create objects, so names stay distinct. The
            // child makes sure that a built subtree, not just one object, appears during the walk.
            auto* made = MakeProbed(_ledger, "Made" + std::to_string(_ledger.made++), parent);
            MakeProbed(_ledger, "Inner", made);
            return made;
        });
        ASSERT_TRUE(GetEngine().LoadScene("Play"));
    }

    // On the list exactly when it should run; nothing freed still listed.
    void ExpectListMatchesTree(const char* moment)
    {
        SCOPED_TRACE(moment);
        int listedAlive = 0;
        for (auto& object : _ledger.objects) {
            if (!object)
                continue;
            // Destruction may be requested on the object or on any parent. Such an object may
            // still be listed while it is active, so it is held to one rule only: not listed once
            // switched off.
            bool dying = false;
            for (auto* o = object.Get(); o; o = o->GetParent())
                dying = dying || o->IsDestroyRequested();
            for (auto& component : object->GetAllComponents()) {
                bool listed = GetEngine().IsUpdating(component.get());
                bool shouldRun = object->IsActiveInHierarchy() && component->IsEnabled();
                listedAlive += listed;
                if (!dying) {
                    EXPECT_EQ(listed, shouldRun) << object->GetPath();
                } else if (!shouldRun) {
                    EXPECT_FALSE(listed) << object->GetPath();
                }
            }
        }
        // Freed components can't be asked any more, but they still count. If the list has grown by
        // four and three living ones are found on it, one entry is left over.
        EXPECT_EQ(GetEngine().GetUpdatingCount() - _others, listedAlive) << "freed components are still listed";
    }

    // Outlives the engine, which tears down whatever a failed case left.
    static inline Ledger _ledger;
    // The ledger is static and shared by the cases, so each starts with an empty one; the other
    // fields are new with each fixture.
    void SetUp() override { _ledger = {}; }
    Handle<GameObject> _root;
    // Components that were on the frame list before the tree was built; they are taken off the
    // count when it is compared.
    int _others = 0;
};

TEST_P(CallbackChangesTest, NothingSwitchedOffOrGoneStaysOnTheFrameList)
{
    const Case c = GetParam();
    _others = GetEngine().GetUpdatingCount();
    // For SwitchOn the root is built inactive, so that Awake and OnEnable come from SetActive and
    // not from loading the scene.
    BuildTree(c.how != How::SwitchOn);
    switch (c.how) {
    case How::Load: break;
    case How::SwitchOn: _root->SetActive(true); break;
    case How::Frames: Step(2); break;
    // The frame before lets the tree get going first, so that the change meets objects that are
    // already running. The cases below do the same.
    case How::SwitchOff: Step(), _root->SetActive(false); break;
    // Only requests the destruction. The check that follows may still find the tree alive but
    // dying; the frames after it carry the request out.
    case How::Destroy: Step(), Object::Destroy(_root.Get()); break;
    case How::DestroyAtOnce: Step(), Object::DestroyImmediate(_root.Get()); break;
    case How::Unload: Step(), GetEngine().LoadScene("Other"); break;
    case How::Pause: Step(), GetEngine().SetApplicationPaused(true), GetEngine().SetApplicationPaused(false); break;
    }
    ExpectListMatchesTree("right after the callback");
    if (HasFailure())
        return;   // a freed component on the list would be read by the next frame
    Step(2);
    ExpectListMatchesTree("two frames later");
    // The message is built only when the expectation fails, so front() is not read from an empty
    // list.
    EXPECT_TRUE(_ledger.faults.empty()) << _ledger.faults.front();
    if (HasFailure())
        return;

    // Everything goes; every object awoken must have been switched off and destroyed once.
    if (_root)
        Object::Destroy(_root.Get());
    // Catches what is not below the root, such as a MadeRoot. Others may be asked for a second
    // time here, and still have to receive OnDestroy once.
    for (auto& probe : _ledger.probes)
        if (probe)
            Object::Destroy(probe->GetGameObject());
    // Destroy takes effect in a frame, so the count can be compared only after this step.
    Step();
    EXPECT_EQ(GetEngine().GetUpdatingCount(), _others) << "freed components are still listed";
    if (HasFailure())
        return;
    Step(2);
    for (const auto& [key, events] : _ledger.events) {
        // An object that was never active has no entry and is not judged here. One that was
        // switched off and on again may read Awake OnEnable Start OnDisable OnEnable OnDisable
        // OnDestroy: two pairs, one Awake, one OnDestroy.
        int enables = 0, disables = 0, awakes = 0, destroys = 0;
        std::ostringstream seen;
        for (const auto& event : events) {
            seen << event << ' ';
            enables += event == "OnEnable";
            disables += event == "OnDisable";
            awakes += event == "Awake";
            destroys += event == "OnDestroy";
        }
        EXPECT_EQ(enables, disables) << key << ": " << seen.str();
        EXPECT_EQ(awakes, 1) << key << ": " << seen.str();
        EXPECT_EQ(destroys, 1) << key << ": " << seen.str();
        if (!events.empty()) {
            // Nothing may reach a component after its end, for example an OnDisable that comes too
            // late.
            EXPECT_EQ(events.back(), "OnDestroy") << key << ": " << seen.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CallbacksAndActs, CallbackChangesTest, testing::ValuesIn(AllCases()),
    [](const testing::TestParamInfo<Case>& info) {
        std::string name = Describe(info.param);
        // Test names may not contain spaces or brackets: "DestroyLater during Awake (Load)"
        // becomes "DestroyLaterduringAwakeLoad". The names stay unique because callback, way and
        // act are all part of them.
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

}

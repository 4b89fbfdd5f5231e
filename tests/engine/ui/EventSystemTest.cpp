/*
 * Drives the UI event system with scripted touches and compares the order of the resulting events
 * with an expected list. Buttons and the small handler components below append "event:name" lines
 * to the fixture's one log, so the order between different objects is checked too. A touch is
 * hit-tested against what is drawn, then presses, clicks and drags go to the hit object or to an
 * ancestor that handles them. Tests that loop over cases clear the log and destroy their objects
 * at once, so that one case cannot catch the next one's taps.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

namespace ui_test {

namespace {

using testing::ElementsAre;

// Logs every pointer event it takes as "event:name".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& log)
        : _log(log)
    { }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    // Drops a line just when it is a "drag" equal to the last line. Two drag steps in a row on
    // Card leave one "drag:Card", while a repeated "down" would be logged twice and so show up as
    // a failure.
    void Note(const char* event)
    {
        if (_log.empty() || _log.back() != std::string(event) + ":" + GetName() || std::string(event) != "drag")
            _log.push_back(std::string(event) + ":" + GetName()); // one line for a run of drag steps
    }
    // Held by reference, so the log must outlive the component. Sharing it is what puts events
    // from several objects in one order.
    std::vector<std::string>& _log;
};

// Takes presses and clicks only, like a button in a list.
class Presser : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    explicit Presser(std::vector<std::string>& log)
        : _log(log)
    { }
    void OnPointerDown(PointerEventData&) override { _log.push_back("down:" + GetName()); }
    void OnPointerUp(PointerEventData&) override { _log.push_back("up:" + GetName()); }
    void OnPointerClick(PointerEventData&) override { _log.push_back("click:" + GetName()); }

private:
    std::vector<std::string>& _log;
};

// Takes drags only, like a scroll view.
class DragTaker : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragTaker(std::vector<std::string>& log)
        : _log(log)
    { }
    void OnBeginDrag(PointerEventData& data) override
    {
        // Just the right button is marked; a drag with another button logs plain "begin:name".
        _log.push_back("begin:" + GetName() + (data.button == PointerButton::Right ? ":right" : ""));
    }
    // Steps are counted, not logged, so the expected lists do not depend on how many steps a drag
    // is cut into.
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { _log.push_back("end:" + GetName()); }
    int drags = 0;

private:
    std::vector<std::string>& _log;
};

class EventSystemTest : public UiFixture { };

TEST_F(EventSystemTest, TapClicksTheButtonUnderTheFinger)
{
    MakeButton("Play", Root(), { 540, 960 });
    touches.Tap({ 540, 960 });
    touches.Tap({ 100, 100 }); // nothing there
    // The button is 200 wide and spans x 440 to 640, so the press lands on it and the lift at 900
    // does not.
    touches.Down({ 540, 960 });
    touches.Frame();
    touches.MoveTo({ 900, 960 }); // slides off before lifting: no click
    touches.Frame();
    touches.Up();
    touches.Frame();
    EXPECT_THAT(log, ElementsAre("click:Play"));
}

TEST_F(EventSystemTest, TopmostInDrawOrderTakesTheTap)
{
    MakeButton("Back", Root(), { 540, 960 });
    MakeButton("Front", Root(), { 540, 960 }); // later sibling: drawn over Back
    auto* overlay = GameObject::CreateUI("Overlay")->AddComponent<Canvas>();
    overlay->SetSortingOrder(1);
    auto* dialogButton = MakeButton("Dialog", overlay->GetGameObject(), { 540, 1000 });
    // Back and Front span y 910 to 1010, Dialog 950 to 1050. A tap at 930 meets the first two
    // alone; one at 1000 meets all three, and Dialog wins through its canvas's sorting order. With
    // Dialog inactive, the same tap reaches Front.
    touches.Tap({ 540, 930 });
    touches.Tap({ 540, 1000 });
    dialogButton->GetGameObject()->SetActive(false);
    touches.Tap({ 540, 1000 });
    EXPECT_THAT(log, ElementsAre("click:Front", "click:Dialog", "click:Front"));
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhetherAButtonBelowThemGetsTheClick)
{
    struct Case {
        const char* name;
        bool blocksRaycasts;
        bool interactable;
        bool childIgnoresParents;
        // Null means that the log stays empty: the button is hit and keeps the tap from the
        // backdrop, but does not click.
        const char* clicked; // the panel's button, or the backdrop under it
    };
    const Case cases[] = {
        { "open", true, true, false, "click:Inner" },
        { "blocks no raycasts", false, true, false, "click:Backdrop" },
        { "not interactable", true, false, false, nullptr }, // hit, but the button does not answer
        { "inner group ignores the outer one", false, true, true, "click:Inner" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto* backdrop = MakeButton("Backdrop", Root(), { 540, 960 }, { 1080, 1920 });
        auto* panel = Box("Panel", Root(), { 540, 960 }, { 600, 600 })->GetGameObject();
        auto* group = panel->AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(c.blocksRaycasts);
        group->SetInteractable(c.interactable);
        // The panel's lower-left corner is at (240, 660), so (300, 300) inside it is (540, 960) on
        // the canvas, right where the tap goes.
        auto* inner = MakeButton("Inner", panel, { 300, 300 });
        // This group sits on the button itself and cuts it off from the panel's group, so the
        // panel's setting that lets raycasts through no longer applies to it.
        if (c.childIgnoresParents)
            inner->GetGameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
        touches.Tap({ 540, 960 });
        EXPECT_EQ(log, c.clicked ? std::vector<std::string> { c.clicked } : std::vector<std::string> {});
        // Destroyed at once, not at the end of a frame, so the next case's tap meets its own panel
        // and backdrop alone.
        Object::DestroyImmediate(panel);
        Object::DestroyImmediate(backdrop->GetGameObject());
    }
}

// A button is hit where it is drawn: turned about its vertical axis it narrows, and squashed
// flat (edge-on, or scaled to nothing) it takes no tap at all, which falls through to what lies
// below.
TEST_F(EventSystemTest, TurnedAndSquashedButtonsAreHitWhereTheyAreDrawn)
{
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 scale;
        const char* atCentre; // 400 x 200 button centred at (540, 960)
        const char* nearEdge; // 150 units right of its centre
    };
    // The second tap is 150 units from the centre. Flat, the button reaches 200 units to each side
    // and is hit; turned 60 degrees it reaches 200 x cos 60 = 100, so the tap falls through to the
    // backdrop. At 90 degrees no width is left even at the centre.
    const Case cases[] = {
        { "flat", { 0, 0, 0 }, { 1, 1, 1 }, "click:Front", "click:Front" },
        { "turned 60 degrees: 200 wide", { 0, 60, 0 }, { 1, 1, 1 }, "click:Front", "click:Backdrop" },
        { "edge-on", { 0, 90, 0 }, { 1, 1, 1 }, "click:Backdrop", "click:Backdrop" },
        { "scaled to nothing", { 0, 0, 0 }, { 0, 0, 1 }, "click:Backdrop", "click:Backdrop" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* backdrop = MakeButton("Backdrop", Root(), { 540, 960 }, { 1080, 1920 });
        auto* front = MakeButton("Front", Root(), { 540, 960 }, { 400, 200 });
        front->GetTransform()->SetLocalEulerAngles(c.euler);
        front->GetTransform()->SetLocalScale(c.scale);
        log.clear();
        touches.Tap({ 540, 960 });
        touches.Tap({ 690, 960 });
        EXPECT_EQ(log, (std::vector<std::string> { c.atCentre, c.nearEdge }));
        Object::DestroyImmediate(front->GetGameObject());
        Object::DestroyImmediate(backdrop->GetGameObject());
    }
}

TEST_F(EventSystemTest, ADragOverTheThresholdStartsADragAndNoClick)
{
    struct Case {
        float distance;
        std::vector<std::string> events;
    };
    // A distance equal to the threshold of 10 already counts as a drag. The press stays with Cell,
    // which still gets its "up" ahead of List's "end", but the click is lost. At 10 the finger is
    // still over Cell, so it is the drag that cancels the click, not leaving the object.
    const Case cases[] = {
        { 9, { "down:Cell", "up:Cell", "click:Cell" } },
        { 10, { "down:Cell", "begin:List", "up:Cell", "end:List" } },
        { 300, { "down:Cell", "begin:List", "up:Cell", "end:List" } },
    };
    auto* list = Box("List", Root(), { 540, 960 }, { 1080, 1920 })->GetGameObject();
    auto* taker = list->AddComponent<DragTaker>(log);
    // List fills the canvas from its lower-left corner, so positions inside it equal canvas
    // positions. Cell carries the image that is hit; it takes no drags, so those go up to List.
    auto* cell = Box("Cell", list, { 540, 960 }, { 400, 400 })->GetGameObject();
    cell->AddComponent<ui::Image>();
    cell->AddComponent<Presser>(log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        log.clear();
        // The taker serves every case, so its count must start again from zero.
        taker->drags = 0;
        touches.Drag({ 540, 900 }, { 540, 900 + c.distance }, 5);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(taker->drags > 0, c.distance >= 10);
    }
}

TEST_F(EventSystemTest, AnObjectThatTakesBothPressAndDragIsNotClickedAfterADrag)
{
    auto* card = Box("Card", Root(), { 540, 960 }, { 400, 400 })->GetGameObject();
    card->AddComponent<ui::Image>();
    card->AddComponent<Recorder>(log);
    // The finger ends at x 700, still on the card, which spans 340 to 740. The missing click is
    // therefore due to the drag.
    touches.Drag({ 540, 960 }, { 700, 960 }, 4);
    EXPECT_THAT(log, ElementsAre("down:Card", "begin:Card", "drag:Card", "up:Card", "end:Card"));
}

TEST_F(EventSystemTest, ThresholdIsSetThroughTheEventSystemAndButtonsAreReported)
{
    // Integer division gives 38. The first drag below covers 37 units and leaves no line; the
    // second covers 38 and begins.
    eventSystem->SetPixelDragThreshold(1920 / 50);
    auto* list = Box("List", Root(), { 540, 960 }, { 1080, 1920 })->GetGameObject();
    list->AddComponent<ui::Image>();
    list->AddComponent<DragTaker>(log);
    touches.Drag({ 540, 900 }, { 540, 937 }, 3);
    touches.Drag({ 540, 900 }, { 540, 938 }, 3, 0, true, PointerButton::Right);
    EXPECT_THAT(log, ElementsAre("begin:List:right", "end:List"));
}

TEST_F(EventSystemTest, SwitchingTheEventSystemObjectOffStopsInputAndEndsHeldDrags)
{
    auto* list = Box("List", Root(), { 540, 960 }, { 1080, 1920 })->GetGameObject();
    list->AddComponent<ui::Image>();
    list->AddComponent<DragTaker>(log);
    MakeButton("Play", list, { 540, 400 });

    // The last argument keeps the finger down, so the drag is still held when the object is
    // switched off.
    touches.Drag({ 540, 900 }, { 540, 1200 }, 5, 0, false);
    eventSystemObject->SetActive(false);
    // No frame runs between the switch and this check: the drag must end within SetActive itself.
    EXPECT_THAT(log, ElementsAre("begin:List", "end:List")) << "a drag cut off by the switch still ends";
    // Lifting the finger and tapping while input is off must add nothing, and no second "end"
    // either.
    touches.Up();
    touches.Frame();
    touches.Tap({ 540, 400 });
    EXPECT_THAT(log, ElementsAre("begin:List", "end:List"));

    eventSystemObject->SetActive(true);
    touches.Tap({ 540, 400 });
    EXPECT_THAT(log, ElementsAre("begin:List", "end:List", "click:Play"));
}

// Switches UI input off from inside one of its handlers, as a button that starts a scene change does.
class InputSwitch : public Recorder {
public:
    InputSwitch(std::vector<std::string>& log, GameObject* eventSystem, std::string at)
        : Recorder(log)
        , _eventSystem(eventSystem)
        , _at(std::move(at))
    { }
    // The base call comes first, so this handler's own line stands in the log before any line that
    // the switch-off causes.
    void OnPointerDown(PointerEventData& data) override { Recorder::OnPointerDown(data), Maybe("down"); }
    void OnBeginDrag(PointerEventData& data) override { Recorder::OnBeginDrag(data), Maybe("begin"); }
    void OnPointerClick(PointerEventData& data) override { Recorder::OnPointerClick(data), Maybe("click"); }

private:
    void Maybe(const char* event)
    {
        if (_at == event)
            _eventSystem->SetActive(false);
    }
    GameObject* _eventSystem;
    std::string _at;
};

TEST_F(EventSystemTest, AHandlerThatSwitchesInputOffEndsItsOwnPointerCleanly)
{
    struct Case {
        const char* at;
        std::vector<std::string> events;
    };
    // With "down" the finger still travels 240 units, yet no drag begins. With "begin" the drag
    // ends without a single "drag" line. With "click" the "up" has already been sent, so nothing
    // is left to end.
    const Case cases[] = {
        { "down", { "down:Card", "up:Card" } },
        { "begin", { "down:Card", "begin:Card", "up:Card", "end:Card" } },
        { "click", { "down:Card", "up:Card", "click:Card" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        log.clear();
        // The previous case left the event system off.
        eventSystemObject->SetActive(true);
        auto* card = Box("Card", Root(), { 540, 960 }, { 400, 400 })->GetGameObject();
        card->AddComponent<ui::Image>();
        card->AddComponent<InputSwitch>(log, eventSystemObject, c.at);
        // A drag yields no click, so the "click" case needs a tap to reach its handler.
        if (std::string(c.at) == "click")
            touches.Tap({ 540, 960 });
        else
            touches.Drag({ 540, 960 }, { 540, 1200 }, 4);
        EXPECT_EQ(log, c.events);
        Object::DestroyImmediate(card);
    }
}

TEST_F(EventSystemTest, WhatAMaskClipsAwayTakesNoTaps)
{
    auto* viewport = Box("Viewport", Root(), { 540, 960 }, { 400, 400 })->GetGameObject();
    viewport->AddComponent<RectMask2D>();
    // The viewport spans (340, 760) to (740, 1160). Inside therefore lies at (540, 960) on the
    // canvas and Outside at (540, 1460), 300 units above the top edge; both are tapped at their
    // centres.
    MakeButton("Inside", viewport, { 200, 200 });
    MakeButton("Outside", viewport, { 200, 700 }); // lies above the viewport's top edge
    touches.Tap({ 540, 960 });
    touches.Tap({ 540, 1460 });
    EXPECT_THAT(log, ElementsAre("click:Inside"));
}

}

}

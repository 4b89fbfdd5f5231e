/*
 * Runs the home screen's category panels and single category rows against a stub server and checks
 * what they show and how they answer touches. A test stages its JSON answers first, because a
 * panel sends its request by itself once made and a row does so on SetUp. It then steps the engine
 * until the answer is in and reads the rows' titles, picture ids and edges. Taps are checked
 * through two logs of click events, one for pictures and one for categories. The settings and the
 * event handler are process-wide, so destructors put them back. The last two tests cover the debug
 * buttons and the debug dialog.
 */
#include "colouring/ColorPaintInit.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/Text.h"
#include "foundation/AppSetting.h"
#include "foundation/ChildScrollRect.h"
#include "foundation/EventManager.h"
#include "foundation/ParentScrollRect.h"
#include "foundation/SliderPlus.h"
#include "screens/Category.h"
#include "screens/CategoryContent.h"
#include "screens/CategoryItemListView.h"
#include "screens/CategoryTemplates.h"
#include "screens/DebugScreens.h"
#include "services/HomeEvents.h"
#include "services/ImageItemBean.h"
#include "services/StatusInfo.h"
#include "tests/screens/StubScreenFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace screens_test;
using Base::AppSetting::AppSetting;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Home::Event::ImageItemClickEvent;

namespace {

// Every "open a category" the bus carried: the more-pictures buttons.
struct MoreLog {
    // Static because the bus is given a plain function, which has no object to write to. The
    // entries therefore outlive a test, and the fixture's constructor empties them.
    static inline std::vector<std::pair<std::string, std::string>> categories;
    static void Record(const ImageItemClickEvent& evt)
    {
        // An event that carries a picture is a picture tap and is skipped here. A missing id or
        // name is logged as "?", so it fails a comparison instead of passing for an empty string.
        if (!evt.ItemBean)
            categories.emplace_back(evt.CategoryId.value_or("?"), evt.CategoryName.value_or("?"));
    }
};

// The settings as the stub set them, with the debug switch as asked, for the test's length.
class DebugSwitch {
public:
    // Swaps the global settings for a changed copy. Instances must end in the reverse order of
    // their making, as scopes do, or an older copy would overwrite a newer one.
    explicit DebugSwitch(bool debug)
        : _saved(std::make_shared<AppSetting>(AppSetting::instance()))
    {
        // A second copy, so that setting the flag leaves the saved values as they were.
        auto changed = std::make_shared<AppSetting>(*_saved);
        changed->debug = debug;
        AppSetting::SetInstance(changed);
    }
    // Runs also when a failed ASSERT leaves the test early, so the flag does not leak into the
    // next test.
    ~DebugSwitch() { AppSetting::SetInstance(_saved); }

private:
    std::shared_ptr<AppSetting> _saved;
};

// One section of the staged home answer. Its pictures get the ids "a-1" to "a-n" for a section "a"
// of n pictures.
struct Section {
    std::string id;
    int pictures;
};

class OldHomeRowsTest : public StubScreenFixture {
protected:
    // The templates must be registered before a test instantiates a panel or row by name. The log
    // is emptied before the handler goes in, so it holds only this test's taps.
    OldHomeRowsTest()
    {
        CategoryTemplates::Register(GetEngine());
        MoreLog::categories.clear();
        BaseFramework::EventManager::Instance()->RegisterEvent(&MoreLog::Record);
    }
    // Takes out the same function the constructor registered. Left in, it would be registered
    // again by the next test.
    ~OldHomeRowsTest() override { BaseFramework::EventManager::Instance()->UnRegisterEvent(&MoreLog::Record); }

    // Builds a JSON list of pictures numbered from `first`. Pictures("k", 1, 3) gives one picture
    // with the id "k-3", and a count of 0 gives "[]".
    static std::string Pictures(const std::string& category, int count, int first = 1)
    {
        std::string list;
        for (int i = first; i < first + count; ++i)
            list += (i > first ? "," : "") + std::string(R"({"id": ")") + category + "-" + std::to_string(i)
                + R"(", "png": "/thumb.png"})";
        return "[" + list + "]";
    }
    // The id "a" gets the name "Name a", which the tests expect back as the title. Ids are pasted
    // in unescaped, so they must not hold quotes or backslashes.
    static std::string CategoryJson(const std::string& id)
    {
        return R"({"id": ")" + id + R"(", "name": "Name )" + id + R"("})";
    }
    // Keep the key spelt "categroy": the ids and titles the tests expect in the rows come from
    // that member.
    static std::string HomeList(const std::vector<Section>& sections)
    {
        std::string list;
        for (const auto& s : sections)
            list += std::string(list.empty() ? "" : ",") + R"({"categroy": )" + CategoryJson(s.id)
                + R"(, "paintList": )" + Pictures(s.id, s.pictures) + "}";
        return "[" + list + "]";
    }

    // The category list comes unencrypted, in the content server's envelope.
    void ServeCategoryList(const std::string& dataJson)
    {
        stub.SetRaw("/api/category/list", R"({"status": 1, "data": )" + dataJson + "}");
    }

    // Gives null when the template cannot be instantiated or lacks the component, so a test can
    // stop with an ASSERT before it uses the panel.
    template <typename Panel> Panel* MakePanel(const char* name)
    {
        auto* object = GetEngine().Instantiate(name, canvas);
        return object ? object->GetComponent<Panel>() : nullptr;
    }
    // The panel's loading mark is the tests' only sign of a pending answer. It goes off after a
    // failed answer too, so waiting on it also works for the bad replies.
    static bool Loading(const BaseContent* panel) { return panel->loadingTransform->IsActiveSelf(); }
    // Waits for the panel's answer and lets its rows lay out.
    void Answered(const BaseContent* panel)
    {
        // A failed ASSERT returns from this helper only. The calling test runs on, so it checks
        // the row count itself before it takes rows by index.
        ASSERT_TRUE(StepUntil([&] { return !Loading(panel); }));
        Step(2);
    }
    static std::string Title(const Category* row) { return row->nameText->GetText(); }
    static bool Shown(const Category* row) { return row->GetGameObject()->IsActiveSelf(); }
    static bool MoreShown(const Category* row) { return row->moreTransform->IsActiveSelf(); }
    // Corner 1 is the upper left and corner 0 the lower left, with y growing upwards. Stacked rows
    // therefore meet where the Top of one equals the Bottom of the row above.
    static float Top(const Category* row) { return row->GetRectTransform()->GetWorldCorners()[1].y; }
    static float Bottom(const Category* row) { return row->GetRectTransform()->GetWorldCorners()[0].y; }
    // The picture ids the row's list holds.
    static std::vector<std::string> Ids(const Category* row)
    {
        std::vector<std::string> ids;
        auto& list = row->categoryItemListView->ListItemDataBeans;
        // A row without a list gives no ids. The conditional makes a temporary copy of the list,
        // which the loop keeps alive until it ends.
        for (const auto& bean : list ? *list : Logic::Scripts::ListView::ItemBeanList {})
            ids.push_back(std::dynamic_pointer_cast<ImageItemBean>(bean)->id.value_or(""));
        return ids;
    }
};

// Only the middle section changes. Section a has 25 pictures, enough for the button in both modes,
// and section c has 3, too few in both, so they frame the row under test.
TEST_F(OldHomeRowsTest, HomeSectionsBecomeRowsAndShortOrEmptySectionsLoseTheirButtonOrTheirRow)
{
    struct Case {
        const char* name;
        bool debug;
        int pictures;
        bool rowShown, moreShown; // the button only counts on a shown row
    };
    // The button needs a full page: 20 pictures in release and 10 in debug. Twelve lies between
    // the two, so the same data loses the button in one mode and gets it in the other.
    const Case cases[] = {
        { "release, 12 pictures: under a page", false, 12, true, false },
        { "release, 20 pictures: a full page", false, 20, true, true },
        { "release, no pictures", false, 0, false, false },
        { "debug, 12 pictures: a debug page is 10", true, 12, true, true },
        { "debug, 9 pictures", true, 9, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the panel is made, so that its rows are built under this mode, and undone at
        // the end of each pass.
        DebugSwitch debug(c.debug);
        // Reset also starts the request counts again. Without it the check for exactly one home
        // request would fail from the second pass on.
        stub.Reset();
        stub.SetData("/api/home/list", HomeList({ { "a", 25 }, { "b", c.pictures }, { "c", 3 } }));
        auto* panel = MakePanel<CategoryContent>(CategoryTemplates::kPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(Loading(panel));
        Answered(panel);
        EXPECT_EQ(stub.Count("/api/home/list"), 1);
        ASSERT_EQ(panel->CategoryCount(), 3);
        auto *a = panel->Row(0), *b = panel->Row(1), *last = panel->Row(2);
        // The first row comes from a template of its own, and the row after it from the common
        // one.
        EXPECT_EQ(a->GetGameObject()->GetName(), CategoryTemplates::kFirstRow);
        EXPECT_EQ(b->GetGameObject()->GetName(), CategoryTemplates::kRow);
        EXPECT_EQ(Title(a), "Name a");
        EXPECT_EQ(Title(last), "Name c");
        EXPECT_EQ(Ids(last), (std::vector<std::string> { "c-1", "c-2", "c-3" }));
        // The count is right even for the hidden row, which exists with 0 pictures. That is why
        // the panel still counts three categories.
        EXPECT_EQ(b->Count(), c.pictures);
        EXPECT_TRUE(MoreShown(a));
        EXPECT_FALSE(MoreShown(last));
        EXPECT_EQ(Shown(b), c.rowShown);
        if (c.rowShown) {
            EXPECT_EQ(MoreShown(b), c.moreShown);
        }
        // Rows stack from the top; a hidden row leaves no gap.
        EXPECT_NEAR(Top(a), 1920, 0.5f);
        EXPECT_NEAR(Top(last), c.rowShown ? Bottom(b) : Bottom(a), 0.5f);
        // Each row shows its pictures in its own horizontal list.
        EXPECT_EQ(a->categoryItemListView->loopList->GetItemCount(), 25);
        // The list knows all 25 items but lays out only part of them. More than one shown proves
        // it was laid out, and fewer than 25 that cells are not made for every picture.
        EXPECT_GT(a->categoryItemListView->loopList->GetShownItemCount(), 1);
        EXPECT_LT(a->categoryItemListView->loopList->GetShownItemCount(), 25);
        // Removed at once, so the next pass does not find this panel still on the canvas.
        engine::Object::DestroyImmediate(panel->GetGameObject());
    }
}

// Feeds the same data to both panels. They read it differently: the home panel needs sections with
// picture lists, while the category panel needs only a list of objects.
TEST_F(OldHomeRowsTest, AnswersThatFailOrDoNotReadLeaveThePanelsWithoutRows)
{
    struct Case {
        BadReply reply;
        bool categoryListReads; // the same data read as a category list
    };
    const Case cases[] = {
        { { "the server fails", nullptr }, false },
        { { "an empty list", "[]" }, false },
        { { "not a list", R"({"categroy": {"id": "a"}})" }, false },
        { { "a list of numbers", "[1, 2]" }, false },
        // Unknown members are skipped, so this one is a category without a name.
        { { "a section whose pictures are not a list", R"([{"categroy": {"id": "a"}, "paintList": 5}])" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.name);
        Serve("/api/home/list", c.reply);
        // A null `data` stands for a failing server, so the category list answers with status 500
        // as well.
        if (c.reply.data)
            ServeCategoryList(c.reply.data);
        else
            stub.SetRaw("/api/category/list", "", 500);
        auto* home = MakePanel<CategoryContent>(CategoryTemplates::kPanel);
        auto* categories = MakePanel<CategoryContent2>(CategoryTemplates::kPanel2);
        Answered(home);
        Answered(categories);
        EXPECT_EQ(home->CategoryCount(), 0);
        // Counts the child objects too, so a row built before the reading failed would be noticed
        // even if the panel did not count it.
        EXPECT_EQ(home->contentTransform->GetChildCount(), 0);
        EXPECT_EQ(categories->CategoryCount(), c.categoryListReads ? 1 : 0);
        engine::Object::DestroyImmediate(home->GetGameObject());
        engine::Object::DestroyImmediate(categories->GetGameObject());
    }
}

// Holds back two answers, destroys the panel and the row that wait for them, and then lets the
// answers in. Neither may report a count or leave anything on the canvas.
TEST_F(OldHomeRowsTest, AnAnswerForAPanelOrRowThatIsGoneIsDropped)
{
    stub.SetData("/api/home/list", HomeList({ { "a", 3 } }));
    stub.SetData("/api/category/k/paints", Pictures("k", 2));
    stub.Hold("/api/home/list");
    stub.Hold("/api/category/k/paints");
    auto* panel = MakePanel<CategoryContent>(CategoryTemplates::kPanel);
    auto* row = GetEngine().Instantiate(CategoryTemplates::kRow, canvas)->GetComponent<Category>();
    auto bean = std::make_shared<Logic::Scripts::Home::Category::CategoryBean>();
    bean->id = "k";
    int reports = 0;
    row->Init(0, bean, {}, [&](int, int) { ++reports; });
    row->SetUp();
    // Both requests must have reached the stub before their owners go. Otherwise no answer would
    // be on its way and the test would prove nothing.
    ASSERT_TRUE(
        StepUntil([&] { return stub.Count("/api/home/list") == 1 && stub.Count("/api/category/k/paints") == 1; }));
    engine::Object::Destroy(panel->GetGameObject());
    engine::Object::Destroy(row->GetGameObject());
    // Lets the deferred Destroy calls take effect before the answers are released.
    Step();
    stub.Release();
    // A row asked after the release hears its answer after the released ones have come in.
    auto* sentinel = GetEngine().Instantiate(CategoryTemplates::kRow, nullptr)->GetComponent<Category>();
    auto other = std::make_shared<Logic::Scripts::Home::Category::CategoryBean>();
    other->id = "z";
    bool answered = false;
    // No pictures are staged for "z". That does not matter, because a row reports its count even
    // when its request fails.
    sentinel->Init(0, other, {}, [&](int, int) { answered = true; });
    sentinel->SetUp();
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    StepSeconds(0.5f);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(canvas->GetChildCount(), 0);
}

// These rows stay visible with no pictures, unlike an empty section in the home panel, whose row
// is hidden.
TEST_F(OldHomeRowsTest, TheCategoryListGivesTitledRowsWithoutPictures)
{
    ServeCategoryList("[" + CategoryJson("x") + "," + CategoryJson("y") + "]");
    auto* panel = MakePanel<CategoryContent2>(CategoryTemplates::kPanel2);
    Answered(panel);
    EXPECT_EQ(stub.Count("/api/category/list"), 1);
    ASSERT_EQ(panel->CategoryCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* row = panel->Row(i);
        EXPECT_TRUE(Shown(row));
        EXPECT_EQ(Title(row), ""); // nothing fills these rows
        EXPECT_EQ(row->Count(), 0);
        EXPECT_EQ(row->Bean()->id, i == 0 ? "x" : "y");
        // The row's own scroll must know the page's scroll, so that it can hand over drags that
        // run along the page.
        EXPECT_EQ(row->childScrollRect->parentScroll.Get(), panel->parentScrollRect.Get());
    }
    EXPECT_NEAR(Top(panel->Row(1)), Bottom(panel->Row(0)), 0.5f);
}

// Five full rows make the page taller than the screen, so it has room to scroll. The second row is
// used because it has neighbours on both sides.
TEST_F(OldHomeRowsTest, DragsAcrossARowScrollItsPicturesAndDragsAlongThePageScrollThePage)
{
    stub.SetData("/api/home/list", HomeList({ { "a", 20 }, { "b", 20 }, { "c", 20 }, { "d", 20 }, { "e", 20 } }));
    auto* panel = MakePanel<CategoryContent>(CategoryTemplates::kPanel);
    Answered(panel);
    ASSERT_EQ(panel->CategoryCount(), 5);
    auto* row = panel->Row(1);
    ASSERT_EQ(row->childScrollRect->parentScroll.Get(), panel->parentScrollRect.Get());
    auto* rowContent = row->childScrollRect->GetContent();
    const float y = (Top(row) + Bottom(row)) / 2 - 100; // over the row's pictures
    const float rowX = rowContent->GetAnchoredPosition().x;
    const float pageY = panel->contentTransform->GetAnchoredPosition().y;

    // A drag of 400 to the left must move the pictures by more than 200. The slack allows for the
    // distance used up before a drag counts, and the 30 steps after it let the list settle.
    touches.Drag({ 900, y }, { 500, y }, 10);
    Step(30);
    EXPECT_LT(rowContent->GetAnchoredPosition().x, rowX - 200);
    EXPECT_NEAR(panel->contentTransform->GetAnchoredPosition().y, pageY, 1);

    // Read again because the first drag moved the pictures. The drag along the page is measured
    // against this new position.
    const float movedX = rowContent->GetAnchoredPosition().x;
    // The same y still lies on the row, since the page has just been shown not to have moved.
    touches.Drag({ 540, y }, { 540, y + 400 }, 10);
    Step(30);
    EXPECT_GT(panel->contentTransform->GetAnchoredPosition().y, pageY + 200);
    EXPECT_NEAR(rowContent->GetAnchoredPosition().x, movedX, 1);
}

TEST_F(OldHomeRowsTest, APictureTapOpensThePictureAndTheMoreButtonAsksForItsCategoryWithoutOne)
{
    // The button under test needs a row with at least 20 pictures, hence the 25 in section b.
    stub.SetData("/api/home/list", HomeList({ { "a", 4 }, { "b", 25 } }));
    auto* panel = MakePanel<CategoryContent>(CategoryTemplates::kPanel);
    Answered(panel);
    StepSeconds(0.5f); // past the tap block of the rows' first layout
    auto* row = panel->Row(1);
    // The index starts at 0 and the picture numbers at 1, so item 1 is the picture "b-2".
    auto* second = row->categoryItemListView->loopList->GetShownItemByIndex(1);
    ASSERT_NE(second, nullptr);
    Tap(second->GetGameObject()->Find("Cell/Frame"));
    ASSERT_EQ(HomeEventLog::pictures.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ImageItemBean>(HomeEventLog::pictures[0])->id, "b-2");
    EXPECT_TRUE(MoreLog::categories.empty());

    // The button's event has no picture. It adds one entry to each log, which is why the picture
    // log ends with two entries.
    Tap(row->moreTransform.Get());
    EXPECT_EQ(MoreLog::categories, (std::vector<std::pair<std::string, std::string>> { { "b", "Name b" } }));
    EXPECT_EQ(HomeEventLog::pictures.size(), 2u); // the picture-less event, which the home screen ignores
}

// Uses a row without a panel and asks three times: a first answer, a further one and a failure.
// The callback must come after each, as whoever waits for the row would otherwise wait forever.
TEST_F(OldHomeRowsTest, ARowThatAsksForItsCategoryFillsThenAppendsAndAlwaysReportsItsCount)
{
    auto* object = GetEngine().Instantiate(CategoryTemplates::kRow, canvas);
    auto* row = object->GetComponent<Category>();
    std::vector<std::pair<int, int>> sizes;
    auto bean = std::make_shared<Logic::Scripts::Home::Category::CategoryBean>();
    bean->id = "k";
    bean->name = "Knots";
    // The row gets no pictures here, so SetUp has to ask the server for them. The 7 is an
    // arbitrary position that must come back unchanged in each report.
    row->Init(7, bean, {}, [&](int position, int size) { sizes.emplace_back(position, size); });

    stub.SetData("/api/category/k/paints", Pictures("k", 2));
    row->SetUp();
    // The title is there before any answer, as it comes from the bean and not from the server.
    EXPECT_EQ(Title(row), "Knots");
    ASSERT_TRUE(StepUntil([&] { return sizes.size() == 1; }));
    EXPECT_EQ(Ids(row), (std::vector<std::string> { "k-1", "k-2" }));
    Step(2);
    EXPECT_EQ(row->categoryItemListView->loopList->GetItemCount(), 2);

    stub.Reset();
    // Stages the one picture "k-3". The row must put it behind the two it holds and not replace
    // them.
    stub.SetData("/api/category/k/paints", Pictures("k", 1, 3));
    row->SetUp();
    ASSERT_TRUE(StepUntil([&] { return sizes.size() == 2; }));
    EXPECT_EQ(Ids(row), (std::vector<std::string> { "k-1", "k-2", "k-3" }));

    stub.Reset();
    stub.SetRaw("/api/category/k/paints", "", 500);
    row->SetUp();
    ASSERT_TRUE(StepUntil([&] { return sizes.size() == 3; }));
    // The second number is the row's total and not the size of the answer: 2, then 2 + 1 = 3, then
    // still 3 after the failure.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>> { { 7, 2 }, { 7, 3 }, { 7, 3 } }));
    // Counted since the last Reset: the failed request was not sent again by the time the row
    // reported.
    EXPECT_EQ(stub.Count("/api/category/k/paints"), 1);
}

TEST_F(OldHomeRowsTest, DebugButtonsExistOnlyInDebugBuildsAndActThere)
{
    struct Case {
        bool debug;
    };
    for (const Case c : { Case { false }, Case { true } }) {
        SCOPED_TRACE(c.debug ? "debug" : "release");
        DebugSwitch debug(c.debug);
        // The argument is a null pointer that only carries the component's type. It is never
        // dereferenced.
        auto makeButton = [&](auto* component) -> GameObject* {
            using T = std::remove_pointer_t<decltype(component)>;
            // Built as a scene would make it: the button is there when the component wakes.
            return GetEngine().Build([&] {
                auto* made = GameObject::CreateUI("Debug", canvas);
                Place(made, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 200, 200 });
                // The image gives the tap a surface to hit.
                made->AddComponent<engine::ui::Image>();
                made->AddComponent<T>();
                made->AddComponent<engine::ui::Button>();
                return made;
            });
        };
        auto* toggle = makeButton(static_cast<DebugButton*>(nullptr));
        EXPECT_EQ(toggle->IsActiveSelf(), c.debug);
        // The flag is global, so it is set to a known value before the taps. Two taps then bring
        // it back to false.
        StatusInfo::Instance().ShowImage = false;
        if (c.debug) {
            Tap(toggle);
            EXPECT_TRUE(StatusInfo::Instance().ShowImage);
            Tap(toggle);
            EXPECT_FALSE(StatusInfo::Instance().ShowImage);
        }
        engine::Object::DestroyImmediate(toggle);

        auto* fill = makeButton(static_cast<DebugFillAutoButton*>(nullptr));
        EXPECT_EQ(fill->IsActiveSelf(), c.debug);
        if (c.debug) {
            // No picture is open, so the auto-fill has nothing to fill; the tap reaches it.
            EXPECT_EQ(GetEngine().FindObjectOfType<Logic::Scripts::Color::ColorDebug>(), nullptr);
            Tap(fill);
            // The ColorDebug object did not exist before the tap, so finding it now proves that
            // the tap got through.
            EXPECT_NE(GetEngine().FindObjectOfType<Logic::Scripts::Color::ColorDebug>(), nullptr);
        }
        engine::Object::DestroyImmediate(fill);
    }
}

TEST_F(OldHomeRowsTest, TheDebugDialogHidesItsControlsWhileLoading)
{
    auto* dialog = DebugDialog::Instance();
    ASSERT_NE(dialog, nullptr);
    auto part = [&](const char* name) { return GameObject::CreateUI(name, dialog->GetGameObject()); };
    // The dialog's parts are made by hand and must be assigned before Init, which switches them on
    // or off.
    dialog->sldrCoin = part("Coins")->AddComponent<SliderPlusCoin>();
    dialog->debugUrl = part("Url");
    dialog->dailyChangeInfo = part("Info")->AddComponent<engine::ui::Text>();
    // Two of the fields are components and one is an object, so their active state is read in
    // different ways.
    auto shown = [&] {
        return std::vector<bool> { dialog->sldrCoin->GetGameObject()->IsActiveSelf(), dialog->debugUrl->IsActiveSelf(),
            dialog->dailyChangeInfo->GetGameObject()->IsActiveSelf() };
    };
    dialog->Init(false);
    EXPECT_EQ(shown(), (std::vector<bool> { true, true, true }));
    dialog->Init(true);
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, false }));
}

}

/*
 * Scrolls a recycling list with scripted touches and checks which items have rows, where those
 * rows stand and how often rows are built or bound. The fixture registers a "Row" template that
 * builds rows, while the list's own callback fetches a row through NewListViewItem and stamps it
 * with the item index, so building and binding are counted apart. MakeList has to run before Shown
 * or Offset, because both read the list it stores. Templates and sizes have to be settled before
 * that too, since rows are bound while the list starts up.
 */
#include "engine/ui/RecyclingListView.h"
#include "engine/core/Debug.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

#include <gmock/gmock.h>

#include <set>

namespace ui_test {

namespace {

// What a row shows; counts how many rows were ever built.
class RowView : public Component {
public:
    int index = -1;
    // Static, so the count would carry over from one test to the next; the fixture's constructor
    // sets it back to zero.
    static inline int built = 0;

protected:
    void Awake() override { ++built; }
};

class RecyclingListViewTest : public UiFixture {
protected:
    RecyclingListViewTest()
    {
        RowView::built = 0;
        // The factory reads rowSize when a row is built, not at registration. It holds `this`, so
        // it must not run once the fixture is gone.
        GetEngine().RegisterTemplate("Row", [this](GameObject* parent) {
            auto* row = GameObject::CreateUI("Row", parent);
            row->GetRectTransform()->SetSizeDelta(rowSize);
            row->AddComponent<ui::Image>();
            row->AddComponent<RowView>();
            return row;
        });
    }

    // A viewport of `viewSize` at the screen centre over a list of `count` rows.
    RecyclingListView* MakeList(
        int count, ListArrangement arrangement, Vector2 viewSize, const ListViewParams* params = nullptr)
    {
        auto* viewport = Box("List", Root(), { 540, 960 }, viewSize)->GetGameObject();
        viewport->AddComponent<ui::Image>();
        viewport->AddComponent<RectMask2D>();
        auto* scroll = viewport->AddComponent<ScrollRect>();
        auto* content = GameObject::CreateUI("Content", viewport)->GetRectTransform();
        bool vertical = arrangement == ListArrangement::TopToBottom;
        // A vertical list hangs from the viewport's top edge and stretches across its width; a
        // horizontal one hangs from the left edge and stretches over its height. With a zero size
        // delta the stretched side equals the viewport's, and the other side is left to the list.
        content->SetAnchorMin({ 0, vertical ? 1.0f : 0.0f });
        content->SetAnchorMax({ vertical ? 1.0f : 0.0f, 1 });
        content->SetSizeDelta({ 0, 0 });
        scroll->SetContent(content);
        scroll->SetHorizontal(!vertical);
        scroll->SetVertical(vertical);
        // A second call overwrites the pointer but leaves the earlier list in the scene, so a test
        // that loops has to destroy its list first.
        list = viewport->AddComponent<RecyclingListView>();
        list->SetArrangement(arrangement);
        list->InitListView(
            count,
            [this](RecyclingListView& view, int index) -> ListItem* {
                // The result is used without a null check, which relies on "Row" having been
                // registered: an unknown name gives null.
                auto* row = view.NewListViewItem("Row");
                row->GetComponent<RowView>()->index = index;
                // Sized at every binding, because a reused row still has the size of the item it
                // showed before. Without sizeOf the template's size stays.
                if (sizeOf)
                    row->GetRectTransform()->SetSizeDelta(sizeOf(index));
                ++bindings;
                return row;
            },
            params);
        return list;
    }
    // Item index of every shown row, checking that each row stands where its index says.
    std::vector<int> Shown()
    {
        std::vector<int> indexes;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            // Null means that the item has no row at the moment, so walking all items gives the
            // shown indexes in ascending order, ready to compare with Range.
            if (auto* row = list->GetShownItemByIndex(i)) {
                EXPECT_EQ(row->GetComponent<RowView>()->index, i);
                EXPECT_TRUE(row->GetGameObject()->IsActiveSelf());
                indexes.push_back(i);
            }
        }
        return indexes;
    }
    // Grows as the list moves on, since the content rises: with rows 100 high, item 20 reaches the
    // viewport's top at 2000.
    float Offset() { return list->GetScrollRect()->GetContent()->GetAnchoredPosition().y; }

    Vector2 rowSize { 400, 100 };
    std::function<Vector2(int)> sizeOf;
    RecyclingListView* list = nullptr;
    int bindings = 0;
};

// Both ends are included: Range(0, 9) holds ten numbers. It is empty when last is below first.
std::vector<int> Range(int first, int last)
{
    std::vector<int> range;
    for (int i = first; i <= last; ++i)
        range.push_back(i);
    return range;
}

TEST_F(RecyclingListViewTest, AThousandItemsKeepOnlyTheVisibleRowsAliveAndReuseThemWhileScrolling)
{
    MakeList(1000, ListArrangement::TopToBottom, { 400, 1000 });
    EXPECT_EQ(Shown(), Range(0, 9));
    EXPECT_FLOAT_EQ(list->GetScrollRect()->GetContent()->GetSize().y, 100000);
    int builtAtStart = RowView::built;

    // Flick up a few times; the list coasts through hundreds of items.
    for (int flick = 0; flick < 5; ++flick)
        touches.Drag({ 540, 600 }, { 540, 1400 }, 4);
    touches.Frame(240);
    float offset = Offset();
    // Five drags of 800 pixels move the content by 4000 at most, so an offset above 5000 can only
    // come from coasting.
    EXPECT_GT(offset, 5000);
    int first = static_cast<int>(offset / 100);
    // The 999.99 keeps out a row that merely touches the bottom edge. At offset 5000 the last row
    // is 59, ten in all; at 5030 it is 60, and eleven rows are partly in view.
    EXPECT_EQ(Shown(), Range(first, std::min(999, static_cast<int>((offset + 999.99f) / 100))));
    // The one extra row is that eleventh, needed when the offset lies between two row borders.
    EXPECT_LE(RowView::built, builtAtStart + 1) << "rows are reused, not built anew";

    auto* top = list->GetShownItemByIndex(first);
    // Positive y is above the viewport's top: at offset 5030 the corner of row 50 is at 30.
    EXPECT_NEAR(list->GetItemCornerPositionInViewport(*top).y, offset - first * 100, 0.01f);

    list->MovePanelToItemIndex(995);
    // Item 995 at the top would need offset 99500, but 100000 of content in a 1000-high viewport
    // ends at 99000, which puts row 990 first.
    EXPECT_EQ(Shown(), Range(990, 999)) << "the end stops the move";
    EXPECT_FLOAT_EQ(Offset(), 99000);
    EXPECT_LE(RowView::built, builtAtStart + 1);
}

TEST_F(RecyclingListViewTest, SnappingEndsOnTheExpectedItem)
{
    struct Case {
        float swipe; // pixels to the left, released slowly
        int index;
    };
    // Pages are 400 wide, so the halfway point is 200: a swipe of 150 falls back to item 0 and 260
    // goes on to item 1. The negative swipe pulls past the start and has to return.
    const Case cases[] = { { 150, 0 }, { 260, 1 }, { -200, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swipe);
        auto params = RecyclingListView::GetDefaultParams();
        params.snapSpeedThreshold = 99999;
        params.smoothingRate = 0.15f;
        MakeList(3, ListArrangement::LeftToRight, { 400, 400 }, &params);
        list->SetItemSnapEnabled(true);
        int finished = 0;
        // The callback refers to this pass's counter, so the list must be destroyed before the
        // pass ends. The count is checked before the second snap, which may raise it again.
        list->onSnapFinished = [&] { ++finished; };
        touches.Drag({ 700, 960 }, { 700 - c.swipe, 960 }, 30);
        touches.Frame(120);
        EXPECT_EQ(list->GetCurrentSnapNearestIndex(), c.index);
        // The content moves left as the list advances, hence the minus sign.
        EXPECT_NEAR(-list->GetScrollRect()->GetContent()->GetAnchoredPosition().x, 400 * c.index, 0.01f);
        EXPECT_EQ(finished, 1);

        list->SetSnapTargetItemIndex(2);
        touches.Frame(120);
        EXPECT_NEAR(-list->GetScrollRect()->GetContent()->GetAnchoredPosition().x, 800, 0.01f);
        EXPECT_EQ(list->GetCurrentSnapNearestIndex(), 2);
        Object::DestroyImmediate(list->GetGameObject());
    }
}

TEST_F(RecyclingListViewTest, RowsOfDifferentSizesLieEndToEndAndFollowASizeChange)
{
    // Heights repeat as 50, 100, 150, so the first four tops lie at 0, 50, 150 and 300.
    sizeOf = [](int index) { return Vector2 { 400, 50.0f + (index % 3) * 50 }; };
    MakeList(20, ListArrangement::TopToBottom, { 400, 1000 });
    auto top
        = [&](int index) { return -list->GetShownItemByIndex(index)->GetRectTransform()->GetAnchoredPosition().y; };
    EXPECT_FLOAT_EQ(top(1), 50);
    EXPECT_FLOAT_EQ(top(2), 150);
    EXPECT_FLOAT_EQ(top(3), 300);

    list->GetShownItemByIndex(1)->GetRectTransform()->SetSizeDelta({ 400, 0 }); // collapsed
    // With item 1 at zero height, item 2 starts where item 1 does, at 50, and item 3 follows 150
    // further down, at 200.
    list->OnItemSizeChanged(1);
    EXPECT_FLOAT_EQ(top(2), 50);
    EXPECT_FLOAT_EQ(top(3), 200);
}

TEST_F(RecyclingListViewTest, ItemCountRefreshAndDroppingARow)
{
    MakeList(100, ListArrangement::TopToBottom, { 400, 1000 });
    list->MovePanelToItemIndex(50, 0);
    EXPECT_EQ(Shown(), Range(50, 59));

    list->SetListItemCount(200, false);
    EXPECT_EQ(Shown(), Range(50, 59)) << "the place is kept";
    list->SetListItemCount(200, true);
    EXPECT_EQ(Shown(), Range(0, 9));
    // Three rows fill only 300 of the 1000 in view, so no scrolled place can be kept and the list
    // shows them from the start.
    list->SetListItemCount(3, false);
    EXPECT_EQ(Shown(), Range(0, 2));

    int built = RowView::built;
    bindings = 0;
    list->RefreshAllShownItems();
    EXPECT_EQ(bindings, 3) << "every shown row is bound again";
    EXPECT_EQ(RowView::built, built) << "by reusing the same rows";

    // Both pointers are taken before the drop, because afterwards index 1 finds what used to be
    // the third row.
    auto* second = list->GetShownItemByIndex(1);
    auto* third = list->GetShownItemByIndex(2);
    list->DropShownItem(1);
    EXPECT_FALSE(second->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(list->GetShownItemByIndex(1), third) << "the next item moves into the place";
    EXPECT_FLOAT_EQ(third->GetRectTransform()->GetAnchoredPosition().y, -100);
}

TEST_F(RecyclingListViewTest, AListAtRestWritesNoTransforms)
{
    MakeList(1000, ListArrangement::TopToBottom, { 400, 1000 });
    // Lets the writes of the first layout finish before the version is read.
    touches.Frame(2);
    // Any transform write invalidates every cached world matrix, so an idle list must not make one.
    uint64_t before = Transform::Version();
    touches.Frame(3);
    EXPECT_EQ(Transform::Version(), before);
}

TEST_F(RecyclingListViewTest, MovesToAnItemWithAnOffset)
{
    MakeList(100, ListArrangement::TopToBottom, { 400, 1000 });
    // The offset pushes the item down from the viewport's top: the content stops at 20 * 100 - 50
    // = 1950, and the row's corner is at -50.
    list->MovePanelToItemIndex(20, 50);
    auto* row = list->GetShownItemByIndex(20);
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR(list->GetItemCornerPositionInViewport(*row).y, -50, 0.01f);
    EXPECT_EQ(list->GetTemplateSize("Row"), Vector2(400, 100));
}

TEST_F(RecyclingListViewTest, DragActionsAndUnknownTemplates)
{
    MakeList(100, ListArrangement::TopToBottom, { 400, 1000 });
    std::vector<std::string> actions;
    list->onBeginDrag = [&] { actions.push_back("begin"); };
    list->onEndDrag = [&] { actions.push_back("end"); };
    touches.Drag({ 540, 700 }, { 540, 900 }, 5);
    EXPECT_THAT(actions, testing::ElementsAre("begin", "end"));

    LogCapture capture;
    EXPECT_EQ(list->NewListViewItem("Missing"), nullptr);
    EXPECT_TRUE(capture.Contains("no template named \"Missing\""));
}

}

}

/*
 * Tests the grid that packs a flat list of records into rows of several cells, using the list,
 * scroll view and cells that ListFixture provides. MakeGrid() names the row prefab,
 * InitBaseListView() hands over the records, and a stepped frame builds the rows before a test
 * looks up cells. Taps then run from a cell through the grid's selection to HomeEventLog, where
 * pictures and themes arrive apart. The later tests replace, empty or re-enable the grid and check
 * its scroll position, its end-of-drag report and its rebinding of rows.
 */
#include "screens/BaseGridView.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/ListItem.h"
#include "screens/MainImageListView.h"
#include "screens/ThemeItemBean.h"
#include "services/ImageItemBean.h"
#include "tests/screens/ListFixture.h"

#include <gtest/gtest.h>

using namespace screens_test;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::ListView::BaseItemBean;
using Logic::Scripts::ListView::ItemBeanList;

namespace {

std::shared_ptr<ImageItemBean> Picture(const std::string& id)
{
    auto bean = std::make_shared<ImageItemBean>();
    bean->id = id;
    return bean;
}

// Each call makes new objects, even under the same ids, so a test can tell replaced records from
// the old ones by pointer.
std::shared_ptr<ItemBeanList> Pictures(int count)
{
    auto list = std::make_shared<ItemBeanList>();
    for (int i = 0; i < count; ++i)
        list->push_back(Picture("p" + std::to_string(i)));
    return list;
}

// Records which rows were built as the last, partly filled row.
class RecordingGrid : public MainImageListView {
public:
    engine::ui::ListItem* GetLastSupplementItemView(engine::ui::RecyclingListView& list, int rowIndex) override
    {
        supplementRows.push_back(rowIndex);
        return MainImageListView::GetLastSupplementItemView(list, rowIndex);
    }
    std::vector<int> supplementRows;
};

class BaseGridViewTest : public ListFixture {
protected:
    template <typename T = MainImageListView> T* MakeGrid()
    {
        auto* grid = MakeList<T>();
        grid->itemPrefabName = "GridRow";
        return grid;
    }
    // Screen point of a cell of a shown row, while the list is at its top.
    static Vector2 CellPoint(int row, int column) { return { 270.0f + 540 * column, 1720.0f - 400 * row }; }
};

TEST_F(BaseGridViewTest, RowCountGivesLeadingRowsTheirOwnRowAndRoundsTheRestUp)
{
    struct Case {
        int records, startIndex, perRow, rows;
    };
    // The first startIndex records get a row each: 5 records with start 2 and 2 per row leave 3,
    // which need 2 rows, making 4. For no records and start 2 it is 2 + (0 - 2) / 2 = 1.
    const Case cases[] = {
        { 0, 0, 2, 0 }, { 1, 0, 2, 1 }, { 4, 0, 2, 2 }, { 5, 0, 2, 3 }, { 7, 0, 3, 3 }, { 5, 2, 2, 4 }, { 2, 2, 2, 2 },
        { 0, 2, 2, 1 }, // fewer records than leading rows: the division truncates towards zero
    };
    auto* grid = MakeGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, start " << c.startIndex << ", " << c.perRow);
        grid->ListItemDataBeans = Pictures(c.records);
        grid->startIndex = c.startIndex;
        grid->mItemCountPerRow = c.perRow;
        EXPECT_EQ(grid->RowCount(), c.rows);
    }
    grid->ListItemDataBeans = nullptr;
    grid->startIndex = 0;
    EXPECT_EQ(grid->RowCount(), 0);
}

TEST_F(BaseGridViewTest, FiveRecordsFillThreeRowsAndTheLastShowsOneCell)
{
    auto* grid = MakeGrid<RecordingGrid>();
    auto data = Pictures(5);
    grid->InitBaseListView(data, nullptr, nullptr, nullptr);
    Step();
    ASSERT_EQ(list->GetItemCount(), 3);
    // Rows 0 and 1 are full and take the normal path; row 2, with record 4 alone, is built by
    // GetLastSupplementItemView().
    EXPECT_EQ(grid->supplementRows, std::vector<int> { 2 });
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* cell = ShownCell(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Position, row * 2 + column);
            EXPECT_EQ(cell->ItemBean, (*data)[row * 2 + column]);
        }
    EXPECT_TRUE(ShownCell(2, 0)->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(ShownCell(2, 0)->ItemBean, (*data)[4]);
    // The spare cell stays in the row and is switched off.
    EXPECT_FALSE(ShownCell(2, 1)->GetGameObject()->IsActiveSelf());
}

TEST_F(BaseGridViewTest, TapsSelectTheRecordAndEndAsHomeEvents)
{
    auto* grid = MakeGrid();
    auto theme = std::make_shared<Logic::Scripts::V2::Discovery::ThemeItemBean>();
    auto plain = std::make_shared<BaseItemBean>();
    // With two cells per row, the first picture and the theme are in row 0, the plain record and
    // the second picture in row 1.
    auto data = std::make_shared<ItemBeanList>(ItemBeanList { Picture("a"), theme, plain, Picture("b") });
    grid->InitBaseListView(data, nullptr, nullptr, nullptr);
    Step();
    engine::ScriptedTouches touches(GetEngine());

    // The same picture twice opens it twice: the grid does not compare with the selection.
    touches.Tap(CellPoint(0, 0));
    touches.Tap(CellPoint(0, 0));
    ASSERT_EQ(HomeEventLog::pictures.size(), 2u);
    EXPECT_EQ(HomeEventLog::pictures[0], (*data)[0]);
    EXPECT_EQ(HomeEventLog::pictures[1], (*data)[0]);
    EXPECT_TRUE((*data)[0]->Selected);

    touches.Tap(CellPoint(0, 1));
    ASSERT_EQ(HomeEventLog::themes.size(), 1u);
    EXPECT_EQ(HomeEventLog::themes[0], theme);
    EXPECT_FALSE((*data)[0]->Selected);
    EXPECT_TRUE(theme->Selected);

    // A record that is neither a picture nor a theme is selected but sends nothing.
    touches.Tap(CellPoint(1, 0));
    EXPECT_EQ(HomeEventLog::pictures.size(), 2u);
    EXPECT_EQ(HomeEventLog::themes.size(), 1u);
    EXPECT_TRUE(plain->Selected);
    EXPECT_EQ(grid->SelectedPosition, 2);
}

TEST_F(BaseGridViewTest, TapsOutsideTheListOrWithoutARecordAreIgnored)
{
    auto* grid = MakeGrid();
    auto data = Pictures(2);
    std::vector<int> backgroundTaps;
    grid->InitBaseListView(
        data, nullptr, [&](int position) { backgroundTaps.push_back(position); }, nullptr);
    Step();
    // With two records the valid positions are 0 and 1; these are the nearest on either side.
    grid->DoClicked(-1, false);
    grid->DoClicked(2, false);
    auto* cell = ShownCell(0, 1);
    // A background tap goes to the owner's callback with the position and does not select, which
    // is why SelectedPosition is still -1 below.
    cell->OnItemBgClick();
    EXPECT_EQ(backgroundTaps, std::vector<int> { 1 });
    cell->ItemBean = nullptr;
    cell->OnItemClick();
    EXPECT_TRUE(HomeEventLog::pictures.empty());
    EXPECT_EQ(grid->SelectedPosition, -1);

    // A hole in the panel's list: nothing to select or open.
    auto holed = std::make_shared<ItemBeanList>(ItemBeanList { nullptr, Picture("x") });
    grid->RefreshGridView(holed, false);
    grid->DoClicked(0, false);
    EXPECT_EQ(grid->SelectedPosition, -1);
    EXPECT_TRUE(HomeEventLog::pictures.empty());

    // Data replaced under the selection: the old index is past the end of the new list.
    grid->DoClicked(1, false);
    grid->RefreshGridView(Pictures(1), false);
    grid->DoClicked(0, true);
    // One event for x and one for the new record 0: the selection left at 1 must not be looked up
    // in the one-record list.
    EXPECT_EQ(HomeEventLog::pictures.size(), 2u);
}

TEST_F(BaseGridViewTest, RefreshKeepsOrResetsThePlaceAndResetEmptiesTheGrid)
{
    auto* grid = MakeGrid();
    grid->InitBaseListView(Pictures(20), nullptr, nullptr, nullptr);
    Step();
    // 0 is the bottom. Ten rows of 400 make 4000 units in a view of 1920, so the content ends
    // about 2080 up and row 0 has lost its item.
    scroll->SetVerticalNormalizedPosition(0);
    Step();
    const float bottom = scroll->GetContent()->GetAnchoredPosition().y;
    ASSERT_GT(bottom, 1000);
    EXPECT_EQ(list->GetShownItemByIndex(0), nullptr);

    auto fresh = Pictures(20);
    // Passing false keeps the place; true, further down, returns to the top. Record 19 is the
    // second cell of row 9.
    grid->RefreshGridView(fresh, false);
    Step();
    EXPECT_FLOAT_EQ(scroll->GetContent()->GetAnchoredPosition().y, bottom);
    EXPECT_EQ(ShownCell(9, 1)->ItemBean, (*fresh)[19]);

    grid->ResetGridView();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetShownItemCount(), 0);

    grid->RefreshGridView(fresh, true);
    Step();
    EXPECT_FLOAT_EQ(scroll->GetContent()->GetAnchoredPosition().y, 0);
    EXPECT_EQ(ShownCell(0, 0)->ItemBean, (*fresh)[0]);
}

TEST_F(BaseGridViewTest, EndOfDragTellsWhetherTheListWasLeftAtItsBottom)
{
    auto* grid = MakeGrid();
    std::vector<bool> ends;
    // Six rows of 400 are 2400 units, 480 more than the 1920 of the screen. Pulled past its end,
    // the list still counts as at the bottom.
    grid->InitBaseListView(Pictures(12), nullptr, nullptr, [&](bool bottom) { ends.push_back(bottom); });
    Step();
    engine::ScriptedTouches touches(GetEngine());
    touches.Drag({ 540, 400 }, { 540, 1000 }, 10); // content up by 600 of its 480 range
    touches.Drag({ 540, 1000 }, { 540, 700 }, 10); // back up the list, well above the bottom
    EXPECT_EQ(ends, (std::vector<bool> { true, false }));
}

TEST_F(BaseGridViewTest, EnablingRebindsTheShownRows)
{
    auto* grid = MakeGrid();
    grid->InitBaseListView(Pictures(2), nullptr, nullptr, nullptr);
    Step();
    auto* cell = ShownCell(0, 0);
    // The count is taken first because building the row has already bound the cell.
    const int inits = cell->inits;
    grid->GetGameObject()->SetActive(false);
    grid->GetGameObject()->SetActive(true);
    EXPECT_GT(cell->inits, inits);
}

}

/*
 * Tests the one-column list view against the fixture's list: a tap selects a record, reports its
 * position and the previous one to the owner, and for a picture also sends a home event. Unlike
 * the grid, it ignores a tap on the record already selected. The view works on the list object the
 * test keeps, so the tests can change that list behind its back.
 */
#include "screens/BaseListView.h"
#include "engine/input/ScriptedTouches.h"
#include "screens/ImageListView.h"
#include "services/ImageItemBean.h"
#include "tests/screens/ListFixture.h"

#include <gtest/gtest.h>

using namespace screens_test;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::ListView::BaseItemBean;
using Logic::Scripts::ListView::ItemBeanList;

namespace {

class BaseListViewTest : public ListFixture {
protected:
    // Rows are 300 tall, so row 0 has its middle at 1920 - 150 = 1770 and row 1 at 1470.
    static Vector2 RowPoint(int row) { return { 540, 1770.0f - 300 * row }; }
};

TEST_F(BaseListViewTest, ASecondTapOnTheSelectedRowDoesNothing)
{
    auto* view = MakeList<Logic::Scripts::Home::Base::ImageListView>();
    view->itemPrefabName = "ListRow";
    auto picture = std::make_shared<ImageItemBean>();
    auto plain = std::make_shared<BaseItemBean>();
    auto data = std::make_shared<ItemBeanList>(ItemBeanList { picture, plain });
    std::vector<std::pair<int, int>> taps;
    view->InitBaseListView(data, [&](int position, int previous) { taps.emplace_back(position, previous); });
    Step();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(ShownCell(1)->ItemBean, plain);

    engine::ScriptedTouches touches(GetEngine());
    touches.Tap(RowPoint(0));
    touches.Tap(RowPoint(0));
    EXPECT_EQ(HomeEventLog::pictures, std::vector<std::shared_ptr<BaseItemBean>> { picture });

    // A row that is no picture is selected and reported to the owner, with no home event.
    touches.Tap(RowPoint(1));
    EXPECT_EQ(HomeEventLog::pictures.size(), 1u);
    EXPECT_EQ(taps, (std::vector<std::pair<int, int>> { { 0, -1 }, { 1, 0 } }));
    EXPECT_FALSE(picture->Selected);
    EXPECT_TRUE(plain->Selected);

    // Position 2 is past the end here, and inside the list but null after the push_back; neither
    // call may change the selection.
    view->OnItemClick(2, nullptr);
    view->OnItemClick(-1, nullptr);
    data->push_back(nullptr); // a hole in the panel's list
    view->OnItemClick(2, nullptr);
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(view->SelectedPosition, 1);
}

TEST_F(BaseListViewTest, RowsPastTheEndOfTheListAreNotBuilt)
{
    auto* view = MakeList<BaseListView>();
    view->itemPrefabName = "ListRow";
    auto data = std::make_shared<ItemBeanList>(ItemBeanList { std::make_shared<ImageItemBean>() });
    view->InitBaseListView(data, nullptr);
    Step();
    // The panel shrank its list without telling the view: the list view still asks for two.
    list->SetListItemCount(2, false);
    data->clear();
    // Both rows are asked for again and refused, row 0 included although it was shown before.
    list->RefreshAllShownItems();
    EXPECT_EQ(list->GetShownItemCount(), 0);
}

}

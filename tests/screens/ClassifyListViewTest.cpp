/*
 * Checks how a category list moves its highlight and tracks the selected entry, using plain list
 * rows in place of real tabs. MakeStrip builds the list and its highlight; a test then taps a row,
 * selects by index or hands over a view, and reads back position, size, colour or selection.
 */
#include "screens/ClassifyListView.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Text.h"
#include "screens/ClassifyItem.h"
#include "screens/TemplateParts.h"
#include "services/CategoryBean.h"
#include "tests/screens/ListFixture.h"

#include <gtest/gtest.h>

using namespace screens_test;
using Logic::Scripts::Home::Category::CategoryBean;
using Logic::Scripts::UI::Classify::ClassifyItem;
using Logic::Scripts::UI::Classify::ClassifyListView;

namespace {

class ClassifyListViewTest : public ListFixture {
protected:
    // The row prefab and the highlight are set before the list is filled. The highlight starts at
    // 100 x 50, a size no row has, so that a resize can be noticed.
    ClassifyListView* MakeStrip(int categories)
    {
        auto* strip = MakeList<ClassifyListView>();
        strip->itemPrefabName = "ListRow";
        highlight = TemplateParts::Box("ItemBg", canvas, { 0, 1 }, { 0, 0 }, { 100, 50 });
        strip->itemBgTransform = highlight;
        auto beans = std::make_shared<Logic::Scripts::ListView::ItemBeanList>();
        for (int i = 0; i < categories; ++i)
            beans->push_back(std::make_shared<CategoryBean>());
        strip->InitBaseListView(beans, nullptr);
        Step();
        return strip;
    }

    engine::RectTransform* highlight = nullptr;
};

TEST_F(ClassifyListViewTest, ATappedCategorySlidesTheHighlightUnderItWithoutAHomeEvent)
{
    auto* strip = MakeStrip(3);
    engine::ScriptedTouches touches(GetEngine());
    // The second row spans 300 to 600 from the top, so its middle is at 450; screen y counts from
    // the bottom.
    touches.Tap({ 540, 1920 - 450 }); // the second row (300 tall each)
    auto* row = list->GetShownItemByIndex(1)->GetRectTransform();
    Step(9);
    EXPECT_GT(highlight->GetPosition().y, row->GetPosition().y + 1) << "still on its way after 0.15 s";
    Step(12);
    EXPECT_NEAR(highlight->GetPosition().y, row->GetPosition().y, 0.5);
    EXPECT_NEAR(highlight->GetPosition().x, row->GetPosition().x, 0.5);
    // The width changes from 100 to the row's 1080 while the height keeps its 50.
    EXPECT_FLOAT_EQ(highlight->GetSizeDelta().x, 1080);
    EXPECT_FLOAT_EQ(highlight->GetSizeDelta().y, 50);
    EXPECT_EQ(strip->SelectedPosition, 1);
    EXPECT_TRUE(HomeEventLog::pictures.empty());
}

TEST_F(ClassifyListViewTest, SelectingAnIndexTapsItsShownCell)
{
    auto* strip = MakeStrip(12);
    // Row 11 starts 3300 units down, beyond the 1920 high screen, so it has no cell to tap.
    EXPECT_FALSE(strip->SelectedIndex(11)) << "not in view";
    EXPECT_FALSE(strip->SelectedIndex(-1));
    EXPECT_TRUE(strip->SelectedIndex(2));
    EXPECT_EQ(strip->SelectedPosition, 2);
}

TEST_F(ClassifyListViewTest, TheSelectedViewShowsItselfSelectedAndThePreviousOneNot)
{
    auto* strip = MakeStrip(1);
    auto tab = [&](const char* name) {
        auto* object = GameObject::CreateUI(name, canvas);
        auto* item = object->AddComponent<ClassifyItem>();
        item->text = object->AddComponent<engine::ui::Text>();
        return item;
    };
    auto* first = tab("First");
    auto* second = tab("Second");
    strip->SetSelectedItemView(first);
    EXPECT_EQ(first->text->GetColor(), first->selectedTextColor);
    // The strip has to remember the first view in order to put its colour back.
    strip->SetSelectedItemView(second);
    EXPECT_EQ(first->text->GetColor(), first->normalTextColor);
    EXPECT_EQ(second->text->GetColor(), second->selectedTextColor);
    EXPECT_EQ(strip->selectedItemView(), second);
}

}

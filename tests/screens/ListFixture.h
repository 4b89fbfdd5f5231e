/*
 * Gives tests of scrolling lists a common screen: a canvas that takes touches, two row templates,
 * a log of home click events and a builder for a wired-up list. A test calls MakeList first, feeds
 * the returned view, and then looks up visible cells with ShownCell. Clicks travel from a cell's
 * button through OnItemClick, and the picture and theme events that reach the bus end up in
 * HomeEventLog. That log is static, so the fixture clears it on construction and takes its
 * handlers off the bus on destruction.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/EventManager.h"
#include "screens/BaseItemView.h"
#include "screens/BaseRowItemView.h"
#include "foundation/BaseScrollRect.h"
#include "services/HomeEvents.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace screens_test {

using engine::GameObject;
using engine::Vector2;

// A cell that counts its bindings.
class CountingCell : public Logic::Scripts::ListView::BaseItemView {
public:
    // Counts up over the cell's whole life and is not reset, so compare the value before and after
    // a step to see whether a reused cell was bound again.
    void InitUi() override { ++inits; }
    int inits = 0;
};

// The size is added to the span between the anchors. Anchors (0, 1) to (1, 1) with size (0, 400)
// give a strip as wide as the parent and 400 tall, while equal anchors make the size absolute.
inline engine::RectTransform* Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 size = {})
{
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({ 0, 0 });
    return rect;
}

// A tappable cell of type T filling `anchorMin`..`anchorMax` of its row.
template <typename T> T* AddCell(GameObject* row, const char* name, Vector2 anchorMin, Vector2 anchorMax)
{
    auto* object = GameObject::CreateUI(name, row);
    Place(object, anchorMin, anchorMax);
    // The image is the graphic that a touch hits; the button handles the click.
    object->AddComponent<engine::ui::Image>();
    auto* cell = object->AddComponent<T>();
    // The listener keeps a handle instead of a raw pointer and tests it on each click, so a click
    // after the cell is destroyed does nothing.
    object->AddComponent<engine::ui::Button>()->onClick.AddListener([cell = engine::Handle(cell)] {
        if (cell)
            cell->OnItemClick();
    });
    return cell;
}

// Every home event the bus carried during a test.
struct HomeEventLog {
    // Shared by the tests of one process. The stored pointers keep their beans alive until the
    // next fixture clears the lists.
    static inline std::vector<std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>> pictures, themes;
    static void Picture(const Logic::Scripts::Home::Event::ImageItemClickEvent& evt)
    {
        pictures.push_back(evt.ItemBean);
    }
    static void Theme(const Logic::Scripts::Home::Event::ThemeItemClickEvent& evt) { themes.push_back(evt.ItemBean); }
};

// A full-screen (1080 x 1920) vertical list on a BaseScrollRect with a vertical bar, under a
// canvas with an event system. Rows of "GridRow" are 1080 x 400 with two CountingCells side by
// side; rows of "ListRow" are 1080 x 300 with one.
class ListFixture : public testing_support::EngineFixture {
protected:
    ListFixture()
    {
        engine::Screen::SetSize(1080, 1920);
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        GetEngine().RegisterTemplate("GridRow", [](GameObject* parent) {
            auto* row = GameObject::CreateUI("GridRow", parent);
            Place(row, { 0, 1 }, { 1, 1 }, { 0, 400 });
            auto* view = row->AddComponent<Logic::Scripts::ListView::BaseRowItemView>();
            // The push order is the column order that ShownCell uses. Splitting at 0.5 makes each
            // cell 540 wide on the 1080 screen.
            view->mItemList.push_back(AddCell<CountingCell>(row, "Cell0", { 0, 0 }, { 0.5f, 1 }));
            view->mItemList.push_back(AddCell<CountingCell>(row, "Cell1", { 0.5f, 0 }, { 1, 1 }));
            return row;
        });
        GetEngine().RegisterTemplate("ListRow", [](GameObject* parent) {
            auto* row = GameObject::CreateUI("ListRow", parent);
            Place(row, { 0, 1 }, { 1, 1 }, { 0, 300 });
            row->AddComponent<engine::ui::Image>();
            // The row object itself is the cell here, with no BaseRowItemView, and ShownCell tells
            // the two kinds of row apart by that.
            auto* cell = row->AddComponent<CountingCell>();
            row->AddComponent<engine::ui::Button>()->onClick.AddListener([cell = engine::Handle(cell)] {
                if (cell)
                    cell->OnItemClick();
            });
            return row;
        });
        auto* events = BaseFramework::EventManager::Instance();
        events->RegisterEvent(&HomeEventLog::Picture);
        events->RegisterEvent(&HomeEventLog::Theme);
        HomeEventLog::pictures.clear();
        HomeEventLog::themes.clear();
    }
    ~ListFixture() override
    {
        // The bus outlives the fixture, so handlers left behind would still be registered when the
        // next one adds the same functions.
        auto* events = BaseFramework::EventManager::Instance();
        events->UnRegisterEvent(&HomeEventLog::Picture);
        events->UnRegisterEvent(&HomeEventLog::Theme);
    }

    // The list's object, built inactive so that the scroll view sees its bar when enabled;
    // `T` (a grid or list component) is added to it and returned with loopList set.
    template <typename T> T* MakeList()
    {
        auto* object = GameObject::CreateUI("List", canvas);
        object->SetActive(false);
        Place(object, { 0, 0 }, { 1, 1 });
        object->AddComponent<engine::ui::Image>();
        auto* content = GameObject::CreateUI("Content", object);
        Place(content, { 0, 1 }, { 1, 1 });
        auto* barObject = GameObject::CreateUI("Scrollbar", object);
        Place(barObject, { 1, 0 }, { 1, 1 }, { 20, 0 });
        bar = barObject->AddComponent<engine::ui::Scrollbar>();
        bar->SetDirection(engine::ui::Scrollbar::Direction::BottomToTop);
        scroll = object->AddComponent<BaseScrollRect>();
        scroll->SetContent(content->GetRectTransform());
        scroll->SetHorizontal(false);
        // Without inertia and with clamping, the content stops where a drag leaves it and cannot
        // pass its ends, so positions do not drift between frames.
        scroll->SetInertia(false);
        scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
        scroll->SetVerticalScrollbar(bar);
        list = object->AddComponent<engine::ui::RecyclingListView>();
        auto* view = object->AddComponent<T>();
        view->loopList = list;
        // Enabled last, once the content, the bar and loopList are set, so the components find
        // their references when they start.
        object->SetActive(true);
        return view;
    }

    // Returns null when the row is not currently shown or its cell is not a T. The column counts
    // only for rows with a BaseRowItemView and must lie within that row's cells.
    template <typename T = CountingCell> T* ShownCell(int row, int column = 0)
    {
        auto* item = list->GetShownItemByIndex(row);
        if (!item)
            return nullptr;
        if (auto* rowView = item->GetComponent<Logic::Scripts::ListView::BaseRowItemView>())
            return dynamic_cast<T*>(rowView->mItemList.at(column).Get());
        return item->GetComponent<T>();
    }

    // The canvas exists from construction on. The other three stay null until MakeList runs, and
    // they refer to the list it made last.
    GameObject* canvas = nullptr;
    BaseScrollRect* scroll = nullptr;
    engine::ui::Scrollbar* bar = nullptr;
    engine::ui::RecyclingListView* list = nullptr;
};

}

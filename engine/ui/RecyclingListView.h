#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

enum class ListArrangement { TopToBottom, LeftToRight };

struct ListViewParams {
    // Snapping to the nearest item begins once the content moves slower than this (units/s).
    float snapSpeedThreshold = 145;
    // About how many seconds a snap takes (the smoothing of its spring).
    float smoothingRate = 0.3f;
    // A snap ends when the item is closer than this to its place (units).
    float snapFinishThreshold = 0.1f;
};

struct ListItemTemplate {
    std::string name; // a template registered with the engine
    float padding = 0; // space after each row of this template
};

// A scrolling list that keeps only the rows in view alive. It asks a factory for the row of an
// item index when that row comes into view; the factory takes a row of a named template with
// NewListViewItem, binds it and returns it. Rows that leave the view are kept for reuse by the
// same template. With snapping on, the list settles with an item at the viewport's centre.
// Needs a ScrollRect on the same object; its content holds the rows.
//
//     list->InitListView(beans.size(), [this](RecyclingListView& list, int index) -> ListItem* {
//         auto* row = list.NewListViewItem("NumberItem");
//         row->GetComponent<NumberItemView>()->Init(index, beans[index]);
//         return row;
//     });
class RecyclingListView : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    using Factory = std::function<ListItem*(RecyclingListView& list, int index)>;
    enum class Corner { BottomLeft, TopLeft, TopRight, BottomRight };

    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;
    std::function<void()> onSnapFinished;

    // Settings, made before InitListView.
    void SetArrangement(ListArrangement arrangement) { _arrangement = arrangement; }
    ListArrangement GetArrangement() const { return _arrangement; }
    void AddItemTemplate(ListItemTemplate itemTemplate);
    const ListItemTemplate* GetItemTemplate(const std::string& name) const;
    // The size of a row of the template as built, without binding; zero for an unknown template.
    Vector2 GetTemplateSize(const std::string& name);
    void SetItemSnapEnabled(bool enabled) { _snapEnabled = enabled; }
    bool IsItemSnapEnabled() const { return _snapEnabled; }
    static ListViewParams GetDefaultParams() { return {}; }

    // Starts the list with `count` items at the start position.
    void InitListView(int count, Factory factory, const ListViewParams* params = nullptr);
    int GetItemCount() const { return _count; }
    // Changes the number of items; with `resetPosition` the list goes back to its start,
    // otherwise it keeps its place. Rows still in range keep what they show.
    void SetListItemCount(int count, bool resetPosition = true);
    // Binds every shown row again through the factory.
    void RefreshAllShownItems();
    // A row of `templateName`, reused when one is free; null for an unknown template.
    ListItem* NewListViewItem(const std::string& templateName);

    ScrollRect* GetScrollRect() const;
    Scrollbar* GetVerticalScrollbar() const;
    bool IsDragging() const;
    int GetShownItemCount() const { return static_cast<int>(_shown.size()); }
    // The row showing item `index`, or null when it is not in view.
    ListItem* GetShownItemByIndex(int index) const;
    // A corner of a shown row, measured from the viewport's top-left corner (y up).
    Vector2 GetItemCornerPositionInViewport(const ListItem& item, Corner corner = Corner::TopLeft) const;

    // The item whose centre is nearest the viewport's centre.
    int GetCurrentSnapNearestIndex() const;
    // Stops a snap in progress; a list with snapping on looks for the nearest item again.
    void ClearSnapData();
    // Snaps smoothly to item `index`.
    void SetSnapTargetItemIndex(int index);
    // Moves at once so that item `index` starts `offset` units into the viewport.
    void MovePanelToItemIndex(int index, float offset = 0);
    // Measures the shown rows from item `index` on again, after their sizes changed.
    void OnItemSizeChanged(int index);
    // Gives up the shown row of item `index` now; the items after it move up one place.
    void DropShownItem(int index);

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    struct PooledRow {
        Handle<ListItem> item;
        bool active; // given up during this update; hidden only if nobody takes it again
    };

    int Axis() const { return _arrangement == ListArrangement::TopToBottom ? 1 : 0; }
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    float ViewLength() const;
    // How far the content is scrolled from its start, in units along the axis.
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;
    void EnsureStarts() const;
    float ItemStart(int index) const;
    float TotalLength() const;
    void UpdateShownItems();
    bool Measure(ListItem& item, int index);
    void Place(ListItem& item, int index);
    void Recycle(ListItem* item);
    void HideUnclaimedRows();
    void StepSnap(float dt);
    float SnapOffsetFor(int index) const;

    ListArrangement _arrangement = ListArrangement::TopToBottom;
    std::vector<ListItemTemplate> _templates;
    bool _snapEnabled = false;
    ListViewParams _params;
    Factory _factory;
    bool _initialised = false;

    int _count = 0;
    std::vector<float> _sizes;
    std::vector<float> _paddings;
    mutable std::vector<float> _starts; // start of each item along the axis; one more entry for the end
    mutable bool _startsDirty = true;
    float _defaultSize = 100;
    bool _hasDefaultSize = false;

    std::vector<Handle<ListItem>> _shown; // sorted by item index
    std::vector<PooledRow> _pool;
    std::vector<Handle<ListItem>> _handedOut; // rows the factory took during its current call
    bool _updating = false;

    int _snapTarget = -1;
    bool _snapping = false;
    float _snapVelocity = 0;
    bool _settled = false; // snapped and not moved since
};

}

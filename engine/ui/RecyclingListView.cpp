/*
 * Shows a long list with rows for just the items that overlap the viewport, reusing rows as they
 * scroll out. InitListView has to succeed before updates do anything. Each LateUpdate steps the
 * snap, then UpdateShownItems recycles rows out of range, asks the factory for missing ones,
 * measures them and places them. The factory gets its rows from NewListViewItem, which searches
 * _pool before it instantiates; _handedOut tracks them until the factory returns. Sizes and
 * paddings feed _starts, a table of item positions that is rebuilt on demand once _startsDirty is
 * set.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}

void RecyclingListView::AddItemTemplate(ListItemTemplate itemTemplate)
{
    // The first registration of a name wins. NewListViewItem registers unknown names itself with a
    // padding of 0, so a template that needs padding has to be added before its first row is
    // built.
    if (GetItemTemplate(itemTemplate.name))
        return;
    _templates.push_back(std::move(itemTemplate));
}

const ListItemTemplate* RecyclingListView::GetItemTemplate(const std::string& name) const
{
    auto it
        = std::find_if(_templates.begin(), _templates.end(), [&](const ListItemTemplate& t) { return t.name == name; });
    return it == _templates.end() ? nullptr : &*it;
}

ScrollRect* RecyclingListView::GetScrollRect() const { return GetComponent<ScrollRect>(); }

Scrollbar* RecyclingListView::GetVerticalScrollbar() const
{
    auto* scroll = GetScrollRect();
    return scroll ? scroll->GetVerticalScrollbar() : nullptr;
}

bool RecyclingListView::IsDragging() const
{
    auto* scroll = GetScrollRect();
    return scroll && scroll->IsDragging();
}

RectTransform* RecyclingListView::Content() const
{
    auto* scroll = GetScrollRect();
    return scroll ? scroll->GetContent() : nullptr;
}

RectTransform* RecyclingListView::Viewport() const
{
    auto* scroll = GetScrollRect();
    return scroll ? scroll->GetViewport() : GetRectTransform();
}

float RecyclingListView::ViewLength() const
{
    auto* viewport = Viewport();
    return viewport ? Along(viewport->GetRect().Size(), Axis()) : 0;
}

// Scrolling forward moves vertical content up (y grows) and horizontal content left (x falls),
// hence the sign flip: content at x = -120 has an offset of 120.
float RecyclingListView::ScrollOffset() const
{
    auto* content = Content();
    if (!content)
        return 0;
    Vector2 position = content->GetAnchoredPosition();
    return Axis() == 1 ? position.y : -position.x;
}

void RecyclingListView::SetScrollOffset(float offset)
{
    auto* content = Content();
    if (!content)
        return;
    Vector2 position = content->GetAnchoredPosition();
    (Axis() == 1 ? position.y : position.x) = Axis() == 1 ? offset : -offset;
    content->SetAnchoredPosition(position);
}

float RecyclingListView::MaxScrollOffset() const { return std::max(0.0f, TotalLength() - ViewLength()); }

// Builds running start positions plus one last entry for the total length. The last item's padding
// is left out: sizes 50, 30, 40 with paddings of 10 give 0, 60, 100 and a total of 140.
void RecyclingListView::EnsureStarts() const
{
    if (!_startsDirty)
        return;
    _starts.resize(static_cast<size_t>(_count) + 1);
    float at = 0;
    for (int i = 0; i < _count; ++i) {
        _starts[static_cast<size_t>(i)] = at;
        at += _sizes[static_cast<size_t>(i)] + (i + 1 < _count ? _paddings[static_cast<size_t>(i)] : 0);
    }
    _starts[static_cast<size_t>(_count)] = at;
    _startsDirty = false;
}

float RecyclingListView::ItemStart(int index) const
{
    EnsureStarts();
    return _starts[static_cast<size_t>(std::clamp(index, 0, _count))];
}

float RecyclingListView::TotalLength() const
{
    // An empty list still builds one entry, 0, so back() has something to return.
    EnsureStarts();
    return _starts.back();
}

void RecyclingListView::InitListView(int count, Factory factory, const ListViewParams* params)
{
    if (!GetScrollRect() || !Content()) {
        Debug::LogError("[ui] RecyclingListView needs a ScrollRect with content on its object; the list stays empty");
        return;
    }
    _factory = std::move(factory);
    _params = params ? *params : GetDefaultParams();
    // Has to be set before SetListItemCount below, which returns at once on a list that is not
    // initialised.
    _initialised = true;
    // The rows are laid out from the content's start edge, so the content hangs from there.
    auto* content = Content();
    Vector2 anchorMin = content->GetAnchorMin(), anchorMax = content->GetAnchorMax(), pivot = content->GetPivot();
    if (Axis() == 1) {
        anchorMin.y = anchorMax.y = pivot.y = 1;
    } else {
        anchorMin.x = anchorMax.x = pivot.x = 0;
    }
    content->SetAnchorMin(anchorMin);
    content->SetAnchorMax(anchorMax);
    content->SetPivot(pivot);
    SetListItemCount(count, true);
}

void RecyclingListView::SetListItemCount(int count, bool resetPosition)
{
    if (!_initialised)
        return;
    _count = std::max(0, count);
    // Items that stay keep their measured sizes; new ones start at the default size until a row
    // for them is measured.
    _sizes.resize(static_cast<size_t>(_count), _defaultSize);
    _paddings.resize(static_cast<size_t>(_count), 0);
    _startsDirty = true;
    // Recycle erases from _shown, so the loop runs over a copy.
    for (auto& handle : std::vector(_shown))
        if (handle && handle->_itemIndex >= _count)
            Recycle(handle.Get());
    if (resetPosition) {
        ClearSnapData();
        if (auto* scroll = GetScrollRect())
            scroll->StopMovement();
        SetScrollOffset(0);
    }
    UpdateShownItems();
}

// Sends the shown rows back to the pool so that the factory binds them again. They stay active
// meanwhile, and measured sizes are kept until the new rows are measured.
void RecyclingListView::RefreshAllShownItems()
{
    if (!_initialised)
        return;
    for (auto& handle : std::vector(_shown))
        Recycle(handle.Get());
    UpdateShownItems();
}

ListItem* RecyclingListView::NewListViewItem(const std::string& templateName)
{
    auto* content = Content();
    if (!content || !Engine::Exists())
        return nullptr;
    if (!GetItemTemplate(templateName)) {
        if (!Engine::Current().HasTemplate(templateName)) {
            Debug::LogWarning("[ui] RecyclingListView: no template named \"" + templateName + "\"; register it first");
            return nullptr;
        }
        AddItemTemplate({ templateName, 0 });
    }
    // Rows given up during this update first: they are still showing, so nothing flickers.
    auto take = [&](bool active) -> ListItem* {
        for (size_t i = 0; i < _pool.size(); ++i) {
            auto* item = _pool[i].item.Get();
            if (item && _pool[i].active == active && item->_templateName == templateName) {
                _pool.erase(_pool.begin() + static_cast<long>(i));
                return item;
            }
        }
        return nullptr;
    };
    // Drops entries whose row was destroyed elsewhere, so they do not pile up in the pool.
    std::erase_if(_pool, [](const PooledRow& row) { return !row.item; });
    ListItem* item = take(true);
    if (!item)
        item = take(false);
    if (!item) {
        auto* object = Engine::Current().Instantiate(templateName, content->GetGameObject());
        if (!object || !object->GetRectTransform()) {
            Debug::LogWarning("[ui] RecyclingListView: template \"" + templateName + "\" built no UI object");
            if (object)
                Object::Destroy(object);
            return nullptr;
        }
        item = object->GetComponent<ListItem>();
        if (!item)
            item = object->AddComponent<ListItem>();
        item->_templateName = templateName;
        item->_list = this;
        // Anchors and pivot go to the start edge, which lets Place write an item's start position
        // straight into the anchored position.
        auto* rect = object->GetRectTransform();
        Vector2 anchorMin = rect->GetAnchorMin(), anchorMax = rect->GetAnchorMax(), pivot = rect->GetPivot();
        if (Axis() == 1)
            anchorMin.y = anchorMax.y = pivot.y = 1;
        else
            anchorMin.x = anchorMax.x = pivot.x = 0;
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
    }
    item->GetGameObject()->SetActive(true);
    // Lets UpdateShownItems find rows the factory asked for but did not return.
    _handedOut.emplace_back(item);
    return item;
}

// Reads the size off an existing row where there is one, so a row resized for its content reports
// that size. Otherwise it builds a row and leaves it in the pool for later use.
Vector2 RecyclingListView::GetTemplateSize(const std::string& name)
{
    for (const auto& row : _pool)
        if (row.item && row.item->_templateName == name)
            return row.item->GetRectTransform()->GetRect().Size();
    for (const auto& shown : _shown)
        if (shown && shown->_templateName == name)
            return shown->GetRectTransform()->GetRect().Size();
    auto* item = NewListViewItem(name);
    if (!item)
        return {};
    Vector2 size = item->GetRectTransform()->GetRect().Size();
    // The row must leave _handedOut before it is pooled: when the factory makes this call,
    // UpdateShownItems would otherwise add it to the pool a second time.
    std::erase_if(_handedOut, [item](const Handle<ListItem>& h) { return h.Get() == item; });
    _pool.push_back({ item, true });
    if (!_updating)
        HideUnclaimedRows();
    return size;
}

ListItem* RecyclingListView::GetShownItemByIndex(int index) const
{
    for (const auto& handle : _shown)
        if (handle && handle->_itemIndex == index)
            return handle.Get();
    return nullptr;
}

Vector2 RecyclingListView::GetItemCornerPositionInViewport(const ListItem& item, Corner corner) const
{
    auto* viewport = Viewport();
    if (!viewport)
        return {};
    Vector2 local
        = viewport->InverseTransformPoint(item.GetRectTransform()->GetWorldCorners()[static_cast<size_t>(corner)]);
    Rect view = viewport->GetRect();
    // Measured from the viewport's top left corner with y pointing up, so a corner 30 units below
    // the top edge has y = -30.
    return local - Vector2 { view.x, view.YMax() };
}

// Records a row's size and padding, and returns true while item positions are out of date. The
// index must be below the item count, since it is used on _sizes and _paddings unchecked.
bool RecyclingListView::Measure(ListItem& item, int index)
{
    float size = Along(item.GetRectTransform()->GetRect().Size(), Axis());
    const auto* itemTemplate = GetItemTemplate(item._templateName);
    float padding = itemTemplate ? itemTemplate->padding : 0;
    if (!_hasDefaultSize) {
        // Items not yet seen are guessed at the size of the first one measured.
        _hasDefaultSize = true;
        _defaultSize = size;
        for (size_t i = 0; i < _sizes.size(); ++i)
            if (static_cast<int>(i) != index)
                _sizes[i] = size;
        _startsDirty = true;
    }
    auto at = static_cast<size_t>(index);
    // An unchanged row still reports true if the starts are already dirty, for instance because
    // the default size was just spread over the other items.
    if (_sizes[at] == size && _paddings[at] == padding)
        return _startsDirty;
    _sizes[at] = size;
    _paddings[at] = padding;
    _startsDirty = true;
    return true;
}

void RecyclingListView::Place(ListItem& item, int index)
{
    auto* rect = item.GetRectTransform();
    Vector2 position = rect->GetAnchoredPosition();
    float start = ItemStart(index);
    // Rows hang down from the top edge, so a start of 60 becomes y = -60.
    if (Axis() == 1)
        position.y = -start;
    else
        position.x = start;
    // Only on change: every transform write invalidates the cached world matrices.
    if (position != rect->GetAnchoredPosition())
        rect->SetAnchoredPosition(position);
}

// Moves a row from _shown to the pool but leaves it active, so it can be rebound in the same
// update without being switched off and on. HideUnclaimedRows deactivates it later if nobody takes
// it.
void RecyclingListView::Recycle(ListItem* item)
{
    if (!item)
        return;
    std::erase_if(_shown, [item](const Handle<ListItem>& h) { return !h || h.Get() == item; });
    item->_itemIndex = -1;
    // A row pooled twice could be handed out for two items at once.
    if (std::none_of(_pool.begin(), _pool.end(), [item](const PooledRow& row) { return row.item.Get() == item; }))
        _pool.push_back({ item, true });
}

// Has to wait until an update has finished its passes; earlier it would switch off rows that a
// later item could still reuse while visible.
void RecyclingListView::HideUnclaimedRows()
{
    for (auto& row : _pool) {
        if (row.item && row.active) {
            row.active = false;
            row.item->GetGameObject()->SetActive(false);
        }
    }
}

void RecyclingListView::UpdateShownItems()
{
    // The _updating check stops re-entry: a factory that calls SetListItemCount or
    // RefreshAllShownItems ends up here again while the outer update is still running.
    if (!_initialised || _updating || !Content())
        return;
    _updating = true;
    // Measuring a new row can move the rows after it, so settle in a few passes.
    for (int pass = 0; pass < 4; ++pass) {
        EnsureStarts();
        float offset = ScrollOffset(), length = ViewLength();
        int first = 0, last = 0;
        if (_count > 0) {
            // Finds the last item starting at or before the offset. With starts 0, 60, 100, an
            // offset of 70 and a view of 50, first is 1 and last stops at 3, one past the final
            // row. An offset pulled below 0 finds nothing and is clamped to item 0.
            auto it = std::upper_bound(_starts.begin(), _starts.begin() + _count, offset);
            first = std::max(0, static_cast<int>(it - _starts.begin()) - 1);
            last = first;
            while (last < _count && _starts[static_cast<size_t>(last)] < offset + length)
                ++last;
        }
        for (auto& handle : std::vector(_shown))
            if (!handle || handle->_itemIndex < first || handle->_itemIndex >= last)
                Recycle(handle.Get());
        bool moved = false;
        std::vector<Handle<ListItem>> shown;
        for (int i = first; i < last; ++i) {
            // A row already showing this item is kept as it is, without another factory call, so
            // changed data appears only after a refresh.
            ListItem* item = GetShownItemByIndex(i);
            if (!item && _factory) {
                _handedOut.clear();
                item = _factory(*this, i);
                // Rows the factory took but did not return go back to the pool.
                for (auto& taken : _handedOut)
                    if (taken && taken.Get() != item)
                        _pool.push_back({ taken, true });
                _handedOut.clear();
                if (item) {
                    // A returned row must not stay in the pool, or it would be hidden at the end
                    // of the update or given to another item.
                    std::erase_if(_pool, [item](const PooledRow& row) { return row.item.Get() == item; });
                    // Set after the factory returns, so code binding the row should use the index
                    // it was passed, not GetItemIndex.
                    item->_itemIndex = i;
                }
            }
            // If the factory returns null, the item leaves a gap of its recorded size, and the
            // factory is asked again on the next pass or update.
            if (!item)
                continue;
            if (i >= _count) {
                // The factory shortened the list while binding; this row has no item any more.
                Recycle(item);
                continue;
            }
            moved |= Measure(*item, i);
            shown.emplace_back(item);
        }
        _shown = std::move(shown);
        // The factory may have shortened the list while binding.
        for (auto& handle : std::vector(_shown))
            if (handle && handle->_itemIndex >= _count)
                Recycle(handle.Get());
        if (!moved)
            break;
    }
    // Placing waits for the passes to end, so positions come from the latest measurements.
    for (auto& handle : _shown)
        if (handle)
            Place(*handle, handle->_itemIndex);
    if (Along(Content()->GetRect().Size(), Axis()) != TotalLength())
        Content()->SetSizeWithCurrentAnchors(Axis(), TotalLength());
    HideUnclaimedRows();
    _updating = false;
}

// Compares item centres with the view's centre, for the item found there and its two neighbours.
// With starts 0, 60, 100, sizes 50, 30, 40 and a view centre of 95, the distances are 70, 20 and
// 25, so the result is 1. A tie goes to the lower index; an empty list gives -1.
int RecyclingListView::GetCurrentSnapNearestIndex() const
{
    if (_count == 0)
        return -1;
    EnsureStarts();
    float centre = ScrollOffset() + ViewLength() * 0.5f;
    int best = 0;
    float bestDistance = INFINITY;
    auto it = std::upper_bound(_starts.begin(), _starts.begin() + _count, centre);
    int around = std::clamp(static_cast<int>(it - _starts.begin()) - 1, 0, _count - 1);
    for (int i = std::max(0, around - 1); i <= std::min(_count - 1, around + 1); ++i) {
        float itemCentre = _starts[static_cast<size_t>(i)] + _sizes[static_cast<size_t>(i)] * 0.5f;
        float distance = std::fabs(itemCentre - centre);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The offset that centres an item: start 200, size 40 and a view of 100 give 200 + 20 - 50 = 170.
// Clamping means items near either end may stop off centre. Needs at least one item, as the index
// clamp has no valid range otherwise.
float RecyclingListView::SnapOffsetFor(int index) const
{
    EnsureStarts();
    index = std::clamp(index, 0, _count - 1);
    float offset
        = _starts[static_cast<size_t>(index)] + _sizes[static_cast<size_t>(index)] * 0.5f - ViewLength() * 0.5f;
    return std::clamp(offset, 0.0f, MaxScrollOffset());
}

void RecyclingListView::ClearSnapData()
{
    _snapping = false;
    _snapTarget = -1;
    _snapVelocity = 0;
}

// Just records the target; StepSnap does the moving from LateUpdate. This works with _snapEnabled
// off too, because that flag is checked only when no snap is running.
void RecyclingListView::SetSnapTargetItemIndex(int index)
{
    if (_count == 0)
        return;
    _snapTarget = std::clamp(index, 0, _count - 1);
    _snapping = true;
    _snapVelocity = 0;
}

void RecyclingListView::MovePanelToItemIndex(int index, float offset)
{
    if (!_initialised || _count == 0)
        return;
    ClearSnapData();
    if (auto* scroll = GetScrollRect())
        scroll->StopMovement();
    // A positive offset leaves that much space before the item: a start of 300 and an offset of 20
    // scroll to 280. Items not yet measured count with their guessed size, so a distant target can
    // land slightly off.
    SetScrollOffset(std::clamp(ItemStart(std::clamp(index, 0, _count - 1)) - offset, 0.0f, MaxScrollOffset()));
    UpdateShownItems();
}

void RecyclingListView::OnItemSizeChanged(int index)
{
    if (!_initialised)
        return;
    // Measuring before the update lets it choose the visible range from the new sizes.
    for (auto& handle : _shown)
        if (handle && handle->_itemIndex >= index)
            Measure(*handle, handle->_itemIndex);
    UpdateShownItems();
}

// Removes one item's measurements and shifts later rows down an index, so they keep their content
// without being bound again. Dropping 2 while 1 to 4 are shown turns 3 and 4 into 2 and 3.
void RecyclingListView::DropShownItem(int index)
{
    if (!_initialised || index < 0 || index >= _count)
        return;
    if (auto* item = GetShownItemByIndex(index)) {
        Recycle(item);
        if (!_updating)
            HideUnclaimedRows();
    }
    _sizes.erase(_sizes.begin() + index);
    _paddings.erase(_paddings.begin() + index);
    // The item count does not change here, so an entry of default size fills the free place at the
    // end. A list that really got shorter also needs SetListItemCount.
    _sizes.push_back(_defaultSize);
    _paddings.push_back(0);
    _startsDirty = true;
    // The items after the dropped one move up a place, and their rows with them.
    for (auto& handle : _shown)
        if (handle && handle->_itemIndex > index)
            --handle->_itemIndex;
    for (auto& handle : _shown)
        if (handle)
            Place(*handle, handle->_itemIndex);
}

void RecyclingListView::OnBeginDrag(PointerEventData& data)
{
    if (data.button != PointerButton::Left)
        return;
    // A running snap would otherwise carry on towards its old target after the drag.
    ClearSnapData();
    if (onBeginDrag)
        onBeginDrag();
}

void RecyclingListView::OnEndDrag(PointerEventData& data)
{
    if (data.button != PointerButton::Left)
        return;
    // No snap is started here; StepSnap begins one when the scroll speed has dropped below the
    // threshold.
    if (onEndDrag)
        onEndDrag();
}

// Starts a snap to the nearest item if none is running and the list has nearly come to rest, then
// moves one smoothed step towards the target. It pauses while the user drags.
void RecyclingListView::StepSnap(float dt)
{
    if (_count == 0 || IsDragging() || dt <= 0)
        return;
    auto* scroll = GetScrollRect();
    if (!_snapping) {
        if (!_snapEnabled || !scroll)
            return;
        float speed = std::fabs(Along(scroll->GetVelocity(), Axis()));
        if (speed >= _params.snapSpeedThreshold)
            return;
        int nearest = GetCurrentSnapNearestIndex();
        // Already close enough. Without this check a resting list would start and finish a snap
        // every frame, calling onSnapFinished each time.
        if (std::fabs(ScrollOffset() - SnapOffsetFor(nearest)) <= _params.snapFinishThreshold)
            return;
        SetSnapTargetItemIndex(nearest);
    }
    // Clears leftover scroll velocity, which would compete with the snap for the content's
    // position.
    if (scroll)
        scroll->StopMovement();
    // Worked out anew each step, because rows measured on the way can shift the target.
    float target = SnapOffsetFor(_snapTarget);
    float next = SmoothDamp(ScrollOffset(), target, _snapVelocity, _params.smoothingRate, dt);
    bool done = std::fabs(target - next) < _params.snapFinishThreshold;
    SetScrollOffset(done ? target : next);
    if (done) {
        // Cleared before the callback, so that a new snap started by onSnapFinished is not wiped
        // out.
        ClearSnapData();
        if (onSnapFinished)
            onSnapFinished();
    }
}

void RecyclingListView::LateUpdate()
{
    if (!_initialised)
        return;
    // The snap moves the content first, so the rows below are chosen for the new offset in the
    // same frame. Unscaled time keeps it moving when game time is slowed or stopped.
    StepSnap(Engine::Current().GetUnscaledDeltaTime());
    UpdateShownItems();
}

}

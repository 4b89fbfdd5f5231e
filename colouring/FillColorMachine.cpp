/*
 * Turns number clicks and taps into painted pixels of the open picture's colour layer and brings
 * the changed part to the screen. A number click goes through NumberClick to the worker, where
 * Highlight whitens the last highlight and paints the new one; a tap is looked up and filled on
 * the thread that sends the event. Both paint through FillForSingleColor, which grows _dirty, and
 * end in UpdatePixels, which sends that box to the texture. Painting needs the filler's paint
 * lock; uploads and events come after it is given back. SetUpColorImage has to run before taps or
 * uploads do anything, and BeforeRelease has to precede OnRelease, which drops the filler it
 * paints on.
 */
#include "colouring/FillColorMachine.h"

#include "colouring/ColorManager.h"
#include "colouring/HintTips.h"
#include "colouring/PopAniView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "foundation/AppSetting.h"
#include "foundation/EventManager.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"

namespace Logic::ColorLib::Machine {

using Abstract::TaskType;
using BaseFramework::EventManager;
using BaseFramework::Log;
using engine::Color;

// Passed as the click position by DebugFill; FillColorTask compares against it and then shows no
// burst.
static const engine::Vector3 kNoPop { -1, 0, 0 };

// --- Lifecycle ---

void FillColorMachine::OnEnable()
{
    enableColor = true;
    auto* events = EventManager::Instance();
    events->RegisterEvent<FillColorTaskEvent>(this, &FillColorMachine::FillColorTask);
    events->RegisterEvent<Event::ColorNumberClickEvent>(this, &FillColorMachine::NumberClick);
    if (Base::AppSetting::AppSetting::instance().debug)
        events->RegisterEvent<DebugHelper::FillColorEvent>(this, &FillColorMachine::DebugFill);
}

void FillColorMachine::OnDisable()
{
    if (auto* events = EventManager::Instance()) {
        events->UnRegisterEvent<FillColorTaskEvent>(this, &FillColorMachine::FillColorTask);
        events->UnRegisterEvent<Event::ColorNumberClickEvent>(this, &FillColorMachine::NumberClick);
        events->UnRegisterEvent<DebugHelper::FillColorEvent>(this, &FillColorMachine::DebugFill);
    }
    enableColor = false;
}

// Posted jobs capture a plain this pointer, so they must have run before the component goes away.
void FillColorMachine::OnDestroy() { _worker.Drain(); }

// Adds up idle time and shows the hint bubble when the wait is over. The first wait is 10; after
// that _showCount climbs to 4 and stays there, giving waits of 21, 26, 31 and then 36 each time.
void FillColorMachine::Update()
{
    if (!enableColor)
        return;
    if (_freezeTime >= static_cast<float>(_nextTimeDuration)) {
        if (_showCount <= 3)
            ++_showCount;
        _nextTimeDuration = _showCount * 5 + 16;
        if (hintTips)
            hintTips->PlayIn(0, {}, engine::Ease::OutQuad);
        _freezeTime = 0;
    }
    _freezeTime += engine::Time::GetDeltaTime();
}

// --- Showing the picture ---

void FillColorMachine::SetUpColorImage()
{
    // Sharing ownership keeps the filler's pixels alive while this component or a queued highlight
    // still uses them.
    _filler = ColorManager::Instance()->ColorFiller;
    if (!_filler) {
        Log::W(this, "SetUpColorImage without an open picture");
        return;
    }
    if (auto pdf = _filler->GetPdfTexture(); pdf && colorImageView) {
        colorImageView->SetTexture(pdf);
        // The pixels are written only when their count matches the texture's own; otherwise the
        // texture keeps what it holds.
        if (pdf->GetRawPixels().size() == _filler->GetPdfPixels().size())
            pdf->SetPixels32(_filler->GetPdfPixels());
        pdf->Apply();
        colorImageView->SetNativeSize();
        Log::D(this, "ColorFillerMachine PdfImageSize: {0} x {1}", pdf->GetWidth(), pdf->GetHeight());
    }
    mEditbitmapScale = _filler->GetEditBitmapScale();
    {
        // A highlight posted before this point may be painting on the worker, so the layer and
        // _dirty are touched under the lock.
        std::lock_guard paint(_filler->GetPaintLock());
        m_Texture2D = _filler->GetEditTexture();
        // An element count, not bytes. FillForSingleColor cuts its paint target to this length.
        _maxLength = _filler->GetEditPixels().size();
        if (!m_Texture2D)
            Log::D(this, "ColorFillerMachine ResetEditPixel EditTexture == null");
        // The whole layer goes up once.
        const int width = _filler->GetImageSize().EditBitmapSizeX;
        // The box is inclusive on all sides: a layer 1000 wide with 1,500,000 pixels gives right
        // 999 and bottom 1499. A width of 0 skips the division and leaves right and bottom at -1.
        _dirty = { 0, 0, width - 1, width > 0 ? static_cast<int>(_maxLength / width) - 1 : -1 };
    }
    if (editImageView)
        editImageView->SetTexture(m_Texture2D);
    // Called outside the block above because Upload tries for the same lock.
    UpdatePixels();
    // One pop for the life of the screen: a restart shows the picture again and reuses it.
    if (!_popAniView) {
        if (auto* pop = engine::Engine::Current().Instantiate("PopAniView", GetGameObject()))
            _popAniView = engine::Handle<UI::Pop::PopAniView>(pop->GetComponent<UI::Pop::PopAniView>());
    }
    enableColor = true;
}

// --- Highlight ---

void FillColorMachine::NumberClick(const Event::ColorNumberClickEvent& evt)
{
    // A number can be selected before SetUpColorImage has bound a filler, so the manager's current
    // one stands in.
    auto filler = _filler ? _filler : ColorManager::Instance()->ColorFiller;
    if (!filler)
        return;
    // The job gets its own filler reference and a copy of the event, so it paints the picture that
    // was open at the click even if _filler changes before it runs.
    _worker.Post([this, filler, evt] { Highlight(filler, evt); });
}

// Runs on the worker. The old highlight is whitened first, so that regions of the previous number
// do not stay coloured beside the new ones. Palette numbers start at 1 and the lookup at 0: number
// 5 asks for index 4. When nothing is open, the selection and the hint list keep their earlier
// values.
void FillColorMachine::Highlight(std::shared_ptr<Filler::AFillColorFiller> filler, Event::ColorNumberClickEvent evt)
{
    Log::D(this, "FillForSingleColors ColorNumberClickEvent: {0}", evt.ToString());
    std::unique_lock paint(filler->GetPaintLock());
    if (filler->IsReleased())
        return;
    CancelHintTaskLocked(*filler);
    auto tasks = ColorManager::GetFillColorAreas(*filler, evt.Number - 1, TaskType::Hint);
    if (!tasks || tasks->empty()) {
        paint.unlock();
        UpdatePixels(); // the cancelled highlight's white
        // Told on the main thread, as every listener expects.
        Loom::QueueOnMainThread([self = engine::Handle<FillColorMachine>(this), filler, number = evt.Number] {
            // By the time the main thread gets here the component may be destroyed or the picture
            // released; either one drops the message.
            if (!self || filler->IsReleased())
                return;
            Event::ColorFillEvent fill { .Number = number, .RegionId = 0, .Color = Color::Clear() };
            EventManager::Instance()->DispatchEvent(fill);
            filler->DoFilled(-1);
        });
        return;
    }
    // List, selection and paint change under one lock, so a tap, which reads the selection under
    // the same lock, sees the number that is highlighted.
    _executedHintTask = std::move(*tasks);
    _selectColor = evt.Color;
    SelectNumber = evt.Number;
    for (const auto& task : _executedHintTask)
        DoFillColor(*filler, task);
    paint.unlock();
    UpdatePixels();
}

void FillColorMachine::CancelHintTask()
{
    if (!_filler)
        return;
    {
        std::lock_guard paint(_filler->GetPaintLock());
        CancelHintTaskLocked(*_filler);
    }
    // After the lock is given back: the upload takes it itself.
    UpdatePixels();
}

// Repaints the listed regions white but leaves them in the list, so a second call does no harm
// beyond painting them again. A region that has been filled must already be out of the list, or
// this would wipe its colour.
void FillColorMachine::CancelHintTaskLocked(Filler::AFillColorFiller& filler)
{
    for (auto& task : _executedHintTask) {
        task.Color = Color::White();
        DoFillColor(filler, task);
    }
}

// The caller holds the paint lock. A region that is not listed, such as one filled by DebugFill
// without a highlight, is ignored.
void FillColorMachine::RemoveHintTask(int regionId)
{
    auto found = std::find_if(_executedHintTask.begin(), _executedHintTask.end(),
        [regionId](const Bean::FillColorTask& task) { return task.RegionId == regionId; });
    if (found == _executedHintTask.end())
        return;
    // Taken before erase, which invalidates the iterator; it serves only the log line.
    const auto index = found - _executedHintTask.begin();
    _executedHintTask.erase(found);
    Log::D(this, "FillForSingleColors RemoveHintTask: regionId: {0} size:{1} {2}", regionId, _executedHintTask.size(),
        index);
}

// Posts the current selection again: the worker whitens the highlight and repaints the regions
// still open.
void FillColorMachine::DoHint() { NumberClick(Event::ColorNumberClickEvent(SelectNumber, _selectColor, -1)); }

// --- Fill ---

void FillColorMachine::FillColorTask(const FillColorTaskEvent& evt)
{
    if (!_filler)
        return;
    std::optional<Bean::FillColorTask> task;
    {
        std::lock_guard paint(_filler->GetPaintLock());
        // Finds no task when the tap hits nothing that can be filled with the selected number; the
        // tap then has no effect.
        task = ColorManager::Instance()->GetFillColorArea(evt.Position, SelectNumber - 1, _selectColor);
    }
    // Outside the block because the other overload takes the paint lock itself.
    if (task)
        FillColorTask(*task, evt.TouchPosition);
}

// Order matters: book and paint under the lock, upload, tell the listeners, drop the region from
// the hint list, and report to the filler last.
void FillColorMachine::FillColorTask(const Bean::FillColorTask& task, engine::Vector3 clickPosition)
{
    if (!_filler || _filler->IsReleased())
        return;
    _freezeTime = 0;
    if (_popAniView && !(clickPosition == kNoPop))
        _popAniView->ShowPosition(clickPosition, Filler::ToLayerPixel(task.Color));
    int selectNumber = 0;
    {
        std::lock_guard paint(_filler->GetPaintLock());
        // Copied under the lock because the worker may change the selection before the event below
        // is built.
        selectNumber = SelectNumber;
        // The task carries only a copy of the area, so the colour has to be set on the filler's
        // own record to last.
        if (auto* area = _filler->GetFillColorAreas(task.RegionId))
            area->Color = task.Color;
        DoFillColor(*_filler, task);
    }
    UpdatePixels();
    Event::ColorFillEvent fill { .Number = selectNumber, .RegionId = task.RegionId, .Color = task.Color };
    // Sent with the lock released, so listeners may call methods here that take it.
    EventManager::Instance()->DispatchEvent(fill);
    {
        std::lock_guard paint(_filler->GetPaintLock());
        RemoveHintTask(task.RegionId);
    }
    _filler->DoFilled(task.RegionId);
}

void FillColorMachine::DebugFill(const DebugHelper::FillColorEvent& evt) { FillColorTask(evt.Task, kNoPop); }

void FillColorMachine::DoFillColor(Filler::AFillColorFiller& filler, const Bean::FillColorTask& task)
{
    FillForSingleColor(filler, task.Color, task.Areas, task.RegionId);
}

void FillColorMachine::FillForSingleColor(
    Filler::AFillColorFiller& filler, const Color& color, const Bean::FillColorArea& area, int region)
{
    auto target = filler.GetPaintTarget();
    // A layer of another size than the one shown never gets written past its end.
    if (_maxLength > 0 && target.layer.size() > _maxLength)
        target.layer = target.layer.first(_maxLength);
    auto box = Filler::PaintRegion(target, area, region, color);
    if (box.IsEmpty())
        return;
    // Grows _dirty to cover both boxes: 10..20 by 10..20 joined with 15..40 by 5..18 becomes
    // 10..40 by 5..20. Pixels between separate regions are uploaded too, which costs time but
    // changes nothing.
    if (_dirty.IsEmpty()) {
        _dirty = box;
        return;
    }
    _dirty.left = std::min(_dirty.left, box.left);
    _dirty.top = std::min(_dirty.top, box.top);
    _dirty.right = std::max(_dirty.right, box.right);
    _dirty.bottom = std::max(_dirty.bottom, box.bottom);
}

// --- Upload ---

void FillColorMachine::UpdatePixels()
{
    auto& engine = engine::Engine::Current();
    if (engine.IsMainThread()) {
        Upload();
        return;
    }
    // Several uploads may queue up; the first one to get the lock sends the whole joined box and
    // later ones find _dirty empty. The handle skips a component destroyed in the meantime.
    Loom::QueueOnMainThread([self = engine::Handle<FillColorMachine>(this)] {
        if (self)
            self->Upload();
    });
}

void FillColorMachine::Upload()
{
    if (!_filler)
        return;
    // Trying instead of waiting keeps the main thread from stalling behind a long highlight.
    // _dirty stays as it is when the lock is missed, so nothing painted is forgotten.
    std::unique_lock paint(_filler->GetPaintLock(), std::try_to_lock);
    // A highlight holding the lock queues its own upload when it is done.
    if (!paint.owns_lock() || _dirty.IsEmpty() || !m_Texture2D || m_Texture2D->IsDestroyed())
        return;
    const auto& pixels = _filler->GetEditPixels();
    const int width = m_Texture2D->GetWidth(), height = m_Texture2D->GetHeight();
    // A texture of another size cannot take these rows, so the pending box is dropped.
    if (pixels.size() != static_cast<size_t>(width) * height) {
        _dirty = {};
        return;
    }
    const int left = std::max(_dirty.left, 0), top = std::max(_dirty.top, 0);
    const int right = std::min(_dirty.right, width - 1), bottom = std::min(_dirty.bottom, height - 1);
    _dirty = {};
    if (right < left || bottom < top)
        return;
    // Layer row r is texture row r: the views show row 0 at the top.
    const engine::RectInt block { left, top, right - left + 1, bottom - top + 1 };
    // A full-size block goes up straight from the layer without the copy below.
    if (block.width == width && block.height == height) {
        m_Texture2D->SetPixels32(pixels);
    } else {
        // Packs the block's rows without gaps. With a layer 100 wide and a block at left 10, top
        // 5, its row 2 starts at layer index (5 + 2) * 100 + 10 = 710.
        std::vector<engine::Color32> part(static_cast<size_t>(block.width) * block.height);
        for (int row = 0; row < block.height; ++row)
            std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(top + row) * width + left, block.width,
                part.begin() + static_cast<ptrdiff_t>(row) * block.width);
        m_Texture2D->SetPixels32(block, part);
    }
    m_Texture2D->Apply(false);
}

// --- Tips and release ---

void FillColorMachine::OnClickHintTips()
{
    if (_onHintClickAction)
        _onHintClickAction();
    _freezeTime = 0;
    if (hintTips)
        hintTips->PlayOut(0, [self = engine::Handle<FillColorMachine>(this)] {
            if (self)
                self->_freezeTime = 0;
        });
}

void FillColorMachine::BeforeRelease()
{
    enableColor = false;
    // Jobs still queued must finish first, or one could paint a new highlight after CancelHintTask
    // has whitened the old.
    _worker.Drain();
    CancelHintTask();
}

void FillColorMachine::OnRelease(const Action& finishAction)
{
    enableColor = false;
    // The worker has to be idle before the texture, the list and the filler it uses are taken
    // away.
    _worker.Drain();
    if (colorImageView)
        colorImageView->SetTexture(nullptr);
    // The view lets go of the texture before it is destroyed below.
    if (editImageView)
        editImageView->SetTexture(nullptr);
    if (m_Texture2D)
        m_Texture2D->Destroy();
    m_Texture2D.reset();
    _executedHintTask.clear();
    // From here on taps and uploads return early, until SetUpColorImage binds a filler again.
    _filler.reset();
    if (finishAction)
        finishAction();
}

void FillColorMachine::OnDebugClick()
{
    if (!colorImageView)
        return;
    auto* view = colorImageView->GetGameObject();
    view->SetActive(!view->IsActiveInHierarchy());
}

}

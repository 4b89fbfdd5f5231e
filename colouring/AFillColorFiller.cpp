/*
 * Loads a picture's saved progress, label positions, plan and region map, and keeps the painted
 * colour layer in step with the list of filled region ids. Init delivers the saved layer's texture
 * first, from buffers decoded ahead in _prepared or from disk. SetUpFiller then reads the texts
 * and regions and queues ApplyEditPixels, which adopts that layer or repaints it from the list.
 * After that, DoFilled records fills and OnSaveData writes list and layer. _loadLock covers a load
 * and _paintLock the pixel buffers; Release raises its flag before taking both, so a running load
 * stops at its next check.
 */
#include "colouring/AFillColorFiller.h"

#include "colouring/ColouringHooks.h"
#include "colouring/PictureTexts.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIo.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/SaveStatus.h"
#include "foundation/TextureUtil.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <unordered_set>

namespace Logic::ColorLib::Filler {

using Abstract::TaskType;
using BaseFramework::Log;
using engine::Color;
using engine::Color32;
using engine::Texture2D;

namespace {

// The error-code overload makes a path that cannot be examined count as missing instead of
// throwing.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

}

AFillColorFiller::AFillColorFiller(ImageBean imageBean, ImageSize imageSize, Action onFinishColorAction)
    : _ImageBean(std::move(imageBean))
    , _ImageSize(imageSize)
    , _onFinishColorAction(std::move(onFinishColorAction))
{ }

AFillColorFiller::~AFillColorFiller() = default;

// --- Loading ---

void AFillColorFiller::Init(InitFinishAction initFinishAction)
{
    const auto path = _ImageBean.EditBitmap;
    // The load can end after the filler is gone or released. The weak pointer then drops the
    // texture, and the caller's action is not called.
    auto loaded = [weak = weak_from_this(), path, action = std::move(initFinishAction)](
                      std::shared_ptr<Texture2D> texture) {
        auto self = weak.lock();
        if (!self || self->IsReleased())
            return;
        self->EditTexture = std::move(texture);
        Log::I(self.get(), "EditTexture : {0} {1} {2}", self->EditTexture == nullptr, path,
            self->EditTexture ? self->EditTexture->GetWidth() : 0);
        // Reports success even for a null texture: a missing layer is no failure, because
        // ApplyEditPixels builds a new one from the region list.
        self->ReportInit(action, true);
    };
    // savedRead means the worker has looked for the file, even when it found nothing, so a missing
    // or undecodable layer is not looked for on disk a second time.
    if (!_prepared.savedRead) {
        TextureUtil::LoadTexture2dAsync(path, std::move(loaded));
        return;
    }
    // Read on the decode worker already: the texture takes the decoded pixels as they are.
    std::shared_ptr<Texture2D> texture;
    if (auto& saved = _prepared.saved)
        texture = Texture2D::FromPixels(saved->width, saved->height, std::move(saved->pixels));
    // A moved-from optional still holds a value; the reset makes it read as empty.
    _prepared.saved.reset();
    loaded(std::move(texture));
}

// Returns one of two sets: savedLayer filled with the decoded pixels when their size fits the line
// art, or the two blank buffers that ResetEditPixel takes when it does not. It changes no member,
// so the result has to be put into _prepared by the caller.
AFillColorFiller::PreparedLayers AFillColorFiller::PrepareLayers() const
{
    // The saved layer's decode is the long part: it starts first, on a thread of its own, while
    // this one makes the buffers (a fresh buffer costs as much again in page faults).
    std::future<std::optional<engine::Image>> savedTask;
    // Capturing the raw this pointer holds because the future is joined before this method
    // returns, by get() below or by its destructor.
    if (FileExists(_ImageBean.EditBitmap))
        savedTask = std::async(std::launch::async, [this]() -> std::optional<engine::Image> {
            auto bytes = engine::ReadFileBytes(_ImageBean.EditBitmap);
            auto image = bytes ? engine::DecodeImage(*bytes) : std::nullopt;
            if (!image)
                Log::W(this, "{0} is no image", _ImageBean.EditBitmap);
            return image;
        });
    PreparedLayers layers;
    layers.savedRead = true;
    const int width = _ImageSize.GetPdfSizeX(), height = _ImageSize.GetPdfSizeY();
    const size_t pdfCount = static_cast<size_t>(width) * height;
    // The layer and its texture are sized from different fields, so the blanks get separate
    // counts; ResetEditPixel checks each against its own size before using it.
    const size_t layerCount = static_cast<size_t>(_ImageSize.EditBitmapSizeX) * _ImageSize.EditBitmapSizeY;
    layers.pdfTexture.resize(pdfCount);
    auto makeBlanks = [&] {
        layers.blankLayer.resize(layerCount);
        layers.blankTexture.resize(pdfCount);
    };
    if (savedTask.valid()) {
        // Made before get(), so that the allocation overlaps the decode instead of following it.
        layers.savedLayer.resize(pdfCount);
        layers.saved = savedTask.get();
    } else {
        makeBlanks();
    }
    // The same test as when the layer is put in place: the saved layer must have the line art's size.
    if (layers.saved && layers.saved->width == width && layers.saved->height == height) {
        std::copy(layers.saved->pixels.begin(), layers.saved->pixels.end(), layers.savedLayer.begin());
    } else if (!layers.savedLayer.empty()) {
        // The unused copy gives its memory back before the blanks are allocated, so the three
        // buffers are not held together.
        std::vector<Color32>().swap(layers.savedLayer);
        makeBlanks();
    }
    return layers;
}

std::optional<std::vector<int>> AFillColorFiller::DecodeHashSet(std::string_view sets, char split)
{
    return ParseIdSet(sets, split);
}

std::optional<Color> AFillColorFiller::HexToColor(std::string_view hex) { return ParseHexColor(hex); }

void AFillColorFiller::ReportInit(InitFinishAction action, bool success)
{
    if (action)
        action(success);
}

// Returns false when the filler is released midway or a needed part cannot be read. Progress
// starts at 80 here, then goes to 90 once the texts are read and 100 at the end. Unreadable
// centres or an unreadable plan mark the picture's files as damaged; an unreadable progress file
// only ends the load.
bool AFillColorFiller::SetUpFiller(const ProgressAction& progressAction)
{
    const auto started = std::chrono::steady_clock::now();
    auto report = [&](float progress) {
        if (progressAction)
            progressAction(progress);
    };
    // Held for the whole load, so Release cannot empty the containers while they are being filled.
    std::lock_guard load(_loadLock);
    // The saved ids come first because LoadPlan ends in BuildNumbers, which counts them as filled.
    if (IsReleased() || !LoadEditFile())
        return false;
    report(80);
    if (IsReleased())
        return false;
    // Centres before plan: BuildNumbers writes each label's number into the centres and removes
    // those of filled regions.
    if (!LoadCenter() || !LoadPlan()) {
        MarkPictureFilesDamaged();
        return false;
    }
    report(90);
    if (IsReleased() || !LoadRegion())
        return false;
    if (_regionsScanned)
        KeepReachableRegions();
    Log::I(this, "ColorManager 95....");
    // Needs both the areas from the region map and RegionColor from BuildNumbers, so it follows
    // them.
    PreFillAreas();
    // After the scan, so a layer that has to be rebuilt can use the region boxes; still queued
    // before the load is reported, so the layer exists before anything shows it.
    LoadEditPixels();
    if (IsReleased())
        return false;
    report(100);
    // Counted in units of 100 nanoseconds: a load of one second logs 10000000.
    const auto ticks
        = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count()
        / 100;
    Log::I(this, "ColorManager SetUpFiller took:{0}", ticks);
    return true;
}

// A missing file means a picture not yet started and succeeds with an empty list. The lists are
// cleared first, so a restart keeps no ids from before.
bool AFillColorFiller::LoadEditFile()
{
    EditRegionIds.clear();
    _droppedEditEntries.clear();
    if (!FileExists(_ImageBean.EditFile))
        return true;
    auto text = engine::ReadFileText(_ImageBean.EditFile);
    if (!text) {
        // Opening without it would let the next save replace the player's progress.
        Log::E(this, "cannot read the saved progress {0}", _ImageBean.EditFile);
        return false;
    }
    auto saved = ParseEditText(*text);
    EditRegionIds = std::move(saved.ids);
    // Pieces that could not be used as ids are kept until KeepReachableRegions, which names them
    // in one warning with the ids it rejects itself.
    _droppedEditEntries = std::move(saved.dropped);
    return true;
}

// Labels start with number 0. BuildNumbers fills in the real one, so a centre whose region the
// plan does not name stays at 0.
bool AFillColorFiller::LoadCenter()
{
    RegionNumberCenters.clear();
    auto text = engine::ReadFileText(_ImageBean.CenterFile);
    auto centres = text ? ParseCenterText(*text) : std::nullopt;
    if (!centres) {
        Log::E(this, "cannot read the label positions {0}", _ImageBean.CenterFile);
        return false;
    }
    for (const auto& [id, centre] : *centres)
        RegionNumberCenters[id] = Bean::NumberCenter { .HasColor = false, .Number = 0, .Center = centre };
    return true;
}

bool AFillColorFiller::LoadPlan()
{
    auto text = engine::ReadFileText(_ImageBean.PlanFile);
    auto plan = text ? ParsePlanText(*text) : std::nullopt;
    if (!plan) {
        Log::E(this, "cannot read the plan {0}", _ImageBean.PlanFile);
        return false;
    }
    _plan = std::move(*plan);
    BuildNumbers();
    return true;
}

// Keeps a saved id only if both the plan and the region map have it. With 4 and 9 in the plan but
// only 4 in the map, a saved list of 4, 9, 12 keeps 4 and reports 9 and 12. The next save writes
// the shortened list.
void AFillColorFiller::KeepReachableRegions()
{
    std::unordered_set<int> planned;
    for (const auto& entry : _plan)
        planned.insert(entry.Areas.begin(), entry.Areas.end());
    auto dropped = std::move(_droppedEditEntries);
    _droppedEditEntries.clear();
    std::erase_if(EditRegionIds, [&](int id) {
        const bool known = planned.contains(id) && FillColorAreas.contains(id);
        if (!known)
            dropped.push_back(std::to_string(id));
        return !known;
    });
    if (!dropped.empty()) {
        std::string pieces;
        for (const auto& piece : dropped)
            pieces += (pieces.empty() ? "\"" : ", \"") + piece + "\"";
        Log::W(this, "saved progress {0}: left out {1} entries that name no region of the picture: {2}",
            _ImageBean.EditFile, dropped.size(), pieces);
    }
    // The counts made in LoadPlan may include regions now known to be missing, so they are made
    // again.
    BuildNumbers();
}

// Derives the per-number state afresh from the plan, the saved ids and, once scanned, the region
// map. If the first plan entry has areas 5, 6 and 7, with 5 filled and 7 absent from the scanned
// map, its bean gets Number 1, a total of 2 and a current count of 1, and stays in the unfilled
// list.
void AFillColorFiller::BuildNumbers()
{
    const std::unordered_set<int> filledIds(EditRegionIds.begin(), EditRegionIds.end());
    NotFillNumberBeans = std::make_shared<Bean::NumberBeanList>();
    // One block per plan entry, finished or not, so index i keeps matching number i + 1.
    PreColorBlocks.assign(_plan.size(), {});
    RegionColor.clear();
    std::string unreachable;
    for (size_t i = 0; i < _plan.size(); ++i) {
        const auto& entry = _plan[i];
        std::vector<int> areas;
        areas.reserve(entry.Areas.size());
        int filled = 0;
        for (int id : entry.Areas) {
            // A region listed under two entries ends up with the colour of the later one.
            RegionColor[id] = entry.Color;
            if (_regionsScanned && !FillColorAreas.contains(id)) {
                // A region without an area cannot be filled, so its label goes and it does not
                // count towards the total.
                RegionNumberCenters.erase(id);
                unreachable += (unreachable.empty() ? "" : ", ") + std::to_string(id);
                continue;
            }
            areas.push_back(id);
            const bool isFilled = filledIds.contains(id);
            if (auto centre = RegionNumberCenters.find(id); centre != RegionNumberCenters.end()) {
                if (isFilled)
                    RegionNumberCenters.erase(centre);
                else
                    centre->second.Number = static_cast<int>(i) + 1;
            }
            filled += isFilled ? 1 : 0;
        }
        auto bean = std::make_shared<Bean::NumberBean>();
        bean->Number = static_cast<int>(i) + 1;
        bean->Color = entry.Color;
        bean->TotalAreaCount = static_cast<int>(areas.size());
        bean->CurrentAreaCount = filled;
        PreColorBlocks[i] = Bean::PreColorBlock { .IsFilled = false, .Color = entry.Color, .Areas = std::move(areas) };
        // An entry with no reachable region stands at 0 of 0 and is left out, so it cannot keep
        // the picture from being finished.
        if (bean->CurrentAreaCount < bean->TotalAreaCount)
            NotFillNumberBeans->push_back(std::move(bean));
    }
    if (!unreachable.empty())
        Log::W(this, "the plan {0} names regions that the region map lacks: {1}; left out of their numbers",
            _ImageBean.PlanFile, unreachable);
}

bool AFillColorFiller::LoadRegion()
{
    FillColorAreas.clear();
    return DoLoadRegion();
}

// Gives saved regions their plan colour. RepaintEditRegions paints with the area's colour, so this
// has to run before the queued ApplyEditPixels.
void AFillColorFiller::PreFillAreas()
{
    for (int id : EditRegionIds) {
        auto area = FillColorAreas.find(id);
        if (area == FillColorAreas.end())
            continue;
        auto color = RegionColor.find(id);
        area->second.Color = color != RegionColor.end() ? color->second : Color::White();
    }
}

// Notes whether Init has delivered a texture, so Init must be done by now. The queued job holds a
// weak pointer and does nothing if the filler is released first.
void AFillColorFiller::LoadEditPixels()
{
    const bool hasSavedLayer = EditTexture != nullptr;
    Loom::QueueOnMainThread([weak = weak_from_this(), hasSavedLayer] {
        if (auto self = weak.lock(); self && !self->IsReleased())
            self->ApplyEditPixels(hasSavedLayer);
    });
}

void AFillColorFiller::ApplyEditPixels(bool hasSavedLayer)
{
    std::lock_guard paint(_paintLock);
    // The sizes must match exactly. A missing PdfTexture also counts as no fit and leads to a
    // rebuild.
    const bool fits = hasSavedLayer && EditTexture && PdfTexture && EditTexture->GetWidth() == PdfTexture->GetWidth()
        && EditTexture->GetHeight() == PdfTexture->GetHeight();
    if (fits) {
        // The prepared copy is moved in when it has as many pixels as the texture; otherwise the
        // pixels are read back from the texture.
        if (_prepared.savedLayer.size() == EditTexture->GetRawPixels().size())
            EditPixels = std::move(_prepared.savedLayer);
        else
            EditPixels = EditTexture->GetPixels32();
        _prepared = {};
        return;
    }
    // A missing or wrong-size saved layer while "edit" lists filled regions would leave those
    // regions unpainted, unlabelled and untappable: paint them in again.
    if (hasSavedLayer)
        Log::W(this, "the saved colour layer {0} is {1} x {2}, not the line art's size; rebuilding it",
            _ImageBean.EditBitmap, EditTexture ? EditTexture->GetWidth() : 0,
            EditTexture ? EditTexture->GetHeight() : 0);
    // Blank first, then repaint: the reset takes its buffers out of _prepared, which can be
    // emptied only afterwards, and the regions are painted into the new layer.
    ResetEditPixel(true);
    _prepared = {};
    RepaintEditRegions();
}

void AFillColorFiller::RepaintEditRegions()
{
    bool painted = false;
    // Fetched after the reset, since the target has to refer to the buffer that is now EditPixels.
    auto target = GetPaintTarget();
    for (int id : EditRegionIds) {
        auto area = FillColorAreas.find(id);
        if (area == FillColorAreas.end())
            continue;
        // The compound assignment does not short-circuit, so PaintRegion runs for each region even
        // after one has painted.
        painted |= !PaintRegion(target, area->second, id, area->second.Color).IsEmpty();
    }
    // One upload after the loop serves all regions. It is skipped when the layer and the texture
    // differ in pixel count.
    if (painted && EditTexture
        && EditPixels.size() == static_cast<size_t>(EditTexture->GetWidth()) * EditTexture->GetHeight()) {
        EditTexture->SetPixels32(EditPixels);
        EditTexture->Apply();
    }
}

// With reset, both layer and texture start blank, from the prepared buffers if their sizes fit.
// Without it, EditPixels stays as it is and is uploaded into a new texture.
void AFillColorFiller::ResetEditPixel(bool reset)
{
    if (reset) {
        const size_t count = static_cast<size_t>(_ImageSize.EditBitmapSizeX) * _ImageSize.EditBitmapSizeY;
        if (_prepared.blankLayer.size() == count)
            EditPixels = std::move(_prepared.blankLayer);
        else
            EditPixels.assign(count, Color32());
        Log::D(this, "DebugPDF ResetEditPixel use PdfPixels : {0} {1}", PdfPixels.size(), EditPixels.size());
    }
    const int width = PdfTexture ? PdfTexture->GetWidth() : _ImageSize.GetPdfSizeX();
    const int height = PdfTexture ? PdfTexture->GetHeight() : _ImageSize.GetPdfSizeY();
    if (reset && _prepared.blankTexture.size() == static_cast<size_t>(width) * height)
        EditTexture = Texture2D::FromPixels(
            width, height, std::move(_prepared.blankTexture), engine::TextureFormat::RGBA32, true);
    else
        EditTexture = Texture2D::Create(width, height, engine::TextureFormat::RGBA32, true);
    // A new texture is already transparent, as a reset layer is.
    if (!reset && EditPixels.size() == static_cast<size_t>(width) * height)
        EditTexture->SetPixels32(EditPixels);
    EditTexture->Apply();
}

// Reads nothing again: the areas stay and only their colours are cleared.
void AFillColorFiller::ReLoadRegion()
{
    for (auto& [id, area] : FillColorAreas)
        area.Color = Color::Clear();
}

// --- Lookups ---

int AFillColorFiller::GetRegionId(std::array<int, 2> xy) const
{
    // Both coordinates are checked because an x past the right edge would otherwise land in the
    // next row.
    const auto [x, y] = xy;
    if (x < 0 || x >= _ImageSize.RegionSizeX || y < 0 || y >= _ImageSize.RegionSizeY)
        return -1;
    // Rows are stored one after another: in a map 1024 wide, x 3 and y 2 give index 3 + 2 * 1024 =
    // 2051.
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * _ImageSize.RegionSizeX;
    engine::Debug::Log(
        BaseFramework::StringExtension::Format("DebugFill: GetRegionId [x,y]= [{0}, {1}] {2}", x, y, index));
    // The map can be shorter than the size says, as after Release, which empties it; then the
    // answer is -1 as well.
    return index < CalculatePixels.size() ? CalculatePixels[index] : -1;
}

// Takes the zero-based index of the plan entry, so 0 gives the areas of the bean whose Number is
// 1. The pointer lasts until BuildNumbers or Release replaces the blocks.
const std::vector<int>* AFillColorFiller::GetRegionIdByNumber(int number) const
{
    if (number < 0 || number >= static_cast<int>(PreColorBlocks.size()))
        return nullptr;
    return &PreColorBlocks[number].Areas;
}

// Null for an unknown region. The pointer must not be kept past LoadRegion or Release, which clear
// the areas.
Bean::FillColorArea* AFillColorFiller::GetFillColorAreas(int regionId)
{
    auto area = FillColorAreas.find(regionId);
    return area != FillColorAreas.end() ? &area->second : nullptr;
}

// Cancelling paints white and a hint uses the hint colour, whatever the region; other tasks use
// the plan's colour, or white for a region the plan lacks.
Color AFillColorFiller::GetColor32(int regionId, TaskType taskType) const
{
    if (taskType == TaskType::Cancel)
        return Color::White();
    if (taskType == TaskType::Hint)
        return kHintColor;
    auto color = RegionColor.find(regionId);
    return color != RegionColor.end() ? color->second : Color::White();
}

// Empty for a filled region too, because filling removes its label entry.
std::optional<Bean::RegionCenter> AFillColorFiller::GetRegionCenter(int regionId) const
{
    auto centre = RegionNumberCenters.find(regionId);
    if (centre == RegionNumberCenters.end())
        return std::nullopt;
    return centre->second.Center;
}

Color32 AFillColorFiller::GetColoredByIndex(int index, Color32 defaultColor) const
{
    if (index >= 0 && static_cast<size_t>(index) < ColoredPixels.size())
        return ColoredPixels[index];
    return defaultColor;
}

// Looks only at the unfilled list, which DoFilled does not shorten itself. A completed number has
// to be taken out before DoFilled is called if that call is to report the finish.
bool AFillColorFiller::ImageFilled() const { return !NotFillNumberBeans || NotFillNumberBeans->empty(); }

// --- Bookkeeping ---

void AFillColorFiller::DoFilled(int regionId)
{
    if (IsReleased())
        return;
    Log::D(this, "DoFilled regionId: {0}", regionId);
    if (RegionNumberCenters.erase(regionId) > 0)
        Log::D(this, "DoFilled removed the label of {0}", regionId);
    // Keeps each id once in the saved list when a region is filled again.
    if (std::find(EditRegionIds.begin(), EditRegionIds.end(), regionId) == EditRegionIds.end())
        EditRegionIds.push_back(regionId);
    // Comes before the retry, since OnSaveData writes only when the edited flag is up.
    SetIsEdited(true);
    // The last save did not reach the disk: this fill tries again.
    if (_savePending)
        OnSaveData(nullptr);
    CheckFinished();
}

void AFillColorFiller::CheckFinished()
{
    // Release empties the unfilled list, which reads as a finished picture, hence the test for it.
    if (!ImageFilled() || _finishReported || IsReleased())
        return;
    // Set before the hook and the action run, so a call that comes back here from them does not
    // report twice. OnRestartColor lowers it again.
    _finishReported = true;
    if (!_ImageBean.HasComplete())
        _ImageBean.SetHasComplete(true);
    ColouringHooks::ColorStatusChange(ColorStatus::Finished);
    if (_onFinishColorAction)
        _onFinishColorAction();
}

// The hook fires only on the change from unedited to edited, not at each fill.
void AFillColorFiller::SetIsEdited(bool edited)
{
    const bool started = edited && !_IsEdited;
    _IsEdited = edited;
    if (started)
        ColouringHooks::ColorStatusChange(ColorStatus::StartColor);
}

// The list is written before the layer. If the list fails, the layer is not written either, so the
// two old files still match. The finish action runs whether or not anything was saved.
void AFillColorFiller::OnSaveData(const Action& finishAction)
{
    if (_IsEdited && !IsReleased()) {
        bool saved = SaveEditFile();
        if (saved && !SaveEditBitmap()) {
            saved = false;
            // An old layer of the right size would be accepted at the next opening although it
            // lacks the newest regions. With the file gone, ApplyEditPixels repaints from the
            // list.
            std::error_code error;
            if (std::filesystem::remove(_ImageBean.EditBitmap, error))
                Log::W(this, "removed {0}, older than the saved region list; the next opening paints the list again",
                    _ImageBean.EditBitmap);
        }
        // Makes the next DoFilled try the save again.
        _savePending = !saved;
    }
    if (finishAction)
        finishAction();
}

// Writes the ids joined by commas, such as 4,9,12. An empty list counts as saved and leaves any
// file on disk untouched.
bool AFillColorFiller::SaveEditFile()
{
    if (EditRegionIds.empty())
        return true;
    std::string text;
    for (size_t i = 0; i < EditRegionIds.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(EditRegionIds[i]);
    }
    if (auto written = engine::WriteFileAtomically(_ImageBean.EditFile, text); !written) {
        BaseFramework::SaveStatus::Failed("the region list", _ImageBean.EditFile);
        return false;
    }
    BaseFramework::SaveStatus::Succeeded();
    return true;
}

bool AFillColorFiller::SaveEditBitmap()
{
    Log::D(this, "ColorPaintInit save EditBitmap ");
    const int width = PdfTexture ? PdfTexture->GetWidth() : _ImageSize.GetPdfSizeX();
    const int height = PdfTexture ? PdfTexture->GetHeight() : _ImageSize.GetPdfSizeY();
    // Copied under the lock and encoded outside it, so painting does not wait for the PNG encoding
    // and the disk.
    std::vector<Color32> pixels;
    {
        // A highlight may be painting on its worker right now.
        std::lock_guard paint(_paintLock);
        pixels = EditPixels;
    }
    // A layer of another size would be rejected at the next opening, so it is reported as a failed
    // save instead of written.
    if (pixels.size() != static_cast<size_t>(width) * height) {
        BaseFramework::SaveStatus::Failed("the colour layer",
            BaseFramework::StringExtension::Format("it holds {0} pixels, not {1} x {2}", pixels.size(), width, height));
        return false;
    }
    // Unfiltered rows: a layer of flat colours is as small that way, and the next opening
    // decodes it in half the time.
    auto png = engine::EncodePng(
        engine::Image { .width = width, .height = height, .pixels = std::move(pixels), .hasAlpha = true },
        engine::PngFilter::None);
    if (png.empty() || !engine::WriteFileAtomically(_ImageBean.EditBitmap, png)) {
        BaseFramework::SaveStatus::Failed("the colour layer", _ImageBean.EditBitmap);
        return false;
    }
    BaseFramework::SaveStatus::Succeeded();
    Log::D(this, "ColorPaintInit save EditBitmap success: {0}", _ImageBean.EditBitmap);
    return true;
}

// Starts over with a blank layer and the texts read again. LoadEditFile takes whatever progress
// file is on disk, so an empty start needs that file removed beforehand. If a text cannot be read,
// the error is logged, the later ones are skipped and the layer is still reset.
void AFillColorFiller::OnRestartColor(const Action& finishAction)
{
    {
        // A highlight job may be reading the plan and the areas on its worker.
        std::lock_guard paint(_paintLock);
        if (EditTexture)
            EditTexture->Destroy();
        EditTexture.reset();
        _IsEdited = false;
        _finishReported = false;
        if (!LoadCenter() || !LoadEditFile() || !LoadPlan())
            Log::E(this, "restart could not read the picture's texts again");
        ResetEditPixel(true);
        ReLoadRegion();
    }
    if (finishAction)
        finishAction();
}

void AFillColorFiller::Release()
{
    // Raised before waiting for the locks; otherwise a running load would carry on to its end
    // while this call waits.
    _released = true;
    std::lock_guard load(_loadLock);
    std::lock_guard paint(_paintLock);
    for (auto* texture : { &PdfTexture, &EditTexture }) {
        if (*texture)
            (*texture)->Destroy();
        texture->reset();
    }
    // Buffers are swapped out, not cleared, so their memory is given back at once.
    std::vector<Color32>().swap(PdfPixels);
    std::vector<Color32>().swap(EditPixels);
    std::vector<Color32>().swap(ColoredPixels);
    std::vector<std::int32_t>().swap(CalculatePixels);
    _prepared = {};
    PreColorBlocks.clear();
    _plan.clear();
    RegionNumberCenters.clear();
    // Emptied in place, so others sharing the list see it empty too.
    if (NotFillNumberBeans)
        NotFillNumberBeans->clear();
    FillColorAreas.clear();
    RegionColor.clear();
    EditRegionIds.clear();
    _IsEdited = false;
}

// Does nothing for a region without a label, such as a filled one.
void AFillColorFiller::DoRegionColor(int regionId, bool hasColor)
{
    if (auto centre = RegionNumberCenters.find(regionId); centre != RegionNumberCenters.end())
        centre->second.HasColor = hasColor;
}

// Painting through the target changes EditPixels itself, so use it under _paintLock and fetch a
// new one after ResetEditPixel or Release has replaced the buffer.
PaintTarget AFillColorFiller::GetPaintTarget()
{
    return PaintTarget {
        .layer = EditPixels,
        .layerWidth = _ImageSize.EditBitmapSizeX,
        .regionMap = CalculatePixels,
        .regionWidth = _ImageSize.RegionSizeX,
        .scale = _ImageSize.GetEditBitmapScale(),
        .coloredPixels = ColoredPixels,
    };
}

}

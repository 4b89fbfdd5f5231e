/*
 * Takes a picture from its id to a filler ready for painting, and answers what can be painted in
 * it. An opening goes through SetUpColorManager, then DownloadImage and LoadFile if files are
 * missing, then SetUp and, on a worker, DoSetUp; success and failure both end in HandleComplete.
 * The callbacks carry the generation they began with, so results of an opening that was cancelled
 * or released are dropped. The paint queries read the filler's regions and return tasks without
 * painting anything themselves.
 */
#include "colouring/ColorManager.h"

#include "colouring/ColouringHooks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/Const.h"
#include "foundation/Localization.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/SaveStatus.h"
#include "services/ImageDownload.h"

#include <algorithm>
#include <filesystem>

namespace Logic::ColorLib {

using BaseFramework::Log;
using engine::Color;

void ContentPictureDownloader::DoLoadPaintInfo(const std::string& imageId, FinishAction finish, ProgressAction progress)
{
    Base::ImageDownload::Instance()->DoLoadPaintInfo(imageId, std::move(finish), std::move(progress));
}

void ContentPictureDownloader::CancelDownload() { Base::ImageDownload::Instance()->CancelDownload(); }

ColorManager::ColorManager()
    : _downloader(std::make_shared<ContentPictureDownloader>())
{ }

void ColorManager::SetPictureDownloader(std::shared_ptr<IPictureDownloader> downloader)
{
    _downloader = downloader ? std::move(downloader) : std::make_shared<ContentPictureDownloader>();
}

// --- Loading ---

void ColorManager::SetUpColorManager(const std::string& imageId, int wallpaper, int type, Action finishColorAction,
    FinishAction finishAction, ProgressAction progressAction)
{
    // Raised before anything else changes, so callbacks of the previous opening no longer match
    // when the new one's fields are set. A picture that is complete on disk goes straight to
    // SetUp, and its progress starts at 60 instead of 6.
    const Generation generation = ++_generation;
    BaseFramework::SaveStatus::BeginOpening();
    _cancelLoading = false;
    _inited = false;
    _onCompleted = std::move(finishAction);
    _onProgress = std::move(progressAction);
    _ImageBean.emplace(imageId, wallpaper, static_cast<ImageType>(type));
    _imageSize.emplace(wallpaper);
    _finishColorAction = std::move(finishColorAction);
    ColorFiller = std::make_shared<Filler::ColorFillerMachine>(*_ImageBean, *_imageSize, _finishColorAction);
    if (_ImageBean->CheckImageBean())
        SetUp(generation);
    else
        DownloadImage(generation);
}

void ColorManager::DownloadImage(Generation generation)
{
    Report(6);
    _downloading = true;
    // The downloader may answer once per package; only the first answer counts, so a late
    // success after a failure never decodes for a closed screen.
    auto answered = std::make_shared<bool>(false);
    _downloader->DoLoadPaintInfo(
        _ImageBean->ImageId,
        [generation, answered](bool success) {
            auto* self = Instance();
            if (*answered || !self || !self->IsCurrent(generation))
                return;
            *answered = true;
            self->_downloading = false;
            if (success) {
                self->LoadFile(generation);
                return;
            }
            ColouringHooks::ShowToast(
                BaseFramework::Localization::Instance()->GetText(Const::TextKey::DOWNLOAD_FAILED));
            self->HandleComplete(false, generation);
        },
        [generation](float progress) {
            // With the clamp, 0.05 reports 6, 0.5 reports 30 and 0.9 reports 50, the value
            // LoadFile goes on from.
            auto* self = Instance();
            // The downloader counts past 1, which would run ahead of the steps that follow.
            if (self && self->IsCurrent(generation))
                self->Report(std::clamp(progress * 60, 6.0f, 50.0f));
        });
}

void ColorManager::LoadFile(Generation generation)
{
    Report(50);
    _ImageBean->ReloadPlanFile();
    // The filler keeps its own copy of the paths, so it is made again with the reloaded ones.
    ColorFiller = std::make_shared<Filler::ColorFillerMachine>(*_ImageBean, *_imageSize, _finishColorAction);
    // Checked a second time, because a download reported as successful may still have left files
    // out.
    if (!_ImageBean->CheckImageBean()) {
        Log::E(this, "picture {0} is still incomplete after its download", _ImageBean->ImageId);
        HandleComplete(false, generation);
        return;
    }
    Loom::QueueOnMainThread([generation] {
        if (auto* self = Instance(); self && self->IsCurrent(generation))
            self->SetUp(generation);
    });
}

void ColorManager::SetUp(Generation generation)
{
    Report(60);
    if (_cancelLoading)
        return;
    // The callback keeps its own reference to the filler, so it works on the one it started with
    // even if ColorFiller is replaced or reset meanwhile.
    auto filler = ColorFiller;
    try {
        filler->Init([generation, filler](bool success) {
            auto* self = Instance();
            if (!self || !self->IsCurrent(generation) || self->_cancelLoading)
                return;
            if (!success) {
                // Must come before HandleComplete, whose callback may release the filler: the
                // files of a released filler are left alone.
                RemoveDamagedPictureFiles(*filler);
                self->HandleComplete(false, generation);
                return;
            }
            // The progress callback is copied here, on the main thread, because the worker must
            // not read _onProgress while OnRelease may be clearing it.
            Loom::RunAsync([generation, filler, progress = self->_onProgress] {
                if (auto* manager = Instance())
                    manager->DoSetUp(generation, filler, progress);
            });
        });
    } catch (const std::exception& error) {
        Log::E(error, "decoding picture {0} failed", _ImageBean->ImageId);
        HandleComplete(false, generation);
    }
}

void ColorManager::DoSetUp(
    Generation generation, std::shared_ptr<Filler::AFillColorFiller> filler, ProgressAction progress)
{
    // A worker: the progress callback is this opening's own copy, and every report checks
    // that the opening is still the current one.
    auto report = [&](float value) {
        if (progress && IsCurrent(generation))
            progress(value);
    };
    report(70);
    bool complete = false;
    bool parsed = false;
    try {
        // A value of 100 is not passed on: it only sets complete, and HandleComplete reports the
        // 100 on the main thread. Success needs both signs, so a parse that returns true without
        // having reached 100 counts as failed.
        parsed = filler->SetUpFiller([&](float value) {
            if (value >= 100)
                complete = true;
            else
                report(value);
        });
    } catch (const std::exception& error) {
        Log::E(error, "parsing picture {0} failed", filler->GetImageBean().ImageId);
    }
    if (!parsed && IsCurrent(generation))
        RemoveDamagedPictureFiles(*filler);
    HandleComplete(parsed && complete, generation);
}

void ColorManager::HandleComplete(bool success, Generation generation)
{
    auto* engine = &engine::Engine::Current();
    if (!engine->IsMainThread()) {
        // Comes back in on the main thread and checks the generation there, so an opening that is
        // released while this waits in the queue gets no answer.
        Loom::QueueOnMainThread([success, generation] {
            if (auto* self = Instance())
                self->HandleComplete(success, generation);
        });
        return;
    }
    if (!IsCurrent(generation))
        return;
    _inited = success;
    Report(100);
    // The callback is moved out and the member cleared before the call. A second completion then
    // finds nothing to call, and a callback that starts a new opening can store its own without it
    // being wiped here.
    auto finish = std::move(_onCompleted);
    _onCompleted = nullptr;
    if (finish)
        finish(success);
}

void ColorManager::Report(float progress) const
{
    if (_onProgress)
        _onProgress(progress);
}

void ColorManager::CancelLoading()
{
    _cancelLoading = true;
    // The picture's information or archive may still be on its way: stopped here, where it was
    // asked for.
    if (_downloading) {
        _downloading = false;
        _downloader->CancelDownload();
    }
    // The order matters: HandleComplete delivers its false only while the generation is still
    // current, so the number is raised afterwards, to cut off late results. On the main thread the
    // answer arrives before this call returns.
    HandleComplete(false, _generation.load());
    // Whatever the cancelled load still delivers belongs to no opening now.
    ++_generation;
}

// Makes no filler and leaves the generation alone. GetImageBean returns this bean only while
// ColorFiller is null.
void ColorManager::SetImageId(const std::string& imageId, int wallpaper, int type)
{
    BaseFramework::SaveStatus::BeginOpening();
    _ImageBean.emplace(imageId, wallpaper, static_cast<ImageType>(type));
    _imageSize.emplace(wallpaper);
}

// --- Saving, restart, release ---

void ColorManager::OnSaveData(const Action& finishAction)
{
    // finishAction runs as well when there is nothing to save, so a caller that leaves the screen
    // in it is not left waiting.
    if (_inited && ColorFiller) {
        ColorFiller->OnSaveData(finishAction);
        return;
    }
    if (finishAction)
        finishAction();
}

void ColorManager::OnRestartColor()
{
    DoDelete(GetImageBean());
    if (ColorFiller)
        ColorFiller->OnRestartColor({});
}

void ColorManager::OnRelease()
{
    ++_generation;
    _inited = false;
    _onCompleted = nullptr;
    _onProgress = nullptr;
    _finishColorAction = nullptr;
    // Released explicitly, since a worker may still hold a reference, and dropping this one alone
    // would not end the filler's work.
    if (ColorFiller)
        ColorFiller->Release();
    _ImageBean.reset();
    ColorFiller.reset();
    if (_downloading) {
        _downloading = false;
        _downloader->CancelDownload();
    }
}

void ColorManager::RemoveDamagedPictureFiles(const Filler::AFillColorFiller& filler)
{
    if (!filler.PictureFilesDamaged() || filler.IsReleased())
        return;
    // Every name the download may have used, so that CheckImageBean asks for it again; the
    // player's own files ("edit", "edit.png", "thumb.png", the finished marker) stay.
    static constexpr const char* kDownloaded[] = { "color.txt", "plan.txt", "center.txt", "region", "region.png",
        "origin", "origin.pdf", "origin.png", "colored.jpg", "colored.png", "colored" };
    const auto& bean = filler.GetImageBean();
    // The names are looked up in the plan file's folder. One that is not there is passed over,
    // because remove with an error code does not throw for it.
    const auto folder = std::filesystem::path(bean.PlanFile).parent_path();
    std::error_code ignored;
    for (const char* name : kDownloaded)
        std::filesystem::remove(folder / name, ignored);
    Log::W(typeid(ColorManager), "picture {0}: its downloaded files do not load; removed them, so the next opening "
        "fetches the picture again (the player's progress stays)", bean.ImageId);
}

void ColorManager::DoDelete(const ImageBean* bean)
{
    if (!bean)
        return;
    std::error_code ignored;
    // Only the player's progress goes: edit files, thumbnail and finished marker. The downloaded
    // picture stays, so a restart needs no new fetch.
    for (const auto* path : { &bean->EditFile, &bean->EditBitmap, &bean->ThumbFile, &bean->SuccessArchiveFile })
        if (!path->empty())
            std::filesystem::remove(*path, ignored);
    Log::D(this, "restart DeleteEditInfo:{0}", bean->SuccessArchiveFile);
}

// --- Paint tasks and the hit test ---

std::optional<Bean::FillColorTask> ColorManager::GetFillColorTask(int regionId, TaskType taskType)
{
    if (!ColorFiller)
        return std::nullopt;
    return GetFillColorTask(*ColorFiller, regionId, taskType);
}

// No task comes back for a negative id, an unknown region, a region already filled, or one whose
// colour already equals the colour to paint, so a caller can paint whatever it gets.
std::optional<Bean::FillColorTask> ColorManager::GetFillColorTask(
    Filler::AFillColorFiller& filler, int regionId, TaskType taskType)
{
    if (regionId < 0)
        return std::nullopt;
    auto* area = filler.GetFillColorAreas(regionId);
    if (!area) {
        Log::D(typeid(ColorManager), "GetFillColorTask: region {0} has no area", regionId);
        return std::nullopt;
    }
    if (area->IsFilled())
        return std::nullopt;
    const Color color = filler.GetColor32(regionId, taskType);
    if (color == area->Color)
        return std::nullopt;
    return FillColorTask(regionId, color, *area);
}

std::optional<std::vector<Bean::FillColorTask>> ColorManager::GetFillColorAreas(int number, TaskType taskType)
{
    if (!ColorFiller)
        return std::nullopt;
    return GetFillColorAreas(*ColorFiller, number, taskType);
}

// nullopt means that the number has no regions at all; an empty list means that it has some, but
// none left to paint.
std::optional<std::vector<Bean::FillColorTask>> ColorManager::GetFillColorAreas(
    Filler::AFillColorFiller& filler, int number, TaskType taskType)
{
    const auto* ids = filler.GetRegionIdByNumber(number);
    if (!ids || ids->empty()) {
        Log::D(typeid(ColorManager), "FillForSingleColors ColorNumberClickEvent: regionIds is null");
        return std::nullopt;
    }
    std::vector<FillColorTask> tasks;
    tasks.reserve(ids->size());
    for (int id : *ids)
        if (auto task = GetFillColorTask(filler, id, taskType))
            tasks.push_back(std::move(*task));
    return tasks;
}

std::optional<Bean::FillColorTask> ColorManager::GetHintTask(int number)
{
    const auto* ids = ColorFiller ? ColorFiller->GetRegionIdByNumber(number) : nullptr;
    if (!ids)
        return std::nullopt;
    for (int id : *ids)
        if (auto task = GetFillColorTask(id, TaskType::Fill))
            return task;
    return std::nullopt;
}

std::optional<Bean::FillColorTask> ColorManager::GetFillColorArea(
    std::array<int, 2> eventPosition, int selectNumber, Color selectColor)
{
    const auto* ids = ColorFiller ? ColorFiller->GetRegionIdByNumber(selectNumber) : nullptr;
    if (!ids)
        return std::nullopt;
    const int tapped = ColorFiller->GetRegionId(eventPosition);
    engine::Debug::Log(BaseFramework::StringExtension::Format(
        "DebugFill: clickedRegionId = {0} selectNumber:{1} ", tapped, selectNumber));
    // The two lists grow together, one entry each per candidate, so an index found in one is valid
    // in the other; BlurPress relies on that.
    std::vector<int> regions;
    std::vector<Bean::FillColorArea> areas;
    for (int id : *ids) {
        const auto* area = ColorFiller->GetFillColorAreas(id);
        // A tapped region that already has the colour is skipped here, so the tap goes on to
        // BlurPress and can still paint an open neighbour.
        if (!area || area->Color == selectColor)
            continue;
        if (id == tapped)
            return FillColorTask(id, selectColor, *area);
        regions.push_back(id);
        areas.push_back(*area);
    }
    return BlurPress(eventPosition, 20, regions, areas, selectColor);
}

std::optional<Bean::FillColorTask> ColorManager::BlurPress(std::array<int, 2> eventPosition, int radius,
    const std::vector<int>& regions, const std::vector<Bean::FillColorArea>& notFindArea, Color selectColor)
{
    if (radius < 2 || !ColorFiller)
        return std::nullopt;
    // The last two distinct misses are remembered, because neighbouring probes often land in the
    // same regions and the search through the list can then be skipped. Starting at -1 also skips
    // that id.
    int last = -1, before = -1;
    // With a radius of 20, d runs 1, 3 and so on up to 19 with four corners each, 40 lookups at
    // most. For a tap at (100, 50) the first are (99, 49), (99, 51), (101, 49) and (101, 51), so a
    // hit closer to the tap wins.
    for (int d = 1; d < radius; d += 2)
        for (int fx : FACTOR)
            for (int fy : FACTOR) {
                const int id = ColorFiller->GetRegionId({ eventPosition[0] + fx * d, eventPosition[1] + fy * d });
                if (id == last || id == before)
                    continue;
                auto found = std::find(regions.begin(), regions.end(), id);
                if (found != regions.end()) {
                    Log::D(this, "DebugFill: BlurPress Find Region = {0}", id);
                    return FillColorTask(id, selectColor, notFindArea[found - regions.begin()]);
                }
                before = last;
                last = id;
            }
    return std::nullopt;
}

}

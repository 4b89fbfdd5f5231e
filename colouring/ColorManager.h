#pragma once
#include "colouring/ColorFillerMachine.h"
#include "colouring/FillColorTask.h"
#include "colouring/IPictureDownloader.h"
#include "foundation/Singleton.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Logic::ColorLib {

// Owns the open picture: runs its load with progress (download when files are missing, decode
// on the main thread, parse on a worker), builds paint tasks, turns a tap into the region to
// fill, and saves, restarts, deletes and releases progress. Main thread, except where noted.
//
// Every opening carries a generation: a result of an earlier opening, cancelled or released,
// finds the generation moved on and changes nothing.
class ColorManager : public BaseFramework::Singleton<ColorManager> {
public:
    using Action = std::function<void()>;
    using FinishAction = std::function<void(bool)>;
    using ProgressAction = std::function<void(float)>; // 0 .. 100
    using FillColorTask = Bean::FillColorTask;
    using TaskType = Abstract::TaskType;

    static constexpr std::array<int, 2> FACTOR { -1, 1 };

    // Replaces the content server's picture fetch (null puts it back).
    void SetPictureDownloader(std::shared_ptr<IPictureDownloader> downloader);

    void SetUpColorManager(const std::string& imageId, int wallpaper, int type, Action finishColorAction,
        FinishAction finishAction, ProgressAction progressAction);
    // Only the bean and sizes, for a finished picture shown straight in the finish panel.
    void SetImageId(const std::string& imageId, int wallpaper, int type);
    void CancelLoading();
    void OnSaveData(const Action& finishAction);
    void OnRestartColor();
    void OnRelease();
    void DeleteEditInfo(const ImageBean* bean) { DoDelete(bean); }
    void DoDelete(const ImageBean* bean);

    // Paint tasks. number is the plan index (palette number - 1). The list variant runs on the
    // highlight worker too, under the paint lock.
    std::optional<FillColorTask> GetFillColorTask(int regionId, TaskType taskType);
    std::optional<std::vector<FillColorTask>> GetFillColorAreas(int number, TaskType taskType);
    // The same on a given filler: the highlight worker keeps its own reference to the filler,
    // since the open one may be released on the main thread meanwhile.
    static std::optional<FillColorTask> GetFillColorTask(
        Filler::AFillColorFiller& filler, int regionId, TaskType taskType);
    static std::optional<std::vector<FillColorTask>> GetFillColorAreas(
        Filler::AFillColorFiller& filler, int number, TaskType taskType);
    std::optional<FillColorTask> GetHintTask(int number);
    // The hit test: the tapped region when it is an open region of the number, else the first
    // one met along the four diagonals of the tap.
    std::optional<FillColorTask> GetFillColorArea(
        std::array<int, 2> eventPosition, int selectNumber, engine::Color selectColor);
    std::optional<FillColorTask> BlurPress(std::array<int, 2> eventPosition, int radius,
        const std::vector<int>& regions, const std::vector<Bean::FillColorArea>& notFindArea,
        engine::Color selectColor);

    bool IsEdited() const { return ColorFiller && ColorFiller->IsEdited(); }
    bool IsFilled() const { return ColorFiller && ColorFiller->ImageFilled(); }
    bool Inited() const { return _inited; }
    // The open picture's bean (the filler's, which also records completion); null when none.
    const ImageBean* GetImageBean() const
    {
        return ColorFiller ? &ColorFiller->GetImageBean() : _ImageBean ? &*_ImageBean : nullptr;
    }
    const std::optional<ImageSize>& GetImageSize() const { return _imageSize; }
    std::shared_ptr<Filler::AFillColorFiller> ColorFiller;

private:
    friend class BaseFramework::Singleton<ColorManager>;
    ColorManager();

    using Generation = std::uint64_t;

    void DownloadImage(Generation generation);
    void LoadFile(Generation generation);
    void SetUp(Generation generation);
    void DoSetUp(Generation generation, std::shared_ptr<Filler::AFillColorFiller> filler, ProgressAction progress);
    // Any thread; delivered on the main thread, once, and only to the same opening.
    void HandleComplete(bool success, Generation generation);
    void Report(float progress) const;
    static void RemoveDamagedPictureFiles(const Filler::AFillColorFiller& filler);
    bool IsCurrent(Generation generation) const { return _generation.load() == generation; }

    std::optional<ImageBean> _ImageBean;
    std::optional<ImageSize> _imageSize;
    Action _finishColorAction;
    FinishAction _onCompleted;
    ProgressAction _onProgress;
    bool _inited = false;
    bool _cancelLoading = false;
    bool _downloading = false;
    std::atomic<Generation> _generation { 0 };
    std::shared_ptr<IPictureDownloader> _downloader;
};

}

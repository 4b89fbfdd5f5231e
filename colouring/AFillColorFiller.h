#pragma once
#include "colouring/NumberBean.h"
#include "colouring/PaintLock.h"
#include "colouring/PictureTexts.h"
#include "colouring/RegionPixels.h"
#include "colouring/RegionRecords.h"
#include "colouring/TaskType.h"
#include "picturefiles/ImageBean.h"
#include "picturefiles/ImageSize.h"
#include "engine/gfx/Texture2D.h"
#include "foundation/Const.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Logic::ColorLib::Filler {

// The hint grey of a highlighted number.
inline constexpr engine::Color kHintColor = Const::Value::HintColor;

// The open picture: region map, line art, colour layer, plan, labels, region boxes, per-number
// progress and the filled regions. Built per opening as a shared object, so queued steps and
// workers keep it alive and can see that it was released.
//
// Loading: Init on the main thread (decoding, then the saved colour layer is looked for), then
// SetUpFiller on one worker (texts, region scan, progress), whose colour-layer step runs queued
// on the main thread before the load is reported. After that every operation runs on the main
// thread, except the read-only lookups and painting of the highlight worker, which hold the
// paint lock.
class AFillColorFiller : public std::enable_shared_from_this<AFillColorFiller> {
public:
    using InitFinishAction = std::function<void(bool)>;
    using ProgressAction = std::function<void(float)>;
    using Action = std::function<void()>;

    AFillColorFiller(ImageBean imageBean, ImageSize imageSize, Action onFinishColorAction);
    virtual ~AFillColorFiller();
    AFillColorFiller(const AFillColorFiller&) = delete;
    AFillColorFiller& operator=(const AFillColorFiller&) = delete;

    // --- Loading ---
    // Main thread. Reports true once the saved colour layer has been looked for: at once when a
    // decode worker read it ahead, otherwise a frame later.
    virtual void Init(InitFinishAction initFinishAction);
    // Worker. Reports 80, 90 and 100; false (nothing more reported) when a text is malformed or
    // unreadable, or the filler was released meanwhile.
    bool SetUpFiller(const ProgressAction& progressAction);
    // Keeps the readable ids of "edit"; false only when the file cannot be read at all.
    bool LoadEditFile();
    bool LoadCenter();
    // Reads the plan and builds the numbers; once the region map is scanned, regions it lacks
    // are left out (they could never be tapped, so their number could never be finished).
    bool LoadPlan();
    bool LoadRegion();
    void PreFillAreas();
    // Queues the colour-layer step to the main thread: the saved layer when it has the line
    // art's size, otherwise a fresh layer with the saved regions painted in again.
    void LoadEditPixels();
    // Main thread. reset: a new transparent layer; always: a new layer texture holding it.
    void ResetEditPixel(bool reset);
    void ReLoadRegion();
    // The plan's readers: ids split at `split`, each once in first order; "RRGGBB" as a colour.
    static std::optional<std::vector<int>> DecodeHashSet(std::string_view sets, char split);
    static std::optional<engine::Color> HexToColor(std::string_view hex);

    // --- Lookups ---
    int GetRegionId(std::array<int, 2> xy) const; // -1 off the map, 0 outline
    const std::vector<int>* GetRegionIdByNumber(int number) const; // plan index; null when none
    Bean::FillColorArea* GetFillColorAreas(int regionId);
    engine::Color GetColor32(int regionId, Abstract::TaskType taskType) const;
    std::optional<Bean::RegionCenter> GetRegionCenter(int regionId) const;
    engine::Color32 GetColoredByIndex(int index, engine::Color32 defaultColor) const;
    bool ImageFilled() const;

    // --- Bookkeeping ---
    void DoFilled(int regionId);
    // Completion: once per load or restart, only when no number is left.
    void CheckFinished();
    bool IsEdited() const { return _IsEdited; }
    void SetIsEdited(bool edited); // false -> true reports StartColor
    // Writes "edit" and "edit.png" when edited, then runs the action, even when a write failed,
    // so leaving the screen never waits on a full disk. A failed save is reported (SaveStatus)
    // and tried again at the next fill; the fills stay in memory meanwhile. The two files stay
    // a pair: without a new list no layer is written, and a layer older than a new list is
    // removed, so the next opening paints the list's regions again.
    void OnSaveData(const Action& finishAction);
    // Each reports its own failure; true only when the file is in place.
    bool SaveEditFile();
    bool SaveEditBitmap();
    bool IsSavePending() const { return _savePending; } // a save failed and none worked since
    void OnRestartColor(const Action& finishAction);
    // Stops a running load and frees the model. Waits for the parse step in progress and for
    // any painter holding the paint lock, so no worker touches freed buffers.
    virtual void Release();
    bool IsReleased() const { return _released.load(); }
    // The load failed on a file of the download (plan, centres, region map, line art), not on
    // the player's own files: fetching the picture again can mend it.
    bool PictureFilesDamaged() const { return _pictureFilesDamaged.load(); }
    void DoRegionColor(int regionId, bool hasColor);
    void DoFilledNumber(int) { }

    // --- Painting ---
    // Guards the colour layer, the areas' colours and the fill machine's selection.
    PaintLock& GetPaintLock() { return _paintLock; }
    // The colour layer as a paint target; hold the paint lock while using it.
    PaintTarget GetPaintTarget();
    float GetEditBitmapScale() const { return _ImageSize.GetEditBitmapScale(); }

    // --- Accessors ---
    const ImageBean& GetImageBean() const { return _ImageBean; }
    const ImageSize& GetImageSize() const { return _ImageSize; }
    const std::shared_ptr<engine::Texture2D>& GetPdfTexture() const { return PdfTexture; }
    const std::shared_ptr<engine::Texture2D>& GetEditTexture() const { return EditTexture; }
    const std::vector<engine::Color32>& GetPdfPixels() const { return PdfPixels; }
    std::vector<engine::Color32>& GetEditPixels() { return EditPixels; }
    const std::vector<engine::Color32>& GetColoredPixels() const { return ColoredPixels; }
    const std::vector<std::int32_t>& GetCalculatePixels() const { return CalculatePixels; }
    const std::vector<Bean::PreColorBlock>& GetPreColorBlocks() const { return PreColorBlocks; }
    const std::unordered_map<int, Bean::NumberCenter>& GetRegionNumberCenters() const { return RegionNumberCenters; }
    // The very list the numbers strip shows; a restart makes a new one.
    const std::shared_ptr<Bean::NumberBeanList>& GetNotFillNumberBeans() const { return NotFillNumberBeans; }
    const FillColorAreaMap& GetFillColorAreaMap() const { return FillColorAreas; }
    const std::vector<int>& GetEditRegionIds() const { return EditRegionIds; }

protected:
    virtual bool DoLoadRegion() = 0;
    // After the region scan: the saved ids that name no tappable region of the picture are
    // dropped (one log line, never counted, never saved again), and the numbers are built
    // again without the regions the map lacks.
    void KeepReachableRegions();
    void BuildNumbers();
    // Main thread: the layer from the saved texture, or rebuilt from the saved regions.
    void ApplyEditPixels(bool hasSavedLayer);
    void RepaintEditRegions();
    void ReportInit(InitFinishAction action, bool success);
    // Held by a worker while it writes the model; Release waits for it.
    std::mutex& LoadLock() { return _loadLock; }
    void MarkPictureFilesDamaged() { _pictureFilesDamaged = true; }

    // The large buffers of an opening, made ahead on a decode worker while the line art
    // rasterises, so the main thread only wraps them instead of allocating and copying
    // 16 MB layers between frames. Each is taken once by the step that needs it; an empty one
    // means that step makes its own, as a restart does. What is left goes once the colour
    // layer is in place.
    struct PreparedLayers {
        std::vector<engine::Color32> pdfTexture; // the line-art texture's pixels
        bool savedRead = false; // the saved colour layer was looked for
        std::optional<engine::Image> saved; // it, decoded (rows bottom first)
        std::vector<engine::Color32> savedLayer; // its pixels again, for the colour layer
        std::vector<engine::Color32> blankLayer, blankTexture; // a transparent layer and its texture
    };
    // Worker. Reads the saved colour layer and makes the buffers the opening will need.
    PreparedLayers PrepareLayers() const;
    PreparedLayers _prepared;

    ImageBean _ImageBean;
    ImageSize _ImageSize;
    std::shared_ptr<engine::Texture2D> PdfTexture;
    std::vector<engine::Color32> PdfPixels;
    std::shared_ptr<engine::Texture2D> EditTexture;
    std::vector<engine::Color32> EditPixels;
    std::vector<engine::Color32> ColoredPixels; // empty: none
    std::vector<std::int32_t> CalculatePixels;
    std::vector<Bean::PreColorBlock> PreColorBlocks;
    std::unordered_map<int, Bean::NumberCenter> RegionNumberCenters;
    std::shared_ptr<Bean::NumberBeanList> NotFillNumberBeans = std::make_shared<Bean::NumberBeanList>();
    FillColorAreaMap FillColorAreas;
    std::unordered_map<int, engine::Color> RegionColor;
    std::vector<int> EditRegionIds;
    bool _IsEdited = false;
    Action _onFinishColorAction;
    std::vector<PlanEntry> _plan; // the plan as read, every region it names
    bool _regionsScanned = false; // FillColorAreas holds every region of the map
    std::vector<std::string> _droppedEditEntries; // unreadable pieces of "edit", for the log

private:
    bool _finishReported = false;
    bool _savePending = false;
    std::atomic<bool> _released { false };
    std::atomic<bool> _pictureFilesDamaged { false };
    std::mutex _loadLock; // held by the parse worker through each step; Release waits on it
    PaintLock _paintLock;
};

}

#pragma once
#include "colouring/AFillColorFiller.h"
#include "colouring/ColouringEvents.h"
#include "colouring/SerialWorker.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {
class RawImage;
}
namespace Logic::Scripts::Color {
class HintTips;
}
namespace Logic::ColorLib::UI::Pop {
class PopAniView;
}

namespace Logic::ColorLib::Machine {

// Paints the open picture's colour layer: highlights a chosen number's open regions in grey
// (on its own worker, jobs one at a time in event order), fills the region a tap finds, pops a
// small burst at the finger, tells the numbers strip and books the fill; counts idle time for
// the hint bubble.
//
// The colour layer, the areas' colours, the highlight list and the selection are guarded by
// the filler's paint lock; textures are touched on the main thread only.
class FillColorMachine : public engine::Component {
public:
    using Action = std::function<void()>;

    // The screen shows the picture: binds the views to the open filler's textures.
    void SetUpColorImage();
    void NumberClick(const Event::ColorNumberClickEvent& evt);
    void FillColorTask(const FillColorTaskEvent& evt);
    void FillColorTask(const Bean::FillColorTask& task, engine::Vector3 clickPosition);
    void DebugFill(const DebugHelper::FillColorEvent& evt);
    void CancelHintTask();
    void RemoveHintTask(int regionId);
    // Publishes the painted part of the colour layer to its texture: at once on the main
    // thread, queued from a worker.
    void UpdatePixels();
    void DoHint();
    void SetHintTipsClick(Action action) { _onHintClickAction = std::move(action); }
    void OnClickHintTips();
    // Leaving: stops colouring and turns the highlight back to white.
    void BeforeRelease();
    void OnRelease(const Action& finishAction);
    void OnDebugClick();
    static bool IsBlack(std::uint32_t color) { return (color & 0xFFFFFF) == 0; }
    void Init() { }
    // Waits until every highlight job posted so far has run.
    void WaitForHighlights() { _worker.Drain(); }

    // Off while the screen shows the finish page or leaves: taps and idle tips stop.
    void SetEnableColor(bool enable) { enableColor = enable; }
    bool GetEnableColor() const { return enableColor; }
    int GetSelectNumber() const { return SelectNumber; }
    engine::Color GetSelectColor() const { return _selectColor; }

    engine::Handle<engine::ui::RawImage> colorImageView;
    engine::Handle<engine::ui::RawImage> editImageView;
    engine::Handle<Scripts::Color::HintTips> hintTips;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Highlight(std::shared_ptr<Filler::AFillColorFiller> filler, Event::ColorNumberClickEvent evt);
    // These need the paint lock held, and so never upload: the upload takes the lock itself.
    void DoFillColor(Filler::AFillColorFiller& filler, const Bean::FillColorTask& task);
    void FillForSingleColor(
        Filler::AFillColorFiller& filler, const engine::Color& color, const Bean::FillColorArea& area, int region);
    void CancelHintTaskLocked(Filler::AFillColorFiller& filler);
    void Upload();

    std::shared_ptr<Filler::AFillColorFiller> _filler;
    std::shared_ptr<engine::Texture2D> m_Texture2D;
    float mEditbitmapScale = 2;
    engine::Color _selectColor = engine::Color::Clear();
    int SelectNumber = -1;
    std::vector<Bean::FillColorTask> _executedHintTask;
    size_t _maxLength = 0;
    engine::Handle<UI::Pop::PopAniView> _popAniView;
    bool enableColor = false;
    float _freezeTime = 0;
    Action _onHintClickAction;
    int _showCount = 0;
    int _nextTimeDuration = 10;
    Filler::LayerBox _dirty; // layer rows and columns painted since the last upload
    SerialWorker _worker; // last: its thread ends before the fields it uses
};

}

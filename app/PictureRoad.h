#pragma once
#include "colouring/ColouringEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Logic::ColorLib::Machine {
class FillColorMachine;
}
namespace engine::ui {
class RawImage;
}

namespace app {

// What a run of the picture road is asked to do.
struct RoadOptions {
    bool autoplay = false; // colour the picture by taps at its label positions (else: the player taps)
    std::filesystem::path out; // captures "start.png", "half.png", "end.png" and "road.json"
    int stopAfterFills = -1; // leave (saving) and end the run after this many fills of this run
    int killAfterFills = -1; // end the process abruptly after this many fills, as a crash would
    std::function<void(const std::filesystem::path&)> capture; // writes what the screen shows
};

// The colouring test scene the front end hosts until the home and colouring screens exist:
// the first picture of the catalogue's home list, opened through the colouring orchestrator
// (downloaded when its files are missing, progress restored), shown as its colour layer under
// its line art, coloured by taps, left and reopened half-way, saved after every fill.
class PictureRoad : public engine::Component {
public:
    void Configure(RoadOptions options) { _options = std::move(options); }
    // Start-up has finished: the road may query the catalogue.
    void SetReady() { _ready = true; }
    // "finished" or "stopped" once the road ended as asked; otherwise what went wrong, or empty.
    const std::string& GetResult() const { return _result; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Play();
    engine::Routine Open(bool& opened);
    void ShowPicture();
    void Leave();
    // One tap at the label of `regionId` (a pixel of the region when the label lies outside it).
    bool TapRegion(int regionId);
    // After a tap: saves the region list when the tap filled something.
    void AfterTap(int filledBefore);
    // Counts a fill into its number and drops a completed number from the open list, as the
    // numbers strip does while it is not part of this scene; the last one finishes the picture.
    void OnColorFill(const Logic::ColorLib::Event::ColorFillEvent& evt);
    void TapAtScreen(engine::Vector2 position);
    void SelectNextNumber();
    void Report(const std::string& result);
    int FilledCount() const;
    int RegionCount() const;

    RoadOptions _options;
    bool _ready = false;
    std::string _result;
    std::string _imageId;
    int _wallpaper = 0;
    int _type = 0;
    bool _downloaded = false;
    int _restoredAtOpen = -1;
    int _restoredAtReopen = -1;
    int _fillsThisRun = 0;
    bool _finished = false;
    bool _staleLayerRemoved = false;
    int _selected = -1; // plan index
    engine::Vector2 _pressAt {};
    engine::GameObject* _view = nullptr;
    engine::Handle<Logic::ColorLib::Machine::FillColorMachine> _machine;
    engine::Handle<engine::ui::RawImage> _layer;
    engine::Handle<engine::ui::RawImage> _lineArt;
};

}

#pragma once
#include "app/ColouringScene.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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
// (downloaded when its files are missing, progress restored), shown on the colouring page with
// its zoom and numbers strip, coloured by taps, left and reopened half-way, saved after every fill.
class PictureRoad : public engine::Component {
public:
    void Configure(RoadOptions options) { _options = std::move(options); }
    // Start-up has finished: the road may query the catalogue.
    void SetReady() { _ready = true; }
    // "finished" or "stopped" once the road ended as asked; otherwise what went wrong, or empty.
    const std::string& GetResult() const { return _result; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine Play();
    engine::Routine Open(bool& opened);
    // Taps the label of an open region of the selected number, as a finger would; false when the
    // selected number has no label left or the tap filled nothing.
    engine::Routine TapNextLabel(bool& filled);
    // Waits until the strip has handed the selection to a number with an open region (it does so
    // a frame after a number collapses); false when it does not within a few seconds.
    engine::Routine AwaitSelection(bool& selected);
    // The strip's numbers as "number=filled/total", the selected ones starred, for a report.
    std::string StripState() const;
    void Leave();
    // Saves the region list when fills happened since the last save, and counts them.
    void SaveFills();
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
    int _savedCount = 0;
    bool _finished = false;
    bool _staleLayerRemoved = false;
    std::unique_ptr<ColouringScene> _scene;
    engine::Handle<engine::GameObject> _sceneRoot;
};

}

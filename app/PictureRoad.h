#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class HomeManager;
namespace Logic::Scripts::Color {
class ColorPaintInit;
}
namespace Logic::Scripts::Home::Base {
class ImageItemBean;
}
namespace Logic::ColorLib {
class PinchZoom;
}
namespace Logic::ColorLib::Machine {
class FillColorMachine;
}

namespace app {

// What a run of the picture road is asked to do.
struct RoadOptions {
    std::filesystem::path out; // the captures and "road.json"
    int stopAfterFills = -1; // leave (saving) and end the run after this many fills of this run
    int killAfterFills = -1; // end the process abruptly after this many fills, as a crash would
    bool verbose = false; // a console line per fill too
    std::function<void(const std::filesystem::path&)> capture; // writes what the screen shows
};

// The game played headless as a player would, by scripted touches only: the start screen, the
// home's four tabs, a theme page and the honors overlay, then the first picture of the library
// tab coloured by taps at the selected number's labels (and on the strip), left half-way through
// its back button and reopened from its cell, finished, the finish panel's Continue, the rate
// dialog when due and the home showing the picture finished; then a locked picture unlocked
// through a rewarded video, coloured to half-way and left. A run on a data folder that holds an
// earlier road finds the first picture finished and the second where it was left.
//
// Every screen passed is captured; "road.json" says what happened. Each fill is saved at once.
class PictureRoad : public engine::Component {
public:
    // What one picture went through.
    struct Picture {
        std::string id;
        bool locked = false; // its record asks for a rewarded video
        bool unlocked = false; // unlocked for good when the road left it
        bool downloaded = false; // its files were fetched in this run
        int regions = 0; // by its plan
        int restoredAtOpen = -1; // regions filled when it first opened in this run
        int restoredAtReopen = -1; // after leaving and reopening
        int fills = 0; // regions filled in this run
        int filled = 0; // regions its saved region list names once the road left it
        bool finished = false; // every region of the plan saved as filled
        bool openedFinished = false; // it opened on its finish page
        bool shownFinished = false; // its home cell shows the finished mark afterwards
    };

    void Configure(RoadOptions options) { _options = std::move(options); }
    // "finished" or "stopped" once the road ended as asked; otherwise what went wrong, or empty.
    const std::string& GetResult() const { return _result; }

    // Real seconds any one step of the road may wait (a reply, a download, an animation).
    static constexpr double kStepPatience = 90;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine Play();
    // Tabs 1 to 3 with the theme page and the honors overlay, then back to tab 0.
    engine::Routine Tour();
    engine::Routine ThemePage();
    engine::Routine HonorsOverlay();
    engine::Routine FirstPicture();
    engine::Routine SecondPicture();
    // Closes the claim pop-up when it came (after the home wakes, after a return).
    engine::Routine DismissClaim();

    // Waits, a frame at a time, until `done` holds; false (and the road failed, naming `what`)
    // when `seconds` of real time pass first. A `done` that captures more than `this` or
    // references is passed as a named local: GCC 12 destroys a closure made inside a co_await
    // expression twice, and a handle in it then drops its target's count twice.
    engine::Routine Await(std::string what, std::function<bool()> done, bool& met, double seconds = kStepPatience);
    // Waits until nothing under `root` shows a loading mark (thumbnails and lists arrived), then
    // lets the slides settle; a warning, not a failure, when it does not within the patience.
    engine::Routine Settle(engine::GameObject* root);
    // A finger down at the middle of `object`, a frame, up, and a frame with no finger.
    engine::Routine Tap(engine::GameObject* object);
    engine::Routine TapAt(engine::Vector2 point);
    void Capture(const std::string& name);
    // One console line per step of the road.
    void Step(const std::string& text);
    void Fail(const std::string& why);
    bool Failed() const { return !_result.empty() && _result != "finished" && _result != "stopped"; }

    // The record of tab 0's first picture, or of its first locked one (by the record's own flag).
    std::shared_ptr<Logic::Scripts::Home::Base::ImageItemBean> LibraryRecord(bool locked);
    // The cell of tab 0's picture list that shows `id` on the screen; null when it is not in
    // view, after scrolling the list towards it.
    engine::GameObject* LibraryCell(const std::string& id);

    // Taps the cell, passes a rewarded video when the picture is locked, and waits for the
    // colouring screen to show the picture (its page, or its finish page when it is complete).
    engine::Routine Open(Picture& picture, bool& opened);
    // Colours by taps until `until` regions are filled (or the run's fill limit); a strip tap
    // first changes the selection to another open number.
    engine::Routine Colour(Picture& picture, int until);
    engine::Routine TapStrip(bool& changed);
    engine::Routine TapNextLabel(bool& filled);
    // Waits until the strip has handed the selection to a number with an open region (it does
    // so a frame after a number collapses).
    engine::Routine AwaitSelection(bool& selected);
    // Waits until the finish panel shows the coloured picture (a warning when it does not).
    engine::Routine AwaitFinishPicture();
    // Back (or Continue on the finish page), through the interstitial, until the home is back;
    // then the rate dialog, captured and closed when it comes, and the claim pop-up.
    engine::Routine Leave(bool throughContinue);
    void NoteCell(Picture& picture);

    Logic::Scripts::Color::ColorPaintInit* Screen() const;
    int FilledCount() const;
    int RegionCount() const;
    bool FillLimitReached() const;
    // Saves the region list when fills happened since the last save, and counts them.
    void SaveFills();
    void Report(const std::string& result);

    RoadOptions _options;
    std::string _result;
    std::vector<std::string> _captures;
    engine::Handle<HomeManager> _home;
    Picture _first;
    Picture _second;
    Picture* _current = nullptr; // the open one
    engine::Handle<Logic::ColorLib::Machine::FillColorMachine> _machine;
    engine::Handle<Logic::ColorLib::PinchZoom> _pinch;
    int _fillsThisRun = 0;
    int _savedCount = 0;
    bool _staleLayerRemoved = false;
    bool _rateUsShown = false;
};

}

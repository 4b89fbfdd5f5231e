/*
 * Plays the game by itself, as one long coroutine that taps real screen positions: the start
 * screen, a tour of the home tabs, one picture coloured to the end and a locked one coloured half
 * way. Failure is not thrown: Fail writes the report, and the stages check Failed() or their `met`
 * flag after a wait and return. Objects can go away during a wait, so those needed across one are
 * kept in handles and tested again. SaveFills counts and saves new fills for the picture that Open
 * made current, until Leave clears it. Report writes road.json and asks the application to quit.
 */
#include "app/PictureRoad.h"

#include "ads/placements/GameAdID.h"
#include "ads/placements/GameAdManager.h"
#include "ads/placements/LoadAD.h"
#include "colouring/ColorManager.h"
#include "colouring/ColorPaintInit.h"
#include "colouring/ColorPaintTemplate.h"
#include "colouring/FillColorMachine.h"
#include "colouring/FinishColorPanel.h"
#include "colouring/NumberBean.h"
#include "colouring/NumberItemView.h"
#include "colouring/PictureTexts.h"
#include "colouring/PinchZoom.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIo.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/MoveView.h"
#include "foundation/TabLayout.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "screens/BaseContent.h"
#include "screens/BaseRowItemView.h"
#include "screens/CategoryItemView.h"
#include "screens/DiscoveryItemView.h"
#include "screens/HomeManager.h"
#include "screens/HomeScene.h"
#include "screens/HonorClaim.h"
#include "screens/ImageListPanel.h"
#include "screens/MainImageListView.h"
#include "screens/RateUs.h"
#include "screens/Splash.h"
#include "screens/ThemeDetailsContent.h"
#include "services/ImageItemBean.h"
#include "services/ImageRewardManager.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace app {

namespace {

using Logic::ColorLib::ColorManager;
using Logic::Scripts::Color::ColorPaintInit;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::UI::Classify::Panel::ImageListPanel;
using RewardManager = Logic::Scripts::Manger::ImageRewardManager;

// Null counts as not shown, in all three overloads, so the result of a lookup can be passed
// straight in.
bool Shown(const engine::GameObject* object) { return object && object->IsActiveInHierarchy(); }
bool Shown(const engine::Handle<engine::GameObject>& object) { return Shown(object.Get()); }
template <typename T> bool Shown(const engine::Handle<T>& part)
{
    return part && part->GetGameObject()->IsActiveInHierarchy();
}

// The first active object named `name` at or under `root`, depth first.
engine::GameObject* FindShown(engine::GameObject* root, std::string_view name)
{
    // An inactive object ends its branch, since nothing below it can be active in the hierarchy.
    if (!Shown(root))
        return nullptr;
    if (root->GetName() == name)
        return root;
    for (const auto& child : root->GetChildren())
        if (auto* found = FindShown(child.get(), name))
            return found;
    return nullptr;
}

// Averages two opposite corners: (100, 200) and (300, 260) give (200, 230).
engine::Vector2 Middle(const engine::GameObject& object)
{
    const auto corners = object.GetRectTransform()->GetWorldCorners();
    return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
}

// Whether the middle of `object` lies on the screen, higher than `bottom` pixels.
bool OnScreen(const engine::GameObject& object, float bottom)
{
    // Only the middle is tested because that is where Tap puts the finger. An object cut off at
    // the edge still counts while its middle is visible.
    const auto middle = Middle(object);
    return middle.x > 0 && middle.x < static_cast<float>(engine::Screen::GetWidth()) && middle.y > bottom
        && middle.y < static_cast<float>(engine::Screen::GetHeight());
}

// Where the home's tab bar ends, in screen pixels from the bottom.
float TabBarTop() { return HomeScene::kTabBarHeight * static_cast<float>(engine::Screen::GetWidth()) / 1080.0f; }

// Null while the home has no first tab or that tab has no list panel, so callers can poll it from
// the first frame on.
ImageListPanel* Library(HomeManager& home)
{
    if (home.contents.empty() || !home.contents[0])
        return nullptr;
    auto* panel = home.contents[0]->GetGameObject()->Find("ImagePanel/ImageListPanel");
    return panel ? panel->GetComponent<ImageListPanel>() : nullptr;
}

// A bean of another kind, or a picture without an id, gives the empty string.
std::string IdOf(const std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>& bean)
{
    auto picture = std::dynamic_pointer_cast<ImageItemBean>(bean);
    return picture ? picture->id.value_or("") : "";
}

// The region file stands for the picture's files. The error_code form keeps a failing file system
// call from throwing, and the answer is then false.
bool HasFiles(const std::string& id)
{
    const auto region = Logic::ColorLib::ColorFileLocalStorage::Instance().GetRegionFilePath(id);
    std::error_code ignored;
    return !region.empty() && std::filesystem::exists(region, ignored);
}

// How many regions the picture's plan has, and how many of them its saved region list names,
// as the files on the device hold them: what a later opening restores.
std::pair<int, int> SavedProgress(const std::string& id)
{
    auto& storage = Logic::ColorLib::ColorFileLocalStorage::Instance();
    // Sets, so that an id listed twice counts once. With plan regions 1, 2, 3 and a saved list of
    // 2, 2, 9 the answer is 3 and 1: region 9 is not in the plan. A plan that is missing or cannot
    // be parsed gives 0 and 0.
    std::unordered_set<int> regions;
    if (auto plan = engine::ReadFileText(storage.GetPlanFilePath(id)))
        if (auto entries = Logic::ColorLib::Filler::ParsePlanText(*plan))
            for (const auto& entry : *entries)
                regions.insert(entry.Areas.begin(), entry.Areas.end());
    std::unordered_set<int> saved;
    if (auto edit = engine::ReadFileText(storage.GetEditFilePath(id)))
        for (int region : Logic::ColorLib::Filler::ParseEditText(*edit).ids)
            if (regions.contains(region))
                saved.insert(region);
    return { static_cast<int>(regions.size()), static_cast<int>(saved.size()) };
}

}

// The road starts on the start screen and must outlive the change to the home scene.
void PictureRoad::Awake() { DontDestroyOnLoad(this); }

void PictureRoad::Start() { engine::StartRoutine(this, Play()); }

void PictureRoad::Step(const std::string& text) { std::cout << "road: " << text << std::endl; }

// The first failure stands. Later ones, from stages that are still unwinding, return here and do
// not overwrite the report.
void PictureRoad::Fail(const std::string& why)
{
    if (Failed())
        return;
    std::cerr << "road: failed: " << why << std::endl;
    Report(why);
}

void PictureRoad::Capture(const std::string& name)
{
    if (!_options.capture)
        return;
    _options.capture(_options.out / name);
    // Listed when the capture is asked for, not when the file is there. Without a capture function
    // nothing is listed.
    _captures.push_back(name);
}

// Waits in real time, whatever the game's clock does. The text and the condition are taken by
// value, so the coroutine owns them across frames; `met` is a reference and must live in the
// awaiting caller. A condition that already holds costs no frame. When time runs out the road
// fails, so callers only need to return when `met` is false.
engine::Routine PictureRoad::Await(std::string what, std::function<bool()> done, bool& met, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    met = done();
    while (!met && !Failed() && std::chrono::steady_clock::now() < until) {
        co_await engine::NextFrame {};
        met = done();
    }
    if (!met)
        Fail("waited " + std::to_string(static_cast<int>(seconds)) + " s for " + what);
}

engine::Routine PictureRoad::Settle(engine::GameObject* root)
{
    // The object may be destroyed while this waits; the handle then turns empty and ends the loop.
    engine::Handle<engine::GameObject> handle(root);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepPatience / 3);
    while (handle && FindShown(handle.Get(), "Loading") && std::chrono::steady_clock::now() < until)
        co_await engine::NextFrame {};
    // A loading mark that stays is only a warning, so that a slow thumbnail does not end the whole
    // run.
    if (handle && FindShown(handle.Get(), "Loading"))
        std::cerr << "road: warning: " << handle->GetName() << " still shows a loading mark" << std::endl;
    // Slides and fades of the screens take up to half a second.
    co_await engine::WaitForSeconds { 0.8f };
}

engine::Routine PictureRoad::TapAt(engine::Vector2 point)
{
    // Lives in the coroutine across the waits, so the finger put down here is the one lifted a
    // frame later.
    engine::ScriptedTouches touches(engine::Engine::Current());
    touches.Down(point);
    co_await engine::NextFrame {};
    touches.Up();
    co_await engine::NextFrame {};
    // A frame with no finger down between taps, as between two real ones: the picture only
    // forgets where the last touch started when it sees none.
    co_await engine::NextFrame {};
}

// A null or hidden object fails the road here, so the result of FindShown needs no check at the
// call. The position is read before the first wait, and the object is not touched afterwards.
engine::Routine PictureRoad::Tap(engine::GameObject* object)
{
    if (!Shown(object)) {
        Fail("nothing to tap");
        co_return;
    }
    co_await TapAt(Middle(*object));
}

engine::Routine PictureRoad::Play()
{
    Step("start screen");
    co_await engine::NextFrame {};
    co_await engine::NextFrame {};
    // The start screen may already be over after two frames; then there is simply no picture of
    // it.
    if (engine::Engine::Current().FindObjectOfType<Logic::Scripts::Splash>())
        Capture("start-screen.png");
    bool met = false;
    co_await Await(
        "the home scene",
        [] {
            auto* home = engine::Engine::Current().FindObjectOfType<HomeManager>();
            return home && home->IsActiveAndEnabled();
        },
        met);
    // Await has already reported the failure, so returning is enough. The same holds for the other
    // checks of `met`.
    if (!met)
        co_return;
    _home = engine::Handle<HomeManager>(engine::Engine::Current().FindObjectOfType<HomeManager>());
    Step("home");
    co_await Await(
        "the library's pictures",
        [this] {
            auto* panel = _home ? Library(*_home) : nullptr;
            return panel && panel->LoadedCount() > 0 && panel->mainImageListView && panel->mainImageListView->loopList
                && panel->mainImageListView->loopList->GetShownItemCount() > 0;
        },
        met);
    if (!met)
        co_return;
    // Closed before the capture and the tour, since the pop-up would otherwise cover what they
    // show and tap.
    co_await DismissClaim();
    co_await Settle(_home->contents[0]->GetGameObject());
    // Settle waits for at least 0.8 seconds, and the handle may have turned empty meanwhile.
    if (!_home)
        co_return Fail("the home went away");
    Capture("home-0.png");

    co_await Tour();
    if (Failed())
        co_return;
    co_await FirstPicture();
    // A stop at the fill limit is no failure, but its report has been written already, so the
    // later stages and the final report are left out.
    if (Failed() || _result == "stopped")
        co_return;
    co_await SecondPicture();
    if (Failed() || _result == "stopped")
        co_return;
    Report("finished");
}

engine::Routine PictureRoad::DismissClaim()
{
    // The claim pop-up comes by itself after the home wakes and after each return.
    co_await engine::WaitForSeconds { HomeManager::kClaimDelaySeconds + 0.2f };
    // The pop-up is optional: when it has not come after the delay, the road goes on without a
    // word.
    if (!_home || !Shown(_home->honorClaim))
        co_return;
    Step("honor claim pop-up: closed");
    co_await Tap(FindShown(_home->honorClaim->GetGameObject(), "Close"));
    bool met = false;
    co_await Await(
        "the claim pop-up to close", [this] { return !_home || !Shown(_home->honorClaim); }, met);
}

engine::Routine PictureRoad::Tour()
{
    bool met = false;
    // Starts at 1 because Play has already captured tab 0, the library.
    for (int tab = 1; tab < 4 && !Failed(); ++tab) {
        Step("home tab " + std::to_string(tab));
        // The buttons and the pages are separate lists, and both must reach this index before
        // either is used.
        if (!_home || static_cast<int>(_home->tabLayout->tabItems.size()) <= tab
            || static_cast<int>(_home->contents.size()) <= tab)
            co_return Fail("the home has no tab " + std::to_string(tab));
        co_await Tap(_home->tabLayout->tabItems[tab]->GetGameObject());
        co_await Await(
            "tab " + std::to_string(tab) + " to show", [this, tab] { return _home && Shown(_home->contents[tab]); },
            met);
        if (!met)
            co_return;
        co_await Settle(_home->contents[tab]->GetGameObject());
        if (!_home)
            co_return Fail("the home went away");
        Capture("home-" + std::to_string(tab) + ".png");
        // These side trips end with their overlay closed, so the next tap reaches the tab bar
        // again.
        if (tab == 1)
            co_await ThemePage();
        if (tab == 3)
            co_await HonorsOverlay();
    }
    if (Failed())
        co_return;
    // Back to the library, where the picture stages look for their cells.
    co_await Tap(_home->tabLayout->tabItems[0]->GetGameObject());
    co_await Await(
        "the library tab to show", [this] { return _home && Shown(_home->contents[0]); }, met);
    if (met)
        co_await Settle(_home->contents[0]->GetGameObject());
}

engine::Routine PictureRoad::ThemePage()
{
    engine::GameObject* cell = nullptr;
    // Takes the first theme that is active, has its data and has its middle on the screen, since a
    // list may hold cells that are empty or scrolled away.
    for (auto* view : _home->contents[1]
                          ->GetGameObject()
                          ->GetComponentsInChildren<Logic::Scripts::V2::Discovery::DiscoveryItemView>())
        if (Shown(view->GetGameObject()) && view->ItemBean && OnScreen(*view->GetGameObject(), 0)) {
            cell = view->GetGameObject();
            break;
        }
    if (!cell)
        co_return Fail("the discovery tab shows no theme");
    Step("theme page");
    co_await Tap(cell);
    bool met = false;
    // Active is not enough: until the page has come to rest, its Back button is still moving and a
    // tap could miss it.
    co_await Await(
        "the theme page to slide in",
        [this] {
            return _home && Shown(_home->themeDetails) && _home->themeDetails->moveView
                && _home->themeDetails->moveView->moveStatus == EMoveStatus::In;
        },
        met);
    if (!met)
        co_return;
    co_await Settle(_home->themeDetails->GetGameObject());
    if (!_home)
        co_return Fail("the home went away");
    Capture("theme.png");
    co_await Tap(FindShown(_home->themeDetails->GetGameObject(), "Back"));
    // Either sign will do, a hidden page or one that has moved out, as the page may be switched
    // off before the status is read.
    co_await Await(
        "the theme page to close",
        [this] {
            return !_home || !Shown(_home->themeDetails)
                || _home->themeDetails->moveView->moveStatus == EMoveStatus::Out;
        },
        met);
}

engine::Routine PictureRoad::HonorsOverlay()
{
    Step("honors overlay");
    co_await Tap(FindShown(_home->contents[3]->GetGameObject(), "AchieveButton"));
    bool met = false;
    co_await Await(
        "the honors overlay to slide in",
        [this] {
            return _home && Shown(_home->honorContentMoveView)
                && _home->honorContentMoveView->moveStatus == EMoveStatus::In;
        },
        met);
    if (!met)
        co_return;
    co_await Settle(_home->honorContentMoveView->GetGameObject());
    if (!_home)
        co_return Fail("the home went away");
    Capture("honors.png");
    co_await Tap(FindShown(_home->honorContentMoveView->GetGameObject(), "Close"));
    // Waits for the home's content to be active again as well as for the overlay to be out,
    // because Tour's next tap goes to a tab button there.
    co_await Await(
        "the honors overlay to close",
        [this] {
            return _home && _home->honorContentMoveView->moveStatus == EMoveStatus::Out
                && Shown(_home->homeContentTransform->GetGameObject());
        },
        met);
}

// Returns the first picture with an id; with `locked` set, the first whose reward is not "0", a
// missing reward counting as locked. For rewards "0", none, "1" that is the first record without
// the flag and the second with it.
std::shared_ptr<ImageItemBean> PictureRoad::LibraryRecord(bool locked)
{
    auto* panel = _home ? Library(*_home) : nullptr;
    auto* grid = panel ? panel->mainImageListView.Get() : nullptr;
    if (!grid || !grid->ListItemDataBeans)
        return nullptr;
    for (const auto& bean : *grid->ListItemDataBeans) {
        auto picture = std::dynamic_pointer_cast<ImageItemBean>(bean);
        // The record's own flag, not the unlocked list: a later run finds the same picture.
        if (picture && picture->id && (!locked || picture->reward.value_or("1") != "0"))
            return picture;
    }
    return nullptr;
}

// Answers only with a cell that can be tapped now. Otherwise it scrolls the list towards the
// picture and returns null, so it is meant to be polled frame by frame, as Open does.
engine::GameObject* PictureRoad::LibraryCell(const std::string& id)
{
    auto* panel = _home ? Library(*_home) : nullptr;
    auto* grid = panel ? panel->mainImageListView.Get() : nullptr;
    if (!grid || !grid->loopList)
        return nullptr;
    auto& list = *grid->loopList;
    int columns = 1;
    for (int i = 0; i < list.GetShownItemCount(); ++i) {
        auto* item = list.GetShownItemByIndex(i);
        auto* row = item ? item->GetComponent<Logic::Scripts::ListView::BaseRowItemView>() : nullptr;
        if (!row)
            continue;
        // The list moves by rows while the records are a flat list, so the number of columns is
        // learned from the rows in view. Starting at 1 keeps the division below from dividing by
        // zero.
        columns = std::max(columns, static_cast<int>(row->mItemList.size()));
        // A cell whose middle lies under the tab bar is passed over, since the tap would land on
        // the bar.
        for (const auto& cell : row->mItemList)
            if (cell && Shown(cell->GetGameObject()) && IdOf(cell->ItemBean) == id
                && OnScreen(*cell->GetGameObject(), TabBarTop()))
                return cell->GetGameObject();
    }
    // Not in view: the list is scrolled to its row, and the caller looks again a frame later.
    if (grid->ListItemDataBeans)
        for (size_t i = 0; i < grid->ListItemDataBeans->size(); ++i)
            if (IdOf((*grid->ListItemDataBeans)[i]) == id) {
                // With two columns the record at index 7 stands in row 3.
                list.MovePanelToItemIndex(static_cast<int>(i) / columns);
                break;
            }
    return nullptr;
}

ColorPaintInit* PictureRoad::Screen() const
{
    auto* screen = _home ? _home->GetColorPaint() : nullptr;
    return screen ? screen->GetComponent<ColorPaintInit>() : nullptr;
}

// Zero while no picture is loaded, which is also the case on a finish page opened without loading.
int PictureRoad::FilledCount() const
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    return filler ? static_cast<int>(filler->GetEditRegionIds().size()) : 0;
}

// A number can cover many regions, so the areas of the blocks are added up and not the blocks.
int PictureRoad::RegionCount() const
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    int count = 0;
    if (filler)
        for (const auto& block : filler->GetPreColorBlocks())
            count += static_cast<int>(block.Areas.size());
    return count;
}

// Counts the fills of this run over both pictures, without regions restored from disk. A limit of
// zero or less means none.
bool PictureRoad::FillLimitReached() const
{
    return _options.stopAfterFills > 0 && _fillsThisRun >= _options.stopAfterFills;
}

// Opens a picture from its library cell and waits until it can be coloured or shows its finish
// page. It also notes what the device held and makes the picture current for SaveFills. `opened`
// turns true only at the very end, so a caller that finds it false can return: the failure has
// been reported.
engine::Routine PictureRoad::Open(Picture& picture, bool& opened)
{
    opened = false;
    engine::GameObject* cell = nullptr;
    bool met = false;
    co_await Await(
        "the cell of picture " + picture.id, [&] { return (cell = LibraryCell(picture.id)) != nullptr; }, met);
    if (!met)
        co_return;
    // Read before the tap, so that files found afterwards can be told apart as downloaded by this
    // opening.
    const bool present = HasFiles(picture.id);
    // The record's flag does not change when a picture is unlocked, so the reward list decides
    // whether the video is still due.
    const bool locked = picture.locked && !RewardManager::Instance().IsReward(picture.id, RewardManager::Type::Images);
    Step("picture " + picture.id + ": tap its cell" + (locked ? " (locked: rewarded video)" : ""));
    co_await Tap(cell);
    // A locked picture plays the rewarded video first; without one ready the wait dialog comes,
    // whose button plays it once it has loaded.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepPatience);
    // For 15 seconds the dialog's button is pressed only when a video is ready; after that it is
    // pressed anyway.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Ends when the colouring screen exists, the home is gone or the time is up. The dialog is
    // looked up again on each frame because it may come late or go away.
    while (_home && !_home->GetColorPaint() && std::chrono::steady_clock::now() < until) {
        auto* wait = _home->GetLoadingAD();
        const bool ready = GameAdManager::IsCanShowAD(GameAdID::RewardGame);
        if (wait && wait->button && Shown(wait->button->GetGameObject())
            && (ready || std::chrono::steady_clock::now() > giveUp)) {
            Step(ready ? "wait dialog: Watch" : "wait dialog: no video came, Continue");
            co_await Tap(wait->button->GetGameObject());
        }
        co_await engine::NextFrame {};
    }
    if (!_home || !_home->GetColorPaint())
        co_return Fail("the colouring screen of picture " + picture.id + " did not come");
    engine::Handle<engine::GameObject> screen(_home->GetColorPaint());
    co_await Await(
        "picture " + picture.id + " to open",
        [&] {
            // A screen that vanished ends the wait at once instead of using up its time. The check
            // after the wait reports it.
            if (!screen)
                return true;
            auto* paint = screen->GetComponent<ColorPaintInit>();
            const bool page = Shown(screen->Find("ColorView"));
            const bool finish
                = paint && paint->GetFileColorPanel() && Shown(paint->GetFileColorPanel()->GetGameObject());
            return finish || (page && !FindShown(screen.Get(), "Loading"));
        },
        met);
    if (!met)
        co_return;
    if (!screen)
        co_return Fail("picture " + picture.id + " did not open");
    // Kept once true, as the second opening finds the files present and would otherwise clear it.
    picture.downloaded = picture.downloaded || (!present && HasFiles(picture.id));
    picture.unlocked = !picture.locked || RewardManager::Instance().IsReward(picture.id, RewardManager::Type::Images);
    const auto [regions, saved] = SavedProgress(picture.id);
    // A finished picture opens on its finish page without loading: its files tell.
    const bool loaded = ColorManager::Instance()->ColorFiller != nullptr;
    picture.regions = loaded ? RegionCount() : regions;
    // A negative value means not noted yet. The first opening fills restoredAtOpen, the second
    // restoredAtReopen, and further ones change neither.
    if (picture.restoredAtOpen < 0)
        picture.restoredAtOpen = loaded ? FilledCount() : saved;
    else if (picture.restoredAtReopen < 0)
        picture.restoredAtReopen = loaded ? FilledCount() : saved;
    // Both handles stay empty when the screen has no colour view, and the tapping steps test them
    // before use.
    _machine = engine::Handle<Logic::ColorLib::Machine::FillColorMachine>(screen->Find("ColorView")
            ? screen->Find("ColorView")->GetComponent<Logic::ColorLib::Machine::FillColorMachine>()
            : nullptr);
    _pinch = engine::Handle<Logic::ColorLib::PinchZoom>(screen->Find("ColorView/RawImage")
            ? screen->Find("ColorView/RawImage")->GetComponent<Logic::ColorLib::PinchZoom>()
            : nullptr);
    _current = &picture;
    // The restored regions are the base line and not fills of this run: opened with 10 and now at
    // 11 means one fill. No wait stands between these lines, so LateUpdate cannot meet the new
    // picture with the old count.
    _savedCount = FilledCount();
    // Leaving the screen writes a new colour layer, so each opening has one to remove again.
    _staleLayerRemoved = false;
    // The page fades in and its bars slide in; the strip selects its first number meanwhile.
    if (auto* paint = screen->GetComponent<ColorPaintInit>(); paint && Shown(screen->Find("ColorView"))) {
        co_await Await(
            "the colouring page's bars to slide in",
            [this] {
                auto* paint = Screen();
                // A bar the page does not have counts as in, and a screen that has gone ends the
                // wait.
                return !paint
                    || ((!paint->topPanel || paint->topPanel->moveStatus == EMoveStatus::In)
                        && (!paint->numberView || paint->numberView->moveStatus == EMoveStatus::In));
            },
            met);
        if (!met)
            co_return;
    }
    co_await engine::WaitForSeconds { 0.6f };
    // The first number's highlight is drawn on a worker; waiting for it keeps it from being
    // missing in the first capture.
    if (_machine)
        _machine->WaitForHighlights();
    co_await engine::NextFrame {};
    Step("picture " + picture.id + ": open, " + std::to_string(loaded ? FilledCount() : saved) + " of "
        + std::to_string(picture.regions) + " regions filled" + (picture.downloaded ? ", downloaded" : ""));
    opened = true;
}

engine::Routine PictureRoad::AwaitFinishPicture()
{
    // The panel reads the coloured picture from its file on a worker, in real time.
    auto shown = [this] {
        auto* paint = Screen();
        auto* panel = paint ? paint->GetFileColorPanel() : nullptr;
        // Without a panel there is nothing to wait for, so that counts as shown.
        return !panel || (Shown(panel->coloredImage) && panel->coloredImage->GetTexture());
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepPatience / 3);
    while (!shown() && std::chrono::steady_clock::now() < until)
        co_await engine::NextFrame {};
    // Only a warning, since the picture's progress is judged from its files and not from this
    // panel.
    if (!shown())
        std::cerr << "road: warning: the finish panel shows no picture" << std::endl;
}

// Waits for a number that is selected and still has an open region to tap. After a number's last
// region the strip needs some frames to move on to the next, so neither can be taken for granted
// between two fills.
engine::Routine PictureRoad::AwaitSelection(bool& selected)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepPatience);
    int number = -1;
    while (_machine && _pinch && std::chrono::steady_clock::now() < until) {
        number = _machine->GetSelectNumber();
        if (number > 0 && Logic::Scripts::Color::LabelScreenPoint(*_pinch, number))
            break;
        co_await engine::NextFrame {};
    }
    // The selected number's highlight is drawn on the machine's worker; taps wait for it.
    if (_machine)
        _machine->WaitForHighlights();
    // Everything is tested again, because the loop also ends when time runs out or the screen goes
    // away.
    selected = _machine && _pinch && number > 0 && Logic::Scripts::Color::LabelScreenPoint(*_pinch, number).has_value();
}

engine::Routine PictureRoad::TapNextLabel(bool& filled)
{
    filled = false;
    if (!_machine || !_pinch)
        co_return;
    const auto label = Logic::Scripts::Color::LabelScreenPoint(*_pinch, _machine->GetSelectNumber());
    if (!label)
        co_return;
    const int before = FilledCount();
    co_await TapAt(*label);
    // Saved right after the tap, without waiting for the next LateUpdate, so the fill is counted
    // before Colour looks at its limits.
    SaveFills();
    // Judged by the number of filled regions, so a tap that hit nothing, or a region already
    // filled, answers false.
    filled = FilledCount() > before;
    if (filled && _options.verbose)
        Step("fill " + std::to_string(FilledCount()) + " (number "
            + std::to_string(_machine ? _machine->GetSelectNumber() : 0) + ")");
}

// Taps another open number on the strip and waits until the machine has taken it. `changed` stays
// false when no cell qualifies.
engine::Routine PictureRoad::TapStrip(bool& changed)
{
    changed = false;
    auto* paint = Screen();
    if (!paint || !_machine)
        co_return;
    const int selected = _machine->GetSelectNumber();
    // Holds the full height of the screen, and only a quarter of it is used below: at 960 pixels
    // the middle of a cell must not lie above 240, which leaves out number cells elsewhere on the
    // page.
    const float strip = static_cast<float>(engine::Screen::GetHeight());
    for (auto* cell : paint->GetGameObject()->GetComponentsInChildren<Logic::ColorLib::View::NumberItemView>()) {
        const auto& bean = cell->GetNumberBean();
        if (!bean || bean->Filled() || bean->Number == selected || !Shown(cell->GetGameObject())
            || !OnScreen(*cell->GetGameObject(), 0) || Middle(*cell->GetGameObject()).y > strip / 4)
            continue;
        // Copied before the tap, since a recycled cell may show another number a frame later.
        const int number = bean->Number;
        co_await Tap(cell->GetGameObject());
        // The strip announces the choice a frame later and the machine takes it on its worker.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_machine && std::chrono::steady_clock::now() < until) {
            _machine->WaitForHighlights();
            co_await engine::NextFrame {};
            if (!_machine || _machine->GetSelectNumber() == number)
                break;
        }
        changed = _machine && _machine->GetSelectNumber() == number;
        Step("strip: tapped number " + std::to_string(number) + (changed ? ", selected" : ", NOT selected"));
        co_return;
    }
}

// Fills regions one tap at a time until the picture has `until` of them, counting those it had
// when opened, or until the run's fill limit is reached. It first changes the number by hand, to
// show that the strip obeys a tap. The caller must tell a reached goal from a reached limit.
engine::Routine PictureRoad::Colour(Picture& picture, int until)
{
    bool changed = false;
    co_await TapStrip(changed);
    if (!changed)
        co_return Fail("a tap on the numbers strip did not change the selected number");
    Step(
        "picture " + picture.id + ": colouring to " + std::to_string(until) + " of " + std::to_string(picture.regions));
    // Both counts move inside TapNextLabel, and a tap that fills nothing ends the road, so the
    // loop cannot go round without progress.
    while (FilledCount() < until && !FillLimitReached() && !Failed()) {
        bool selected = false;
        co_await AwaitSelection(selected);
        if (!selected)
            co_return Fail("the numbers strip selected no number with an open region (" + std::to_string(FilledCount())
                + " of " + std::to_string(picture.regions) + " filled)");
        bool filled = false;
        co_await TapNextLabel(filled);
        if (!filled)
            co_return Fail("a tap at a label of number " + std::to_string(_machine ? _machine->GetSelectNumber() : 0)
                + " filled nothing");
    }
    picture.filled = FilledCount();
}

// Leaves the colouring screen by Back or by the finish panel's Continue, then takes the result
// from the files and clears the pop-ups that can follow. On return the road no longer has a
// current picture.
engine::Routine PictureRoad::Leave(bool throughContinue)
{
    auto* paint = Screen();
    if (!paint)
        co_return Fail("no colouring screen to leave");
    // Must come before the tap, as SaveFills does nothing once the screen has gone.
    SaveFills();
    // Kept because _current is cleared below, before the result is written into the picture.
    Picture* left = _current;
    engine::GameObject* button = nullptr;
    if (throughContinue && paint->GetFileColorPanel())
        button = FindShown(paint->GetFileColorPanel()->GetGameObject(), "ContinueButton");
    else
        button = FindShown(paint->GetGameObject(), "BackButton");
    Step(std::string(throughContinue ? "finish panel: Continue" : "colouring screen: back"));
    co_await Tap(button);
    bool met = false;
    // Leaving may show the interstitial first; the screen goes once it has closed.
    co_await Await(
        "the home to come back", [this] { return !_home || !_home->GetColorPaint(); }, met);
    // From here on SaveFills ignores any change of the filler until the next Open.
    _current = nullptr;
    _machine = {};
    _pinch = {};
    if (left) {
        // What was saved is what counts: a region list that names no region is no finish.
        const auto [regions, saved] = SavedProgress(left->id);
        if (left->regions <= 0)
            left->regions = regions;
        left->filled = saved;
        // With 40 regions and 39 saved the picture is not finished. Without the first test, a
        // picture with no known regions would pass as finished with 0 of 0.
        left->finished = left->regions > 0 && saved >= left->regions;
    }
    if (!met || !_home)
        co_return;
    Step("home");
    // The rate dialog comes at once on a return that is due; else the claim check runs shortly.
    co_await engine::WaitForSeconds { 0.5f };
    // Not being due is normal, so a missing dialog is no failure.
    auto* rate = engine::Engine::Current().FindObjectOfType<RateUs>();
    if (rate && Shown(rate->GetGameObject())) {
        Step("rate dialog");
        _rateUsShown = true;
        engine::Handle<RateUs> dialog(rate);
        co_await engine::WaitForSeconds { 0.6f }; // it scales in
        Capture("rate-us.png");
        if (dialog)
            co_await Tap(FindShown(dialog->GetGameObject(), "Close"));
        // Holds the handle by value, so a dialog that was destroyed counts as closed just like a
        // hidden one.
        const std::function<bool()> closed = [dialog] { return !dialog || !Shown(dialog->GetGameObject()); };
        co_await Await("the rate dialog to close", closed, met);
        if (!met)
            co_return;
    }
    co_await DismissClaim();
}

// Looks once, without waiting: a cell that is not in view now counts as not showing the finish
// mark.
void PictureRoad::NoteCell(Picture& picture)
{
    auto* object = LibraryCell(picture.id);
    auto* cell = object ? object->GetComponent<Logic::Scripts::Home::Category::Item::CategoryItemView>() : nullptr;
    picture.shownFinished = cell && Shown(cell->finishImage);
}

// Colours the first picture to its end, with a break in the middle: it fills half, leaves, opens
// it again and goes on, so that saving and restoring are part of the run. It copes with what an
// earlier run left behind, whether nothing, a part or a finished picture.
engine::Routine PictureRoad::FirstPicture()
{
    auto* panel = Library(*_home);
    auto record = LibraryRecord(false);
    if (!panel || !record)
        co_return Fail("the library tab lists no picture");
    _first.id = *record->id;
    _first.locked = record->reward.value_or("1") != "0";
    bool opened = false;
    co_await Open(_first, opened);
    if (!opened)
        co_return;
    auto* paint = Screen();
    // Two signs of a finished picture: the screen says it starts on the finish panel, or no
    // picture was loaded into the colour manager.
    if (paint && (paint->IsStartFinishPanel() || !ColorManager::Instance()->Inited())) {
        // Finished in an earlier run: it opens on its finish page, without loading.
        _first.openedFinished = true;
        Step("picture " + _first.id + ": opened finished");
        co_await engine::WaitForSeconds { 1.5f };
        co_await AwaitFinishPicture();
        Capture("finish-reopened.png");
        co_await Leave(true);
    } else {
        Capture("colour-start.png");
        // Rounded up, so 7 regions give 4 and a single region gives 1.
        const int half = (_first.regions + 1) / 2;
        // A picture already half filled by an earlier run skips the break, as its restoring was
        // shown by the opening just now.
        if (FilledCount() < half) {
            co_await Colour(_first, half);
            if (Failed())
                co_return;
            // Leaves by the normal way before reporting, so that the report holds the progress
            // read back from the files. A failure while leaving keeps its own report.
            if (FillLimitReached()) {
                co_await Leave(false);
                if (!Failed())
                    Report("stopped");
                co_return;
            }
            Capture("colour-half.png");
            co_await Leave(false);
            if (Failed())
                co_return;
            co_await Open(_first, opened);
            if (!opened)
                co_return;
        }
        co_await Colour(_first, _first.regions);
        if (Failed())
            co_return;
        // A limit met by the very last region is no stop: with 5 regions and a limit of 5 the
        // picture is complete and the finish follows.
        if (FillLimitReached() && FilledCount() < _first.regions) {
            co_await Leave(false);
            if (!Failed())
                Report("stopped");
            co_return;
        }
        // The last fill's colour is on the page a frame later; then the finish takes over.
        if (_machine)
            _machine->WaitForHighlights();
        co_await engine::NextFrame {};
        Capture("colour-end.png");
        bool met = false;
        co_await Await(
            "the finish panel",
            [this] {
                auto* screen = Screen();
                return screen && screen->GetFileColorPanel() && Shown(screen->GetFileColorPanel()->GetGameObject());
            },
            met);
        if (!met)
            co_return;
        Step("finish panel");
        co_await engine::WaitForSeconds { 1.5f }; // it plays in
        co_await AwaitFinishPicture();
        Capture("finish.png");
        co_await Leave(true);
    }
    if (Failed() || !_home)
        co_return;
    // The list may have reloaded its cells on the return, and the finish mark is read from a cell.
    co_await Settle(_home->contents[0]->GetGameObject());
    NoteCell(_first);
    Step("picture " + _first.id
        + (_first.shownFinished ? ": its cell shows it finished" : ": its cell does NOT show it finished"));
    Capture("home-finished.png");
}

// Unlocks a locked picture through its video and fills half of it. It stays unfinished on purpose,
// so a later run finds it begun and only adds the fills that are missing.
engine::Routine PictureRoad::SecondPicture()
{
    auto record = LibraryRecord(true);
    if (!record)
        co_return Fail("the library tab lists no locked picture");
    _second.id = *record->id;
    _second.locked = true;
    bool opened = false;
    co_await Open(_second, opened);
    if (!opened)
        co_return;
    Step("picture " + _second.id + (_second.unlocked ? ": unlocked" : ": still locked"));
    const int half = (_second.regions + 1) / 2;
    if (FilledCount() < half) {
        Capture("second-start.png");
        co_await Colour(_second, half);
        if (Failed())
            co_return;
    }
    Capture("second-half.png");
    // Remembered before leaving, so that the stop is reported only after Leave has read the saved
    // progress.
    const bool stopped = FillLimitReached();
    co_await Leave(false);
    if (!Failed() && stopped)
        Report("stopped");
    // In a run that was not stopped, Play reports after this, so the flag gets into the report.
    if (_home)
        NoteCell(_second);
}

// Catches, once a frame, fills that became visible outside the direct calls from the stages.
void PictureRoad::LateUpdate() { SaveFills(); }

void PictureRoad::SaveFills()
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    if (!filler || !_current || !Screen())
        return;
    const int count = FilledCount();
    // A lower count becomes the new base line; otherwise the next fills would go unnoticed until
    // the old count was passed.
    if (count <= _savedCount) {
        _savedCount = count;
        return;
    }
    // Adds the growth and not one, since several regions may have been filled since the last look:
    // from 10 to 12 adds 2 to both counters.
    _fillsThisRun += count - _savedCount;
    _current->fills += count - _savedCount;
    _savedCount = count;
    // Every fill is on disk at once, so a crash loses nothing but the tap in flight. The saved
    // colour layer is older than the list from now on: removed, so a later opening paints the
    // list's regions again instead of showing the old layer; leaving writes a new one.
    filler->SaveEditFile();
    // Once per opening is enough, since Open resets the flag.
    if (!_staleLayerRemoved) {
        std::error_code ignored;
        std::filesystem::remove(filler->GetImageBean().EditBitmap, ignored);
        _staleLayerRemoved = true;
    }
    // SIGKILL cannot be caught, so nothing is tidied up. It comes after the save above, so a later
    // run must find all the fills counted here.
    if (_options.killAfterFills > 0 && _fillsThisRun >= _options.killAfterFills)
        std::raise(SIGKILL);
}

void PictureRoad::Report(const std::string& result)
{
    // Set before anything else, because Play and the stages look at it to see that the run is
    // over.
    _result = result;
    auto describe = [](const Picture& picture) {
        return nlohmann::json {
            { "id", picture.id },
            { "locked", picture.locked },
            { "unlocked", picture.unlocked },
            { "downloaded", picture.downloaded },
            { "regions", picture.regions },
            { "restoredAtOpen", picture.restoredAtOpen },
            { "restoredAtReopen", picture.restoredAtReopen },
            { "fills", picture.fills },
            { "filled", picture.filled },
            { "finished", picture.finished },
            { "openedFinished", picture.openedFinished },
            { "shownFinished", picture.shownFinished },
        };
    };
    // Made an array explicitly, so that a run that ended before choosing a picture writes an empty
    // list and not null.
    nlohmann::json pictures = nlohmann::json::array();
    // A picture without an id was never chosen and is left out.
    for (const auto* picture : { &_first, &_second })
        if (!picture->id.empty())
            pictures.push_back(describe(*picture));
    nlohmann::json report {
        { "result", result },
        { "downloaded", _first.downloaded || _second.downloaded },
        { "fills", _fillsThisRun },
        { "finished", _first.finished },
        { "rateUs", _rateUsShown },
        { "pictures", pictures },
        { "captures", _captures },
    };
    if (!_options.out.empty()) {
        std::error_code ignored;
        // An error here is ignored, so a folder that cannot be made does not keep the run from
        // ending.
        std::filesystem::create_directories(_options.out, ignored);
        std::ofstream(_options.out / "road.json") << report.dump(2) << "\n";
    }
    Step("ended: " + result);
    // Asks for the end and returns, so the stage that called must return by itself and not start
    // another step.
    engine::Application::Quit();
}

}

#include "app/PictureRoad.h"

#include "colouring/ColorManager.h"
#include "colouring/FillColorMachine.h"
#include "colouring/NumberBean.h"
#include "colouring/NumbersListView.h"
#include "colouring/PinchZoom.h"
#include "colouring/PopAniView.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedTouches.h"
#include "foundation/EventManager.h"
#include "foundation/Log.h"
#include "services/APIManager.h"
#include "services/CategoryBean.h"
#include "services/LenientJson.h"
#include "services/MyWorkManger.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

namespace {

using BaseFramework::EventManager;
using BaseFramework::Log;
using Logic::ColorLib::ColorManager;
using Logic::Scripts::Home::Base::ImageItemBeanPtr;

// How long the strip may take to hand the selection on after a number completes (its cell
// collapses for 0.3 s first).
// Real seconds, not game seconds: headless frames on the manual clock take no time at all, so
// a game-time wait ran out while a reopened picture was still being read on a busy machine.
constexpr auto kSelectionPatience = std::chrono::seconds(60);

// The first picture of the home list reply, or null.
ImageItemBeanPtr FirstPicture(const std::string& reply)
{
    auto json = LenientJson::Parse(reply);
    if (!json || !json->is_array())
        return nullptr;
    for (const auto& section : *json) {
        try {
            auto home = Logic::Scripts::Home::Category::HomeCategoryBean::FromJsonObject(section);
            if (home.paintList)
                for (const auto& picture : *home.paintList)
                    if (picture && picture->id)
                        return picture;
        } catch (const std::exception& error) {
            Log::W(BaseFramework::LogTag::Named { "PictureRoad" }, "a home section does not read: {0}",
                std::string(error.what()));
        }
    }
    return nullptr;
}

}

void PictureRoad::Start()
{
    // The burst a tap shows; the colouring screen's own layout replaces this plain one.
    engine::Engine::Current().RegisterTemplate("PopAniView", [](engine::GameObject* parent) {
        auto* pop = engine::GameObject::CreateUI("PopAniView", parent);
        pop->AddComponent<Logic::ColorLib::UI::Pop::PopAniView>();
        return pop;
    });
    engine::StartRoutine(this, Play());
}

int PictureRoad::FilledCount() const
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    return filler ? static_cast<int>(filler->GetEditRegionIds().size()) : 0;
}

int PictureRoad::RegionCount() const
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    int count = 0;
    if (filler)
        for (const auto& block : filler->GetPreColorBlocks())
            count += static_cast<int>(block.Areas.size());
    return count;
}

engine::Routine PictureRoad::Play()
{
    co_await engine::WaitUntil { [this] { return _ready; } };
    std::optional<std::string> reply;
    bool answered = false;
    Logic::Scripts::API::APIManager::Instance()->QueryHomeList([&](std::optional<std::string> result) {
        reply = std::move(result);
        answered = true;
    });
    co_await engine::WaitUntil { [&] { return answered; } };
    auto picture = reply ? FirstPicture(*reply) : nullptr;
    if (!picture) {
        Report("the catalogue's home list has no picture");
        co_return;
    }
    _imageId = *picture->id;
    _wallpaper = picture->wallpaper;
    _type = static_cast<int>(picture->GetImageType());
    Logic::Scripts::Home::MyWork::MyWorkManger::Instance().SetCurrentImageBean(picture);

    bool opened = false;
    co_await Open(opened);
    if (!opened) {
        Report("the picture " + _imageId + " did not open");
        co_return;
    }
    _restoredAtOpen = FilledCount();
    // The page lays itself out and the strip selects its first number in the next frames.
    co_await engine::NextFrame {};
    co_await engine::NextFrame {};
    _scene->machine->WaitForHighlights();
    co_await engine::NextFrame {};
    if (_options.capture)
        _options.capture(_options.out / "start.png");
    co_await engine::NextFrame {};
    if (!_options.autoplay)
        co_return; // the player colours it; Update takes the taps

    const int total = RegionCount();
    bool reopened = false;
    while (!_finished && FilledCount() < total) {
        bool selected = false;
        co_await AwaitSelection(selected);
        if (!selected) {
            Report("the numbers strip selected no number with an open region (selected: "
                + std::to_string(_scene->machine->GetSelectNumber()) + ", " + std::to_string(FilledCount()) + " of "
                + std::to_string(total) + " filled; strip: " + StripState() + ")");
            co_return;
        }
        bool filled = false;
        co_await TapNextLabel(filled);
        if (!filled) {
            Report(
                "a tap at a label of number " + std::to_string(_scene->machine->GetSelectNumber()) + " filled nothing");
            co_return;
        }
        if (_options.stopAfterFills > 0 && _fillsThisRun >= _options.stopAfterFills) {
            Leave();
            Report("stopped");
            co_return;
        }
        if (!reopened && FilledCount() * 2 >= total) {
            reopened = true;
            if (_options.capture)
                _options.capture(_options.out / "half.png");
            co_await engine::NextFrame {};
            // Leave the picture and come back: progress resumes from what was saved.
            Leave();
            co_await engine::NextFrame {};
            bool again = false;
            co_await Open(again);
            if (!again) {
                Report("the picture " + _imageId + " did not open again");
                co_return;
            }
            _restoredAtReopen = FilledCount();
        }
    }
    // A picture that opened complete reports no new finish.
    co_await engine::WaitUntil { [this, total] { return _finished || FilledCount() >= total; } };
    // The finish zooms the picture out; the capture shows where it comes to rest.
    co_await engine::WaitForSeconds { 1 };
    if (_options.capture)
        _options.capture(_options.out / "end.png");
    co_await engine::NextFrame {};
    Leave();
    Report("finished");
}

engine::Routine PictureRoad::Open(bool& opened)
{
    auto& storage = Logic::ColorLib::ColorFileLocalStorage::Instance();
    _downloaded = _downloaded
        || !std::filesystem::exists(std::filesystem::path(storage.GetBaseFilePath()) / _imageId / "region.png");
    bool answered = false;
    bool success = false;
    ColorManager::Instance()->SetUpColorManager(
        _imageId, _wallpaper, _type, [this] { _finished = true; },
        [&](bool result) {
            success = result;
            answered = true;
        },
        {});
    co_await engine::WaitUntil { [&] { return answered; } };
    _staleLayerRemoved = false;
    _savedCount = FilledCount();
    if (success) {
        _scene = std::make_unique<ColouringScene>(engine::Engine::Current(), GetGameObject());
        _sceneRoot = engine::Handle<engine::GameObject>(_scene->root);
        _scene->Show();
    }
    opened = success;
}

std::string PictureRoad::StripState() const
{
    std::string state;
    if (const auto& data = _scene->numbers->GetData())
        for (const auto& bean : *data)
            state += (state.empty() ? "" : " ") + std::to_string(bean->Number) + (bean->Selected ? "*" : "") + "="
                + std::to_string(bean->CurrentAreaCount) + "/" + std::to_string(bean->TotalAreaCount);
    return state;
}

engine::Routine PictureRoad::AwaitSelection(bool& selected)
{
    const auto until = std::chrono::steady_clock::now() + kSelectionPatience;
    int number = -1;
    while (!_finished && std::chrono::steady_clock::now() < until) {
        number = _scene->machine->GetSelectNumber();
        if (number > 0 && _scene->LabelScreenPoint(number))
            break;
        co_await engine::NextFrame {};
    }
    // The selected number's highlight is drawn on the machine's worker; taps wait for it.
    _scene->machine->WaitForHighlights();
    selected = !_finished && number > 0 && _scene->LabelScreenPoint(number).has_value();
}

engine::Routine PictureRoad::TapNextLabel(bool& filled)
{
    const auto label = _scene->LabelScreenPoint(_scene->machine->GetSelectNumber());
    filled = false;
    if (!label)
        co_return;
    const int before = FilledCount();
    engine::ScriptedTouches touches(engine::Engine::Current());
    touches.Down(*label);
    co_await engine::NextFrame {};
    touches.Up();
    co_await engine::NextFrame {};
    // A frame with no finger down between taps, as between two real ones: the picture only
    // forgets where the last touch started when it sees none.
    co_await engine::NextFrame {};
    SaveFills();
    filled = FilledCount() > before;
}

void PictureRoad::LateUpdate() { SaveFills(); }

void PictureRoad::SaveFills()
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    if (!filler || !_sceneRoot)
        return;
    const int count = FilledCount();
    if (count <= _savedCount) {
        _savedCount = count;
        return;
    }
    _fillsThisRun += count - _savedCount;
    _savedCount = count;
    // Every fill is on disk at once, so a crash loses nothing but the tap in flight. The saved
    // colour layer is older than the list from now on: removed, so a later opening paints the
    // list's regions again instead of showing the old layer; leaving writes a new one.
    filler->SaveEditFile();
    if (!_staleLayerRemoved) {
        std::error_code ignored;
        std::filesystem::remove(filler->GetImageBean().EditBitmap, ignored);
        _staleLayerRemoved = true;
    }
    if (_options.killAfterFills > 0 && _fillsThisRun >= _options.killAfterFills)
        std::raise(SIGKILL);
}

void PictureRoad::Leave()
{
    SaveFills();
    const bool shown = static_cast<bool>(_sceneRoot);
    if (shown)
        _scene->machine->BeforeRelease();
    ColorManager::Instance()->OnSaveData({});
    if (shown)
        _scene->machine->WaitForHighlights();
    ColorManager::Instance()->OnRelease();
    if (shown)
        engine::Object::Destroy(_scene->root);
    _sceneRoot = {};
}

void PictureRoad::OnDestroy()
{
    // The window closed or the game ends: what the player did is kept.
    if (_sceneRoot && ColorManager::Instance()->ColorFiller)
        Leave();
}

void PictureRoad::Report(const std::string& result)
{
    _result = result;
    nlohmann::json report {
        { "result", result },
        { "picture", _imageId },
        { "downloaded", _downloaded },
        { "restoredAtOpen", _restoredAtOpen },
        { "restoredAtReopen", _restoredAtReopen },
        { "fills", _fillsThisRun },
        { "finished", _finished },
    };
    if (!_options.out.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(_options.out, ignored);
        std::ofstream(_options.out / "road.json") << report.dump(2) << "\n";
    }
    Log::I(BaseFramework::LogTag::Named { "PictureRoad" }, "road: {0}", report.dump());
    engine::Application::Quit();
}

}

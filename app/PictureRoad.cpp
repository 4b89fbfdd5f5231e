#include "app/PictureRoad.h"

#include "colouring/ColorManager.h"
#include "colouring/FillColorMachine.h"
#include "colouring/PopAniView.h"
#include "colouring/files/ColorFileLocalStorage.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/EventManager.h"
#include "foundation/Log.h"
#include "services/APIManager.h"
#include "services/CategoryBean.h"
#include "services/LenientJson.h"
#include "services/MyWorkManger.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

namespace {

using BaseFramework::EventManager;
using BaseFramework::Log;
using Logic::ColorLib::ColorManager;
using Logic::ColorLib::Event::ColorNumberClickEvent;
using Logic::ColorLib::Machine::FillColorMachine;
using Logic::ColorLib::Machine::FillColorTaskEvent;
using Logic::Scripts::Home::Base::ImageItemBeanPtr;

constexpr float kTapSlop = 12; // screen pixels a press may move and still be a tap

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

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 size)
{
    auto* object = engine::GameObject::CreateUI(name, parent);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({ 0.5f, 0.5f });
    rect->SetAnchorMax({ 0.5f, 0.5f });
    rect->SetPivot({ 0.5f, 0.5f });
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({ 0, 0 });
    return object;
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

void PictureRoad::OnEnable() { EventManager::Instance()->RegisterEvent(this, &PictureRoad::OnColorFill); }

void PictureRoad::OnDisable() { EventManager::Instance()->UnRegisterEvent(this, &PictureRoad::OnColorFill); }

void PictureRoad::OnColorFill(const Logic::ColorLib::Event::ColorFillEvent& evt)
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    if (!filler || evt.RegionId == 0)
        return;
    auto& open = *filler->GetNotFillNumberBeans();
    auto bean = std::find_if(open.begin(), open.end(), [&](const auto& b) { return b && b->Number == evt.Number; });
    if (bean == open.end())
        return;
    ++(*bean)->CurrentAreaCount;
    if ((*bean)->Filled())
        open.erase(bean);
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
    if (_options.capture)
        _options.capture(_options.out / "start.png");
    co_await engine::NextFrame {};
    if (!_options.autoplay)
        co_return; // the player colours it; Update takes the taps

    const int total = RegionCount();
    bool reopened = false;
    for (int number = 0; number < static_cast<int>(ColorManager::Instance()->ColorFiller->GetPreColorBlocks().size());
         ++number) {
        auto filler = ColorManager::Instance()->ColorFiller;
        const auto& blocks = filler->GetPreColorBlocks();
        std::vector<int> open;
        const auto& done = filler->GetEditRegionIds();
        for (int id : blocks[number].Areas)
            if (std::find(done.begin(), done.end(), id) == done.end())
                open.push_back(id);
        if (open.empty())
            continue;
        ColorNumberClickEvent choose(number + 1, blocks[number].Color, _selected < 0 ? -2 : _selected + 1);
        _selected = number;
        EventManager::Instance()->DispatchEvent(choose);
        _machine->WaitForHighlights();
        co_await engine::NextFrame {};
        for (int id : open) {
            if (!TapRegion(id))
                Log::W(this, "the tap on region {0} filled nothing", id);
            ++_fillsThisRun;
            co_await engine::NextFrame {};
            if (_fillsThisRun == _options.killAfterFills)
                std::raise(SIGKILL);
            if (_fillsThisRun == _options.stopAfterFills) {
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
                ColorNumberClickEvent rechoose(number + 1, blocks[number].Color, -2);
                EventManager::Instance()->DispatchEvent(rechoose);
                _machine->WaitForHighlights();
                co_await engine::NextFrame {};
            }
        }
    }
    // A picture that opened complete reports no new finish.
    co_await engine::WaitUntil { [this, total] { return _finished || FilledCount() >= total; } };
    co_await engine::NextFrame {};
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
    if (success)
        ShowPicture();
    _staleLayerRemoved = false;
    opened = success;
}

void PictureRoad::ShowPicture()
{
    auto* canvas = engine::GameObject::CreateUI("ColourCanvas", GetGameObject());
    canvas->AddComponent<engine::ui::Canvas>()->Refresh();
    auto* paper = Box("Paper", canvas, { float(engine::Screen::GetWidth()), float(engine::Screen::GetHeight()) })
                      ->AddComponent<engine::ui::Image>();
    paper->SetColor(engine::Color::White());

    auto& filler = ColorManager::Instance()->ColorFiller;
    const auto& size = filler->GetImageSize();
    const float aspect = float(size.RegionSizeY) / float(size.RegionSizeX);
    float width = float(engine::Screen::GetWidth());
    if (width * aspect > engine::Screen::GetHeight())
        width = engine::Screen::GetHeight() / aspect;
    engine::Vector2 shown { width, width * aspect };

    _view = Box("ColorView", canvas, shown);
    _layer = engine::Handle<engine::ui::RawImage>(Box("EditImage", _view, shown)->AddComponent<engine::ui::RawImage>());
    _lineArt
        = engine::Handle<engine::ui::RawImage>(Box("ColorImage", _view, shown)->AddComponent<engine::ui::RawImage>());
    auto* machine = _view->AddComponent<FillColorMachine>();
    machine->editImageView = _layer;
    machine->colorImageView = _lineArt;
    machine->SetUpColorImage();
    // SetUpColorImage gives the line art its pixel size; both layers fit the screen instead.
    _lineArt->GetRectTransform()->SetSizeDelta(shown);
    _layer->GetRectTransform()->SetSizeDelta(shown);
    _machine = engine::Handle<FillColorMachine>(machine);
    _selected = -1;
    if (!_options.autoplay)
        SelectNextNumber();
}

bool PictureRoad::TapRegion(int regionId)
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    std::array<int, 2> at { -1, -1 };
    if (auto centre = filler->GetRegionCenter(regionId);
        centre && filler->GetRegionId({ centre->X, centre->Y }) == regionId)
        at = { centre->X, centre->Y };
    else if (auto* area = filler->GetFillColorAreas(regionId))
        for (int y = area->Top; y <= area->Bottom && at[0] < 0; ++y)
            for (int x = area->Left; x <= area->Right && at[0] < 0; ++x)
                if (filler->GetRegionId({ x, y }) == regionId)
                    at = { x, y };
    if (at[0] < 0)
        return false;
    const int before = FilledCount();
    FillColorTaskEvent tap(at, engine::Vector3(-1, 0, 0));
    EventManager::Instance()->DispatchEvent(tap);
    AfterTap(before);
    return FilledCount() > before;
}

void PictureRoad::AfterTap(int filledBefore)
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    if (!filler || FilledCount() == filledBefore)
        return;
    // Every fill is on disk at once, so a crash loses nothing but the tap in flight. The saved
    // colour layer is older than the list from now on: removed, so a later opening paints the
    // list's regions again instead of showing the old layer; leaving writes a new one.
    filler->SaveEditFile();
    if (!_staleLayerRemoved) {
        std::error_code ignored;
        std::filesystem::remove(filler->GetImageBean().EditBitmap, ignored);
        _staleLayerRemoved = true;
    }
    if (!_options.autoplay) {
        const auto& blocks = filler->GetPreColorBlocks();
        const auto& done = filler->GetEditRegionIds();
        if (_selected >= 0 && std::all_of(blocks[_selected].Areas.begin(), blocks[_selected].Areas.end(), [&](int id) {
                return std::find(done.begin(), done.end(), id) != done.end();
            }))
            SelectNextNumber();
    }
}

void PictureRoad::SelectNextNumber()
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    if (!filler)
        return;
    const auto& blocks = filler->GetPreColorBlocks();
    const auto& done = filler->GetEditRegionIds();
    for (int number = 0; number < static_cast<int>(blocks.size()); ++number) {
        bool open = std::any_of(blocks[number].Areas.begin(), blocks[number].Areas.end(),
            [&](int id) { return std::find(done.begin(), done.end(), id) == done.end(); });
        if (!open)
            continue;
        ColorNumberClickEvent choose(number + 1, blocks[number].Color, _selected < 0 ? -2 : _selected + 1);
        _selected = number;
        EventManager::Instance()->DispatchEvent(choose);
        return;
    }
}

void PictureRoad::Update()
{
    if (_options.autoplay || !_view || !ColorManager::Instance()->ColorFiller)
        return;
    for (const auto& touch : engine::Engine::Current().GetService<engine::InputSystem>().GetTouches()) {
        if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Began)
            _pressAt = touch.position;
        if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Ended
            && (touch.position - _pressAt).Magnitude() <= kTapSlop)
            TapAtScreen(touch.position);
    }
}

void PictureRoad::TapAtScreen(engine::Vector2 position)
{
    auto& filler = ColorManager::Instance()->ColorFiller;
    auto* rect = _view->GetRectTransform();
    auto local = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, position, nullptr);
    auto size = rect->GetSizeDelta();
    const float u = local.x / size.x + 0.5f;
    const float v = 0.5f - local.y / size.y; // region rows count from the top
    if (u < 0 || u >= 1 || v < 0 || v >= 1)
        return;
    const auto& image = filler->GetImageSize();
    const int before = FilledCount();
    FillColorTaskEvent tap(
        { int(u * image.RegionSizeX), int(v * image.RegionSizeY) }, engine::Vector3(position.x, position.y, 0));
    EventManager::Instance()->DispatchEvent(tap);
    AfterTap(before);
}

void PictureRoad::Leave()
{
    if (_machine)
        _machine->BeforeRelease();
    ColorManager::Instance()->OnSaveData({});
    if (_machine)
        _machine->WaitForHighlights();
    ColorManager::Instance()->OnRelease();
    if (_view)
        engine::Object::Destroy(_view->GetParent());
    _view = nullptr;
}

void PictureRoad::OnDestroy()
{
    // The window closed or the game ends: what the player did is kept.
    if (_view && ColorManager::Instance()->ColorFiller)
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

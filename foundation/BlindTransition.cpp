/*
 * Covers the screen with a tilted row of black strips that swing from edge-on to flat, and
 * uncovers it by swinging them back. Instance finds or creates the one transition, whose Awake
 * claims the shared slot, builds the strips and switches the object off. Enter switches it on
 * again and reports when the screen is covered; Exit reports and then switches it off. Both kill
 * the running sequence first, so a new one starts from wherever the strips stand.
 */
#include "foundation/BlindTransition.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/ScreenSetting.h"

#include <cmath>

namespace BaseFramework {

void TransitionBase::KillTween()
{
    if (tweener)
        tweener->Kill();
    tweener.reset();
}

void TransitionBase::OnDestroy()
{
    // The sequence goes before the callbacks are dropped, as its completion is what would call
    // them.
    KillTween();
    onEnterCallback = nullptr;
    onExitCallback = nullptr;
}

void TransitionBase::OnEnterComplete()
{
    if (onEnterCallback)
        onEnterCallback(this);
}

namespace {
struct BlindState {
    explicit BlindState(engine::Engine&) { }
    engine::Handle<BlindTransition> instance;
};
}

BlindTransition* BlindTransition::Instance()
{
    // The slot is an engine service, not a plain static, so it belongs to the current engine.
    auto& state = engine::Engine::Current().GetService<BlindState>();
    // A freshly created transition is not stored here because Awake puts it into the slot itself.
    if (!state.instance) {
        if (auto* found = engine::Engine::Current().FindObjectOfType<BlindTransition>())
            state.instance = engine::Handle<BlindTransition>(found);
        else
            engine::GameObject::CreateUI("BlindTransition")->AddComponent<BlindTransition>();
    }
    return state.instance.Get();
}

void BlindTransition::Awake()
{
    auto& state = engine::Engine::Current().GetService<BlindState>();
    if (state.instance && state.instance.Get() != this) {
        // Leaving before Init means a duplicate builds no strips and never takes the slot.
        engine::Object::Destroy(GetGameObject()); // the first one wins
        return;
    }
    state.instance = engine::Handle<BlindTransition>(this);
    engine::Object::DontDestroyOnLoad(this);
    Init();
    GetGameObject()->SetActive(false);
}

void BlindTransition::InitCanvas()
{
    auto* object = GetGameObject();
    if (!object->GetComponent<engine::ui::Canvas>())
        object->AddComponent<engine::ui::Canvas>();
    auto* scaler = object->GetComponent<engine::ui::CanvasScaler>();
    if (!scaler)
        scaler = object->AddComponent<engine::ui::CanvasScaler>();
    const auto& setting = Setting::ScreenSetting::instance();
    scaler->SetReferenceResolution({ setting.idealScreenSizeMin, setting.idealScreenSizeMax });
    scaler->SetMatchWidthOrHeight(0.5f);
}

void BlindTransition::Init()
{
    InitCanvas();
    auto* canvasRect = GetRectTransform();
    // Without a rect transform, a 720 by 1280 portrait size is assumed.
    engine::Vector2 size = canvasRect ? canvasRect->GetSize() : engine::Vector2 { 720, 1280 };
    auto* box = engine::GameObject::CreateUI("Container", GetGameObject())->GetRectTransform();
    box->SetSizeDelta(size);
    container = engine::Handle<engine::RectTransform>(box);
    // Strips as long as the screen's diagonal, in a row at least as wide, still reach the corners
    // once the container is turned.
    float diagonal = std::sqrt(size.x * size.x + size.y * size.y);
    // For 720 by 1280 the diagonal is about 1468.6, and 1468.6 / 120 = 12.2 rounds up to 13
    // strips.
    int count = static_cast<int>(std::ceil(diagonal / cellSize));
    for (int i = 0; i < count; ++i) {
        auto* cell = engine::GameObject::CreateUI("Cell" + std::to_string(i), box->GetGameObject());
        auto* image = cell->AddComponent<engine::ui::Image>();
        image->SetColor(engine::Color::Black());
        cell->GetRectTransform()->SetSizeDelta({ cellSize, diagonal });
        // Centres the row on the container: 13 strips of 120 have their middles from 60 - 780 =
        // -720 to 1500 - 780 = 720.
        cell->GetRectTransform()->SetAnchoredPosition({ (i + 0.5f) * cellSize - cellSize * count * 0.5f, 0 });
        cellList.emplace_back(image);
    }
    box->SetLocalEulerAngles({ 0, 0, rotation });
}

void BlindTransition::Enter()
{
    KillTween();
    GetGameObject()->SetActive(true);
    tweener = engine::Tweens::NewSequence();
    for (size_t i = 0; i < cellList.size(); ++i) {
        auto* cell = cellList[i].Get();
        if (!cell)
            continue;
        // At 90 degrees a strip is edge-on and cannot be seen; at 0 it lies flat and covers its
        // part of the screen.
        cell->GetTransform()->SetLocalEulerAngles({ 0, 90, 0 });
        // Each strip starts 0.02 s after the one before, so 13 strips finish at 0.24 + 0.5 = 0.74
        // s.
        tweener->Insert(i * 0.02f, engine::Tweens::LocalRotate(cell->GetTransform(), { 0, 0, 0 }, 0.5f));
    }
    auto self = engine::Handle<BlindTransition>(this);
    tweener->OnComplete([self] {
        if (self)
            self->OnEnterComplete();
    });
}

void BlindTransition::Exit()
{
    KillTween();
    tweener = engine::Tweens::NewSequence();
    for (size_t i = 0; i < cellList.size(); ++i) {
        auto* cell = cellList[cellList.size() - 1 - i].Get(); // the last cell first
        if (!cell)
            continue;
        tweener->Insert(i * 0.02f, engine::Tweens::LocalRotate(cell->GetTransform(), { 0, 90, 0 }, 0.5f));
    }
    auto self = engine::Handle<BlindTransition>(this);
    tweener->OnComplete([self] {
        if (!self)
            return;
        // Runs before the object is switched off, so the callback still finds it active.
        if (self->onExitCallback)
            self->onExitCallback(self.Get());
        self->GetGameObject()->SetActive(false);
    });
}

}

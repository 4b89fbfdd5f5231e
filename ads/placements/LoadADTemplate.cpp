/*
 * Builds the wait dialog in code and registers the builder under Const::Resources::LOAD_AD, so
 * that the engine can make it by name. Build creates the root and its LoadAD first; BuildStatus
 * and BuildButtons then create the parts and store handles to them in that LoadAD, which changes
 * texts, sprites and visibility through them later. Clicks travel back to OnButtonClick and
 * OnCloseClick.
 */
#include "ads/placements/LoadADTemplate.h"

#include "ads/placements/GreyOutEffect.h"
#include "ads/placements/LoadAD.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Const.h"
#include "foundation/TemplateParts.h"

#include <functional>
#include <string>

namespace LoadADTemplate {

using namespace engine;

namespace {

constexpr Vector2 kBodySize { 900, 860 };
constexpr Color kDimColor { 0, 0, 0, 0.6f };
constexpr Color kBodyColor { 1, 1, 1, 1 };
constexpr Color kStatusColor { 1, 1, 1, 1 };
constexpr Color32 kLoadingColor { 200, 200, 200, 255 };
constexpr Color32 kSuccessColor { 90, 190, 110, 255 };
constexpr Color kSpinnerColor { 0.35f, 0.65f, 0.95f, 1 };
constexpr Color kButtonColor { 0.35f, 0.65f, 0.95f, 1 };
constexpr Color kCloseColor { 0.8f, 0.8f, 0.8f, 1 };
constexpr Color kTextColor { 0.2f, 0.2f, 0.2f, 1 };

using TemplateParts::Box;
using TemplateParts::Stretch;

ui::Text* Label(GameObject* object, std::string text, int size)
{
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->SetColor(kTextColor);
    // Lets a tap on the text reach the button or panel behind it.
    label->SetRaycastTarget(false);
    return label;
}

ui::Button* Clickable(GameObject* object, Color color, std::function<void()> onClick)
{
    // On the main button this image is also the graphic that GreyOutEffect recolours.
    object->AddComponent<ui::Image>()->SetColor(color);
    auto* button = object->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// One pixel is enough for an even colour, whatever size the image is drawn at.
std::shared_ptr<Sprite> Solid(Color32 color) { return Sprite::Create(Texture2D::FromPixels(1, 1, { color })); }

void BuildStatus(GameObject* body, LoadAD* dialog)
{
    auto* status = Box("LoadStatusBg", body, { 0.5f, 1 }, { 0, -230 }, { 260, 260 })->GetGameObject();
    auto* statusImage = status->AddComponent<ui::Image>();
    statusImage->SetColor(kStatusColor);
    // The sprite carries the state, so LoadAD::CheckReward turns the panel from grey to green by
    // setting loadSuccessSprite and nothing else.
    statusImage->SetSprite(Solid(kLoadingColor));
    dialog->loadStatusBg = statusImage;
    dialog->loadSuccessSprite = Solid(kSuccessColor);

    auto* spinner = Box("LoadAni", status, { 0.5f, 0.5f }, { 0, 0 }, { 200, 200 })->GetGameObject();
    auto* spinnerImage = spinner->AddComponent<ui::Image>();
    spinnerImage->SetColor(kSpinnerColor);
    spinnerImage->SetType(ui::Image::Type::Filled);
    spinnerImage->SetFillMethod(ui::Image::FillMethod::Radial360);
    // Three quarters of a full circle is a 270 degree arc. The gap makes the rotation visible,
    // which a complete, even shape could hide.
    spinnerImage->SetFillAmount(0.75f);
    spinnerImage->SetRaycastTarget(false);
    dialog->loadAniTransform = spinner->GetTransform();

    // A child of the status panel and not of the spinner, so the number stays upright while the
    // arc turns. It is empty until CheckReward writes the first count.
    auto* countDown = Box("CountDown", status, { 0.5f, 0.5f }, { 0, 0 }, { 200, 200 })->GetGameObject();
    dialog->countDownText = Label(countDown, "", 72);
}

void BuildButtons(GameObject* body, LoadAD* dialog)
{
    auto* button = Box("Button", body, { 0.5f, 0 }, { 0, 120 }, { 460, 130 })->GetGameObject();
    // The dialog destroys itself on a click, so the listener keeps a handle it can test and not a
    // bare pointer.
    dialog->button = Clickable(button, kButtonColor, [dialog = Handle(dialog)] {
        if (dialog)
            dialog->OnButtonClick();
    });
    dialog->buttonText = Label(Stretch("Text", button)->GetGameObject(), LoadAD::kWatchText, 52);
    // Greys the button out while no video is ready; the dialog switches it.
    auto* effect = button->AddComponent<GreyOutEffect>();
    effect->SetEnabled(false);
    dialog->watchUiEffects.push_back(Handle<Component>(effect));

    auto* close = Box("Close", body, { 1, 1 }, { -50, -50 }, { 80, 80 })->GetGameObject();
    Clickable(close, kCloseColor, [dialog = Handle(dialog)] {
        if (dialog)
            dialog->OnCloseClick();
    });
    Label(Stretch("Text", close)->GetGameObject(), "X", 44);
}

}

void Register()
{
    auto& engine = Engine::Current();
    // Makes repeated calls harmless: the first registration stays.
    if (!engine.HasTemplate(Const::Resources::LOAD_AD))
        engine.RegisterTemplate(Const::Resources::LOAD_AD, Build);
}

GameObject* Build(GameObject* parent)
{
    auto* root = Stretch(Const::Resources::LOAD_AD, parent)->GetGameObject();
    // LoadAD sits on the root because its Close destroys its own object, which has to take the
    // background and the body with it. It is made before the parts, since their builders write
    // into it.
    auto* dialog = root->AddComponent<LoadAD>();
    // The background takes every tap that misses the body, so the home screen stays still.
    Stretch("Bg", root)->GetGameObject()->AddComponent<ui::Image>()->SetColor(kDimColor);

    auto* body = Box("Content", root, { 0.5f, 0.5f }, { 0, 0 }, kBodySize)->GetGameObject();
    body->AddComponent<ui::Image>()->SetColor(kBodyColor);
    BuildStatus(body, dialog);
    // The width is 900 - 120 = 780, which leaves 60 on each side of the centred text.
    auto* desc = Box("Desc", body, { 0.5f, 0.5f }, { 0, -80 }, { kBodySize.x - 120, 160 })->GetGameObject();
    dialog->descText = Label(desc, LoadAD::kLoadingText, 44);
    BuildButtons(body, dialog);
    return root;
}

}

/*
 * Builds the rate dialog's object tree in code and registers the builder under the dialog's
 * resource name. Build makes the root with its RateUs component, then hangs the background, body,
 * stars and buttons under it and stores the parts the dialog needs in its fields. Taps on stars go
 * through RateStars, whose two events lead back to the dialog; the other buttons call the dialog
 * directly.
 */
#include "screens/RateUsTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ArtParts.h"
#include "foundation/Const.h"
#include "screens/RateStar.h"
#include "screens/RateStars.h"
#include "screens/RateUs.h"
#include "screens/TemplateParts.h"

#include <string>

namespace RateUsTemplate {

using namespace engine;
using namespace TemplateParts;

namespace {

constexpr Vector2 kBodySize { 900, 720 };
constexpr Vector2 kStarSize { 130, 130 };
constexpr float kStarSpacing = 150;
constexpr Color kBodyColor { 1, 1, 1, 1 };
constexpr Color kLitColor { 1, 1, 1, 0 }; // the lit image starts unlit
constexpr Color kButtonColor = ArtParts::Palette::Accent;

void BuildStars(GameObject* body, RateUs* dialog)
{
    // Five stars at 150 units each make the row 750 wide, inside the body's 900.
    auto* row = Box("RateStars", body, { 0.5f, 0.5f }, { 0, -20 }, { kStarSpacing * kStarCount, kStarSize.y });
    auto* stars = row->GetGameObject()->AddComponent<RateStars>();
    for (int i = 0; i < kStarCount; ++i) {
        const std::string name = "Star" + std::to_string(i);
        // Centres the row on x = 0: for five stars the offsets are -300, -150, 0, 150 and 300.
        // Dividing by 2.0f keeps the half step an even count would need.
        const float x = (static_cast<float>(i) - (kStarCount - 1) / 2.0f) * kStarSpacing;
        auto* star = Box(name.c_str(), row->GetGameObject(), { 0.5f, 0.5f }, { x, 0 }, kStarSize)->GetGameObject();
        // An empty star outline; the filled star over it fades in when the star is lit.
        AddButton(star, Color::White(), [stars = Handle(stars), i] {
            // The handle is tested at the tap, since the closure can outlive the component it
            // points to.
            if (stars)
                stars->OnStarClick(i);
        });
        // Relies on AddButton having put an Image on the star; the result is not checked for null.
        star->GetComponent<ui::Image>()->SetSprite(ArtParts::IconSprite(ArtParts::Icon::StarEmpty, ArtParts::Palette::Gold));
        auto* lit = Stretch("Selected", star)->GetGameObject()->AddComponent<ui::Image>();
        lit->SetSprite(ArtParts::IconSprite(ArtParts::Icon::Star, ArtParts::Palette::Gold));
        lit->SetColor(kLitColor);
        // The lit image covers the whole star, so it must let taps through to the button beneath.
        lit->SetRaycastTarget(false);
        // Added last, when the child "Selected" already exists.
        star->AddComponent<RateStar>();
    }
    stars->rateUsEvent.AddListener([dialog = Handle(dialog)] {
        if (dialog)
            dialog->OnRateUs();
    });
    stars->feedbackEvent.AddListener([dialog = Handle(dialog)] {
        if (dialog)
            dialog->OnFeedback();
    });
}

}

void Register()
{
    auto& engine = Engine::Current();
    if (!engine.HasTemplate(Const::Resources::RateUs))
        engine.RegisterTemplate(Const::Resources::RateUs, Build);
}

GameObject* Build(GameObject* parent)
{
    auto* root = Stretch(Const::Resources::RateUs, parent)->GetGameObject();
    auto* dialog = root->AddComponent<RateUs>();
    // The background takes every tap that misses the body, so the home screen stays still.
    auto* bg = Stretch("Bg", root)->GetGameObject()->AddComponent<ui::Image>();
    // Starts fully transparent; the dialog gets hold of the image through bgImage.
    bg->SetColor({ 0, 0, 0, 0 });
    dialog->bgImage = bg;

    auto* body = Box("Content", root, { 0.5f, 0.5f }, { 0, 0 }, kBodySize)->GetGameObject();
    ArtParts::AddRounded(body, kBodyColor, 48);
    dialog->contentTransform = body->GetTransform();
    // A heart on a soft disc half out of the body's top edge.
    auto* badge = Box("Heart", body, { 0.5f, 1 }, { 0, 0 }, { 150, 150 })->GetGameObject();
    ArtParts::AddDisc(badge, ArtParts::Palette::AccentSoft)->SetRaycastTarget(false);
    ArtParts::AddIcon(Stretch("Icon", badge)->GetGameObject(), ArtParts::Icon::ForYou, 84, ArtParts::Palette::Accent);

    // 780 wide, which leaves 60 units free on either side of the body.
    auto* desc = Box("Desc", body, { 0.5f, 1 }, { 0, -170 }, { kBodySize.x - 120, 200 })->GetGameObject();
    dialog->descText = AddText(desc, RateUs::kDefaultText, 44);

    BuildStars(body, dialog);

    auto* button = Box("Button", body, { 0.5f, 0 }, { 0, 110 }, { 420, 120 })->GetGameObject();
    // The corner value 60 is half the height of 120, so the ends are fully round. This button
    // skips the star row and reaches the same OnRateUs as rateUsEvent.
    dialog->button = AddRoundedButton(button, kButtonColor, 60, [dialog = Handle(dialog)] {
        if (dialog)
            dialog->OnRateUs();
    });
    dialog->buttonText = AddText(Stretch("Text", button)->GetGameObject(), "Rate", 48);
    dialog->buttonText->SetColor(ArtParts::Palette::White);

    auto* close = AddCloseButton(body, [dialog = Handle(dialog)] {
        if (dialog)
            dialog->Close();
    });
    dialog->closeTransform = close->GetTransform();
    return root;
}

}

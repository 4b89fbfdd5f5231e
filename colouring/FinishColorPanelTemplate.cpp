/*
 * Builds the finish panel's object tree in code, for square pictures or portrait wallpapers, and
 * registers a builder for each shape with the engine. Build adds the panel component to the root
 * first, because the picture, text and button builders then store handles to their objects in its
 * public fields. Control comes back to the panel by two routes: buttons call its methods through a
 * handle, and the celebration's timeline fires events that BindAnimationEvents ties to it by name.
 * The tree holds no picture or texts yet; those wait for the panel itself.
 */
#include "colouring/FinishColorPanelTemplate.h"

#include "colouring/FinishColorPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Gif.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Animation.h"
#include "engine/ui/BurstEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GifImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/ArtParts.h"
#include "foundation/TemplateParts.h"

#include <functional>
#include <string>

namespace FinishColorPanelTemplate {

using namespace engine;
using Logic::Scripts::Color::FinishColorPanel;

namespace {

constexpr Vector2 kSquareArea { 900, 900 };
// Close to a 9:16 portrait (600 * 16 / 9 is about 1066.7), where the other area is square.
constexpr Vector2 kWallpaperArea { 600, 1066 };
constexpr Color kPageColor { 0.96f, 0.96f, 0.96f, 1 };
constexpr Color kPictureBgColor { 1, 1, 1, 1 };
constexpr Color kButtonColor = ArtParts::Palette::Accent;
constexpr Color kRemoveColor { 0.91f, 0.45f, 0.10f, 1 };
constexpr Color kTextColor { 0.2f, 0.2f, 0.2f, 1 };
constexpr Color kButtonTextColor { 1, 1, 1, 1 };

using TemplateParts::Box;
using TemplateParts::Stretch;

constexpr const char* kCelebrationGif = "finish_celebration";

// The panel's own timeline: two volleys of fireworks with their sound, the count of shown
// fireworks and its loop, then the effect stops.
std::shared_ptr<const ui::AnimationClip> CelebrationClip()
{
    // Built on first use and then shared by all panels, which is why it is handed out as const.
    // The clip's 4.4 s length matches the time of its last event, so shortening one means moving
    // the other.
    static const auto clip = [] {
        auto made = std::make_shared<ui::AnimationClip>("FinishColor", 4.4f);
        // The names are plain strings that the compiler cannot check, so renaming a handler means
        // changing it here and in the panel's binding too. PlayFireSound takes a float, hence the
        // extra 0.1 on its events.
        made->AddEvent(0.4f, "ShowFireworks")
            .AddEvent(0.4f, "PlayFireSound", 0.1f)
            .AddEvent(0.6f, "ShowFirework")
            .AddEvent(1.0f, "ShowFireworksLoop")
            .AddEvent(2.4f, "ShowFireworks")
            .AddEvent(2.4f, "PlayFireSound", 0.1f)
            .AddEvent(4.4f, "StopFirework");
        return made;
    }();
    return clip;
}

// Creates centred text that ignores raycasts, so a caption lying over a button does not take the
// tap meant for it.
ui::Text* Label(GameObject* object, std::string text, int size, Color color)
{
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A button calling `click` on the panel while it is alive.
GameObject* PanelButton(const char* name, GameObject* parent, Vector2 position, Color color, const char* caption,
    FinishColorPanel* panel, void (FinishColorPanel::*click)(), char32_t icon, float width = 300)
{
    // Anchored to the middle of the page's bottom edge, so a larger y puts the button higher. The
    // corner radius of 58 is half the height of 116, which makes both ends full half circles.
    auto* object = Box(name, parent, { 0.5f, 0 }, position, { width, 116 })->GetGameObject();
    ArtParts::AddRounded(object, color, 58);
    object->AddComponent<ui::Button>()->onClick.AddListener([panel = Handle(panel), click] {
        if (panel)
            (panel.Get()->*click)();
    });
    // The icon at the left end, the caption in the room right of it.
    ArtParts::AddIcon(Box("Icon", object, { 0, 0.5f }, { 70, 0 }, { 64, 64 })->GetGameObject(), icon, 56,
        kButtonTextColor);
    // The insets leave the caption 160 units of a 300-wide button (300 - 110 - 30), and 300 units
    // of the 440-wide one. A longer caption or a larger font has to fit in that.
    auto* text = Stretch("Text", object);
    text->SetOffsetMin({ 110, 0 });
    text->SetOffsetMax({ -30, 0 });
    Label(text->GetGameObject(), caption, 40, kButtonTextColor);
    return object;
}

void BuildPicture(GameObject* root, FinishColorPanel* panel, bool wallpaper)
{
    Vector2 area = wallpaper ? kWallpaperArea : kSquareArea;
    auto* frame = Box("Picture", root, { 0.5f, 0.5f }, { 0, 160 }, area)->GetGameObject();
    auto* bg = frame->AddComponent<ui::Image>();
    bg->SetColor(kPictureBgColor);
    // Only the background image is switched off, not its object: the frame is the parent of the
    // picture, the celebration and the effect, and deactivating it would hide them all.
    bg->SetEnabled(false);
    panel->coloredBg = bg;

    auto* picture = Stretch("ColoredImage", frame)->GetGameObject();
    panel->coloredImage = picture->AddComponent<ui::RawImage>();
    picture->SetActive(false);

    // The celebration: confetti over the picture, and the panel's animation, which plays with it
    // and sets off the fireworks.
    auto* gif = Stretch("Gif", frame)->GetGameObject();
    auto* celebration = gif->AddComponent<ui::GifImage>();
    celebration->SetRaycastTarget(false);
    // Takes a function instead of a loaded animation, which leaves the moment of loading to the
    // GIF component.
    celebration->SetAnimationLoader([] { return Resources::Load<GifAnimation>(kCelebrationGif); });
    panel->gifImage = celebration;
    // Sits on the same object as the GIF, so activating or hiding that one object governs both.
    auto* animation = gif->AddComponent<ui::Animation>();
    animation->SetClip(CelebrationClip());
    panel->BindAnimationEvents(*animation);
    gif->SetActive(false);

    // A sibling of the celebration, not its child, so hiding the GIF object does not by itself
    // hide the fireworks.
    auto* effect = Stretch("Effect", frame)->GetGameObject();
    effect->AddComponent<ui::BurstEffect>();
    panel->effectTransform = effect->GetTransform();
    effect->SetActive(false);
}

void BuildTexts(GameObject* root, FinishColorPanel* panel, bool wallpaper)
{
    // Offsets run down from the top edge: the taller wallpaper picture gets its texts 40 units
    // higher than the square one.
    float top = wallpaper ? -120 : -160;
    auto* count = Box("FinishPicText", root, { 0.5f, 1 }, { 0, top }, { 960, 80 })->GetGameObject();
    panel->finishPicText = Label(count, "", 52, kTextColor);
    count->SetActive(false);
    auto* beat = Box("BeatText", root, { 0.5f, 1 }, { 0, top - 80 }, { 960, 70 })->GetGameObject();
    panel->beatText = Label(beat, "", 40, kTextColor);
    beat->SetActive(false);
}

void BuildButtons(GameObject* root, FinishColorPanel* panel, bool wallpaper)
{
    // Share and Save stand 340 apart and are 300 wide, leaving a gap of 40 between them.
    PanelButton("Share", root, { -170, 260 }, kButtonColor, "Share", panel, &FinishColorPanel::OnShareClick,
        ArtParts::Icon::Share);
    PanelButton("Download", root, { 170, 260 }, kButtonColor, "Save", panel, &FinishColorPanel::OnDownloadClick,
        ArtParts::Icon::Save);
    // A rewarded video takes the watermark off (the video mark says so); a wallpaper's comes off free.
    auto* remove = PanelButton("RemoveWater", root, { 0, 110 }, kRemoveColor, "No watermark", panel,
        &FinishColorPanel::OnRemoveWaterClick, wallpaper ? ArtParts::Icon::Wallpaper : ArtParts::Icon::Rewarded, 440);
    // The one button the panel keeps a handle to; the objects returned for the other two are
    // dropped.
    panel->removeWaterTransform = remove->GetTransform();
}

// A registered builder receives just the parent, so these two wrappers fix the wallpaper flag.
GameObject* BuildSquare(GameObject* parent) { return Build(parent, false); }
GameObject* BuildWallpaper(GameObject* parent) { return Build(parent, true); }

}

// Each name is checked separately, so calling this again is harmless and a template already
// registered under either name stays in place. Registration belongs to the current engine; another
// engine instance needs its own call.
void Register()
{
    auto& engine = Engine::Current();
    if (!engine.HasTemplate(kName))
        engine.RegisterTemplate(kName, BuildSquare);
    if (!engine.HasTemplate(kWallpaperName))
        engine.RegisterTemplate(kWallpaperName, BuildWallpaper);
}

GameObject* Build(GameObject* parent, bool wallpaper)
{
    auto* root = Stretch(wallpaper ? kWallpaperName : kName, parent)->GetGameObject();
    auto* panel = root->AddComponent<FinishColorPanel>();
    panel->canvasGroup = root->AddComponent<ui::CanvasGroup>();
    // The page takes every tap, so the colouring page below stays still.
    root->AddComponent<ui::Image>()->SetColor(kPageColor);
    BuildPicture(root, panel, wallpaper);
    BuildTexts(root, panel, wallpaper);
    BuildButtons(root, panel, wallpaper);
    return root;
}

}

/*
 * Builds the whole object tree of the colouring screen in code and offers it to the engine as
 * templates. BuildColorPaintPage makes the working page: the picture layers, the number strip, the
 * zoom helpers and the restore button. AddScreenParts then takes that page and adds the
 * controller, bars, loading overlay and finish panels, storing handles to them in the controller's
 * fields. Siblings made later stand over earlier ones, so the order of creation is part of the
 * layout. FitPictureViews and LabelScreenPoint serve a page that is already built and read the
 * picture held by the colour manager.
 */
#include "colouring/ColorPaintTemplate.h"

#include "colouring/ColorManager.h"
#include "colouring/ColorPaintInit.h"
#include "colouring/FillColorMachine.h"
#include "colouring/FinishColorPanel.h"
#include "colouring/FinishColorPanelTemplate.h"
#include "colouring/NumberItemView.h"
#include "colouring/NumbersListView.h"
#include "colouring/PinchZoom.h"
#include "colouring/PopAniView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/ArtParts.h"
#include "foundation/Loading.h"
#include "foundation/MoveView.h"
#include "foundation/ProgressFillBar.h"
#include "foundation/TemplateParts.h"

#include <cmath>

namespace Logic::Scripts::Color {

using namespace engine;
using Logic::ColorLib::View::NumberItemView;

namespace {

using TemplateParts::Box;
using TemplateParts::Stretch;
namespace Icon = ArtParts::Icon;
namespace Palette = ArtParts::Palette;

// The text fills its parent and takes no taps itself, so the graphic behind it stays the target.
// Callers may recolour the result, as ScreenButton does.
ui::Text* Label(GameObject* parent, const char* name, const char* text, int size)
{
    auto* label = Stretch(name, parent)->GetGameObject()->AddComponent<ui::Text>();
    label->SetFontSize(size);
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->SetText(text);
    label->SetColor(Palette::Ink);
    label->SetRaycastTarget(false);
    return label;
}

// How a screen button looks: its shape and colour, an icon and an optional caption beside it.
struct ButtonLook {
    engine::Color background;
    engine::Color ink;
    char32_t icon;
    const char* caption = nullptr;
    bool disc = false; // a round button (icon only) instead of a pill
};

// A button that calls the screen's handler while the screen exists.
GameObject* ScreenButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
    ColorPaintInit* screen, void (ColorPaintInit::*handler)(), const ButtonLook& look)
{
    auto* object = Box(name, parent, anchor, position, size)->GetGameObject();
    // A corner radius of half the height makes the pill's ends full half circles: a button 260 by
    // 96 gets a radius of 48.
    if (look.disc)
        ArtParts::AddDisc(object, look.background);
    else
        ArtParts::AddRounded(object, look.background, static_cast<int>(size.y / 2));
    // The listener holds a handle and tests it at each click, because the button may still fire
    // when the screen component has gone. The member pointer lets this one function serve every
    // screen button.
    object->AddComponent<ui::Button>()->onClick.AddListener([screen = Handle(screen), handler] {
        if (screen)
            (screen.Get()->*handler)();
    });
    // The icon scales with the button's height: a disc of 100 gets an icon of 55, a pill of 96 one
    // of 48.
    const int iconSize = static_cast<int>(size.y * (look.disc ? 0.55f : 0.5f));
    if (!look.caption) {
        ArtParts::AddIcon(Stretch("Icon", object)->GetGameObject(), look.icon, iconSize, look.ink);
        return object;
    }
    // The icon at the left end, the caption in the room right of it.
    const float inset = size.y * 0.6f;
    // For a height of 100 the icon's centre is 60 from the left end. The glyph is 50 wide and so
    // ends at 85, while the caption's room starts at 60 + 35 = 95 and stops 30 short of the right
    // end.
    ArtParts::AddIcon(
        Box("Icon", object, { 0, 0.5f }, { inset, 0 }, { size.y, size.y })->GetGameObject(), look.icon, iconSize, look.ink);
    auto* caption = Stretch("Text", object);
    caption->SetOffsetMin({ inset + size.y * 0.35f, 0 });
    caption->SetOffsetMax({ -size.y * 0.3f, 0 });
    auto* text = Label(caption->GetGameObject(), "Caption", look.caption, static_cast<int>(size.y * 0.34f));
    text->SetColor(look.ink);
    // A caption wider than its room runs on in one line instead of wrapping to a second.
    text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    return object;
}

// A cell: swatch (the button), number, progress ring and finished mark inside a content part
// that grows when selected.
GameObject* BuildCell(GameObject* parent, const char* name)
{
    // Used both for the list's "NumberItem" template and for the page's single "AniItem", so a
    // change here shows in both.
    auto* cell = GameObject::CreateUI(name, parent);
    cell->GetRectTransform()->SetSizeDelta(ColorPaintPage::kCellSize);
    auto* view = cell->AddComponent<NumberItemView>();
    view->canvasGroup = cell->AddComponent<ui::CanvasGroup>();
    // Everything visible hangs under this child, so scaling it leaves the cell's own rectangle,
    // and with it the spacing of the list, unchanged.
    auto* content = Stretch("Content", cell);
    view->contentTransform = Handle<Transform>(content);
    auto* swatch = Box("Swatch", content->GetGameObject(), { 0.5f, 0.5f }, { 0, 10 }, { 96, 96 });
    // Round swatches; the view sets their colour.
    view->colorImg = ArtParts::AddDisc(swatch->GetGameObject(), Palette::White);
    auto* button = swatch->GetGameObject()->AddComponent<ui::Button>();
    button->onClick.AddListener([view = Handle(view)] {
        if (view)
            view->OnClick();
    });
    auto* number = Stretch("Number", swatch->GetGameObject());
    auto* text = number->GetGameObject()->AddComponent<ui::Text>();
    text->SetFontSize(36);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    view->numberText = text;
    auto* bar = Box("ProgressBar", content->GetGameObject(), { 0.5f, 0 }, { 0, 16 }, { 80, 10 });
    ArtParts::AddRounded(bar->GetGameObject(), Palette::Track, 5);
    auto* fill = Stretch("ProgressImg", bar->GetGameObject())->GetGameObject()->AddComponent<ui::Image>();
    // A filled image draws just the fraction it is given, so the bar starts empty.
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillAmount(0);
    fill->SetColor(Palette::Green);
    auto* progress = bar->GetGameObject()->AddComponent<ProgressFillBar>();
    // Cells are reused for other numbers, so the bar must be able to go back.
    progress->canReduce = true;
    view->progressFillBar = progress;
    // The finished mark sweeps in round the swatch's centre: a white disc with the tick cut out,
    // so the tick shows in the swatch's own colour.
    auto* finish = Box("Finish", swatch->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 64, 64 });
    auto* mark = finish->GetGameObject()->AddComponent<ui::Image>();
    mark->SetSprite(ArtParts::IconSprite(Icon::Finished, Palette::White));
    mark->SetRaycastTarget(false);
    mark->SetType(ui::Image::Type::Filled);
    mark->SetFillMethod(ui::Image::FillMethod::Radial360);
    // With a radial fill the amount is the share of the full turn that is drawn: 0 shows nothing,
    // 0.25 a quarter. The mark starts both empty and inactive, so a new cell counts as unfinished
    // until its view changes that.
    mark->SetFillAmount(0);
    view->finishImg = mark;
    finish->GetGameObject()->SetActive(false);
    return cell;
}

// The burst at the finger: round dots around the tap, in the filled colour, that grow and fade.
// Unseen until the first tap shows it.
GameObject* BuildPop(GameObject* parent)
{
    auto* pop = GameObject::CreateUI("PopAniView", parent);
    pop->GetRectTransform()->SetSizeDelta({ 120, 120 });
    auto* view = pop->AddComponent<ColorLib::UI::Pop::PopAniView>();
    view->canvasGroup = pop->AddComponent<ui::CanvasGroup>();
    view->canvasGroup->SetAlpha(0);
    // An alpha of 0 hides the burst but would not stop it from catching touches. It appears right
    // under the finger, so it must let them through to the picture.
    view->canvasGroup->SetBlocksRaycasts(false);
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Eight dots stand 45 degrees apart, large ones far out alternating with small ones nearer
        // in. Dot 0 is at (46, 0) with size 22, dot 1 at about (24, 24) with size 14. The large
        // ones reach 46 + 11 = 57, just inside the half width of 60.
        const float angle = static_cast<float>(i) * 6.2831853f / kDots;
        const float reach = i % 2 ? 34.0f : 46.0f, size = i % 2 ? 14.0f : 22.0f;
        auto* dot = Box("Dot", pop, { 0.5f, 0.5f }, { reach * std::cos(angle), reach * std::sin(angle) }, { size, size })
                        ->GetGameObject();
        auto* item = dot->AddComponent<ColorLib::UI::Pop::PopItem>();
        item->bgImage = ArtParts::AddDisc(dot, Palette::White);
        item->bgImage->SetRaycastTarget(false);
        view->items.push_back(item);
    }
    return pop;
}

// Both heights are measured down from the top edge. The bar's centre is at -70 and the ad panel's
// at -140 - 60 = -200, so the panel begins exactly where the bar ends.
constexpr float kTopHeight = 140;
constexpr float kAdHeight = 120;

// Needs a page fresh from BuildColorPaintPage and must run once for it, since each call adds
// another controller and another set of panels. The controller is created first because the
// buttons below bind to it.
void AddScreenParts(const ColorPaintPage& page)
{
    auto* root = page.root;
    auto* screen = root->AddComponent<ColorPaintInit>();
    const Vector2 size = page.screen;

    // The ad panel stands under the top bar and the top bar over everything of the page.
    auto* ad = Box("AdPanel", root, { 0.5f, 1 }, { 0, -kTopHeight - kAdHeight / 2 }, { size.x, kAdHeight });
    auto* adView = ad->GetGameObject()->AddComponent<MoveView>();
    adView->moveViewType = MoveView::MoveViewType::Top;
    // The delays stagger the slides: 0.1 for the number strip, 0.2 for the ad panel, and
    // MoveView's default for the top bar.
    adView->delay = 0.2f;
    screen->adView = Handle(adView);

    auto* top = Box("TopPanel", root, { 0.5f, 1 }, { 0, -kTopHeight / 2 }, { size.x, kTopHeight });
    top->GetGameObject()->AddComponent<ui::Image>()->SetColor(engine::Color::White());
    auto* topView = top->GetGameObject()->AddComponent<MoveView>();
    topView->moveViewType = MoveView::MoveViewType::Top;
    screen->topPanel = Handle(topView);
    ScreenButton("BackButton", top->GetGameObject(), { 0, 0.5f }, { 80, 0 }, { 100, 100 }, screen,
        &ColorPaintInit::OnBackClick, { Palette::Shade, Palette::Ink, Icon::Back, nullptr, true });
    auto* hint = ScreenButton("HintButton", top->GetGameObject(), { 1, 0.5f }, { -80, 0 }, { 100, 100 }, screen,
        &ColorPaintInit::OnHintClick, { Palette::AccentSoft, Palette::Accent, Icon::Hint, nullptr, true });
    // The counter sits on the button object itself, and its aniTransform is that same object, so
    // the bounce moves the bulb and the badge together.
    auto* counter = hint->AddComponent<HintCount>();
    // The hints left, on a badge at the bulb's upper right.
    auto* badge = Box("Count", hint, { 1, 1 }, { -12, -12 }, { 52, 52 })->GetGameObject();
    ArtParts::AddDisc(badge, Palette::Accent)->SetRaycastTarget(false);
    auto* count = badge->AddComponent<ui::Text>();
    count->SetFontSize(30);
    count->SetAlignment(ui::TextAnchor::MiddleCenter);
    // The badge is narrow and may show "AD" as well as a number; overflow keeps the text on one
    // line.
    count->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    count->SetColor(Palette::White);
    count->SetRaycastTarget(false);
    counter->hintCount = Handle(count);
    counter->aniTransform = Handle(hint->GetTransform());
    screen->hintCount = Handle(counter);
    screen->hintTransform = Handle(hint->GetTransform());
    // Hidden at first. The controller can still reach the button through hintTransform to show it.
    hint->SetActive(false);

    // The slide is added here and not in BuildColorPaintPage, so a page built without the screen
    // parts has its strip standing at rest.
    auto* numberView = page.numberPanel->AddComponent<MoveView>();
    numberView->moveViewType = MoveView::MoveViewType::Bottom;
    numberView->delay = 0.1f;
    screen->numberView = Handle(numberView);
    // One group on the colour view acts on the paper and both picture layers at once, as they all
    // lie on or under that object.
    screen->colorCanvasGroup = Handle(page.colorView->AddComponent<ui::CanvasGroup>());

    // The overlay covers the page while loading or leaving; the finish panels come over it.
    auto* overlay = Stretch("Loading", root)->GetGameObject();
    overlay->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0.9f });
    auto* loading = overlay->AddComponent<Loading>();
    auto* bar = Box("ProgressBar", overlay, { 0.5f, 0.5f }, { 0, 0 }, { 600, 24 });
    ArtParts::AddRounded(bar->GetGameObject(), Palette::Track, 12);
    auto* fill = Stretch("ProgressImg", bar->GetGameObject())->GetGameObject()->AddComponent<ui::Image>();
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillAmount(0);
    fill->SetColor(Palette::Accent);
    bar->GetGameObject()->AddComponent<ProgressFillBar>();
    auto* spinner = Box("Spinner", overlay, { 0.5f, 0.5f }, { 0, 0 }, { 110, 110 });
    auto* ring = spinner->GetGameObject()->AddComponent<ui::Image>();
    ring->SetSprite(ArtParts::Spinner());
    ring->SetColor(Palette::Accent);
    loading->loadingTransform = Handle<Transform>(spinner);
    // The button's centre is 160 below the middle, so it spans 112 to 208 and stays clear of the
    // spinner, which reaches 55 down.
    ScreenButton("CancelButton", overlay, { 0.5f, 0.5f }, { 0, -160 }, { 260, 96 }, screen,
        &ColorPaintInit::OnCancelLoading, { Palette::Shade, Palette::Ink, Icon::Close, "Cancel" });

    // The first pass builds the plain finish panel, the second the one for wallpaper records. Each
    // has its own Restart and Continue buttons, but both sets call the same handlers, so the
    // controller must work out which panel is in use.
    for (bool wallpaper : { false, true }) {
        auto* panelObject = FinishColorPanelTemplate::Build(root, wallpaper);
        ScreenButton("RestartButton", panelObject, { 0, 1 }, { 170, -70 }, { 300, 100 }, screen,
            &ColorPaintInit::OnRestartClick, { Palette::Shade, Palette::Ink, Icon::Restart, "Restart" });
        ScreenButton("ContinueButton", panelObject, { 1, 1 }, { -170, -70 }, { 300, 100 }, screen,
            &ColorPaintInit::OnContinueClick, { Palette::Accent, Palette::White, Icon::Continue, "Continue" });
        // Both panels start hidden, whereas the loading overlay is not switched off here.
        panelObject->SetActive(false);
        (wallpaper ? screen->finishColorPanelWallpaper : screen->finishColorPanel)
            = Handle(panelObject->GetComponent<FinishColorPanel>());
    }
}

}

// Builds a page that works without ColorPaintInit and returns pointers into its tree. The colour
// view comes back inactive, so the caller must activate it to show a picture.
ColorPaintPage BuildColorPaintPage(Engine& engine, GameObject* parent, Vector2 referenceSize, const char* name)
{
    // The list finds its cells by this template name, so it must be registered before the list is
    // used. The check lets several pages be built on one engine.
    if (!engine.HasTemplate("NumberItem"))
        engine.RegisterTemplate("NumberItem", [](GameObject* parent) { return BuildCell(parent, "NumberItem"); });

    ColorPaintPage page;
    const Vector2 pixels { static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight()) };
    page.root = Stretch(name, parent)->GetGameObject();
    auto* root = page.root;
    // On its own the page is a canvas that sizes itself to the screen; inside another screen's
    // canvas (the home's) it covers its parent instead, so it is stretched over it.
    // Scaled to fit the width, so the picture and the strip keep their proportions on a
    // smaller window.
    auto* scaler = TemplateParts::WidthScaledCanvas(root, referenceSize);
    // Converts window pixels to canvas units. With a reference width of 1080, a window of 540 by
    // 960 has a scale of 0.5 and gives 1080 by 1920. The sizes below are worked out from this
    // once, at build time.
    const Vector2 screen = pixels / scaler->GetScaleFactor(pixels);
    page.screen = screen;
    const float strip = ColorPaintPage::kStripHeight;

    // The view takes all the room above the strip. If the strip were 300 high on a screen of 1920,
    // the view would be 1620 high with its centre at 300 + 810 = 1110.
    page.colorView = Box(
        "ColorView", root, { 0, 0 }, { screen.x / 2, strip + (screen.y - strip) / 2 }, { screen.x, screen.y - strip })
                         ->GetGameObject();
    page.colorView->SetActive(false);
    // The paper behind the picture: open regions are transparent in the colour layer.
    page.colorView->AddComponent<ui::Image>()->SetColor(engine::Color::White());
    // The 2048 squares are only starting sizes; FitPictureViews sets the real ones once a texture
    // is loaded. The edit layer is made before the line layer so that the lines lie over the
    // colours.
    auto* picture = Box("RawImage", page.colorView, { 0.5f, 0.5f }, { 0, 0 }, { 2048, 2048 });
    auto* edit = Box("EditImage", picture->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 2048, 2048 });
    auto* line = Box("LineImage", picture->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 2048, 2048 });
    // A point without size, anchored to the picture's lower left corner. As a child of the picture
    // it follows that corner through panning, zooming and resizing.
    auto* origin = Box("Origin", picture->GetGameObject(), { 0, 0 }, { 0, 0 }, { 0, 0 });
    page.machine = page.colorView->AddComponent<Logic::ColorLib::Machine::FillColorMachine>();
    page.machine->editImageView = edit->GetGameObject()->AddComponent<ui::RawImage>();
    // Despite its name, colorImageView is the line layer; the colours are drawn in editImageView.
    page.machine->colorImageView = line->GetGameObject()->AddComponent<ui::RawImage>();
    page.pinch = picture->GetGameObject()->AddComponent<Logic::ColorLib::PinchZoom>();
    page.pinch->coordinateTransform = Handle<Transform>(origin);

    // The bar line stays where the strip rests, whether or not the strip has slid in yet.
    auto* area = Box("NumberArea", root, { 0, 0 }, { screen.x / 2, strip / 2 }, { screen.x, strip });
    // The order is lower left, upper left, lower right, upper right, and areaVector keeps it:
    // entries 1 and 3 mark the strip's upper edge.
    const Vector2 corners[4] = { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
    for (int i = 0; i < 4; ++i) {
        auto barName = "Bar" + std::to_string(i);
        page.pinch->areaVector[i]
            = Handle<Transform>(Box(barName.c_str(), area->GetGameObject(), corners[i], { 0, 0 }, { 0, 0 }));
    }
    auto* panel = Box("NumberPanel", root, { 0, 0 }, { screen.x / 2, strip / 2 }, { screen.x, strip });
    page.numberPanel = panel->GetGameObject();
    panel->GetGameObject()->AddComponent<ui::Image>()->SetColor(Palette::White);
    auto* viewport = Stretch("NumbersList", panel->GetGameObject());
    viewport->GetGameObject()->AddComponent<ui::RectMask2D>();
    auto* scroll = viewport->GetGameObject()->AddComponent<ui::ScrollRect>();
    auto* content = GameObject::CreateUI("Content", viewport->GetGameObject())->GetRectTransform();
    // The content is pinned to the viewport's left edge and takes its full height. Its width is
    // sizeDelta.x alone, which starts at 0.
    content->SetAnchorMin({ 0, 0 });
    content->SetAnchorMax({ 0, 1 });
    content->SetSizeDelta({ 0, 0 });
    scroll->SetContent(content);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    page.list = viewport->GetGameObject()->AddComponent<ui::RecyclingListView>();
    page.list->SetArrangement(ui::ListArrangement::LeftToRight);
    page.list->AddItemTemplate({ "NumberItem", 0 });
    page.numbers = viewport->GetGameObject()->AddComponent<Logic::ColorLib::View::NumbersListView>();
    page.numbers->loopList = page.list;

    // A spare cell outside the list. It hangs on the root, so the viewport's mask does not clip it
    // when it is shown.
    auto* ani = BuildCell(root, "AniItem");
    ani->SetActive(false);
    page.numbers->aniTransform = Handle<Transform>(ani->GetTransform());

    page.restoreButton = Box("RestoreButton", root, { 1, 1 }, { -60, -60 }, { 80, 80 })->GetGameObject();
    ArtParts::AddDisc(page.restoreButton, { 1, 1, 1, 0.92f });
    ArtParts::AddIcon(Stretch("Icon", page.restoreButton)->GetGameObject(), Icon::FitZoom, 44, Palette::Ink);
    page.restoreButton->AddComponent<ui::Button>()->onClick.AddListener([pinch = Handle(page.pinch)] {
        if (pinch)
            pinch->OnRestoreScale();
    });
    page.pinch->scaleRestoreTransform = Handle<GameObject>(page.restoreButton);
    return page;
}

// Gives the picture and both layers one unit per texture pixel, so a texture of 1024 by 1536 sets
// all three to that size. Call it after the picture is loaded; with no filler or no texture it
// leaves the sizes alone.
void FitPictureViews(Logic::ColorLib::Machine::FillColorMachine& machine, Logic::ColorLib::PinchZoom& pinch)
{
    auto filler = Logic::ColorLib::ColorManager::Instance()->ColorFiller;
    if (!filler || !filler->GetPdfTexture())
        return;
    const Vector2 size { static_cast<float>(filler->GetPdfTexture()->GetWidth()),
        static_cast<float>(filler->GetPdfTexture()->GetHeight()) };
    pinch.GetRectTransform()->SetSizeDelta(size);
    // The layers are anchored to a point and not stretched, so resizing the picture alone would
    // leave them at their old size. A view that is not set is skipped.
    for (const auto& view : { machine.editImageView, machine.colorImageView })
        if (view)
            view->GetRectTransform()->SetSizeDelta(size);
}

// Finds where a number's label stands on the screen at the current pan and zoom. If several
// regions carry the number, the first one met is used. The result is empty when no picture is
// loaded or no region has the number.
std::optional<Vector2> LabelScreenPoint(Logic::ColorLib::PinchZoom& pinch, int number)
{
    const auto& filler = Logic::ColorLib::ColorManager::Instance()->ColorFiller;
    if (!filler)
        return std::nullopt;
    const Vector2 origin = pinch.CoordinateScreenPoint();
    // Screen pixels per picture pixel. With k = 1, an origin of (100, 900) and a centre of (30,
    // 40), the result is (130.5, 859.5): y is subtracted, so a larger picture y gives a smaller
    // screen y.
    const float k = pinch.GetZoom() * pinch.ScreenSizeScale();
    for (const auto& [region, centre] : filler->GetRegionNumberCenters())
        if (centre.Number == number)
            return Vector2 { origin.x + k * static_cast<float>(centre.Center.X) + 0.5f,
                origin.y - k * static_cast<float>(centre.Center.Y) - 0.5f };
    return std::nullopt;
}

// May be called again on the same engine, as names already registered are skipped. The phone and
// pad templates differ only in name and reference size.
void RegisterColorPaintTemplates(Engine& engine)
{
    if (!engine.HasTemplate("PopAniView"))
        engine.RegisterTemplate("PopAniView", BuildPop);
    const std::pair<const char*, Vector2> variants[]
        = { { "ColorPaint", ColorPaintPage::kReferenceSize }, { "ColorPaintPad", ColorPaintPage::kPadReferenceSize } };
    for (const auto& variant : variants) {
        if (engine.HasTemplate(variant.first))
            continue;
        // The name and size are copied into the factory because the local array is gone by the
        // time it runs. The engine is held by reference and must outlive the template.
        engine.RegisterTemplate(variant.first,
            [&engine, name = std::string(variant.first), reference = variant.second](GameObject* parent) {
                // The page has to come first: the screen parts attach to its objects and must
                // stand over them.
                auto page = BuildColorPaintPage(engine, parent, reference, name.c_str());
                AddScreenParts(page);
                return page.root;
            });
    }
}

}

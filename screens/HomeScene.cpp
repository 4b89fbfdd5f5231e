/*
 * Registers the home scene and assembles it in code when it is built. RegisterHomeScene makes the
 * templates known first, because BuildHome later instantiates the panels, the theme page and the
 * honors overlay from them. BuildHome hangs everything under one inactive object, fills the
 * handles of its HomeManager as the parts appear, and activates the object last. Sibling order is
 * drawing order here, so the sequence of the build steps decides what covers what. The button
 * callbacks hold handles rather than raw pointers and do nothing once their target is gone.
 */
#include "screens/HomeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/ArtParts.h"
#include "foundation/Const.h"
#include "foundation/EventSystemManager.h"
#include "foundation/MoveView.h"
#include "foundation/TabLayout.h"
#include "screens/BannerTemplates.h"
#include "screens/BaseContent.h"
#include "screens/ClassifyTemplates.h"
#include "screens/ContinueTips.h"
#include "screens/DiscoveryTemplates.h"
#include "screens/HomeManager.h"
#include "screens/HonorClaim.h"
#include "screens/HonorTemplates.h"
#include "screens/MyWorkTemplates.h"
#include "screens/RecommendTemplates.h"
#include "screens/TemplateParts.h"
#include "screens/ThemeDetailsContent.h"

#include <string>

namespace HomeScene {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector2;
namespace ui = engine::ui;

// Layout units of the canvas; the tab widths are derived from x, 1080 / 4 = 270 each.
constexpr Vector2 kReference { 1080, 1920 };
// Titles and icons are parallel arrays indexed by tab. Their order must match the panel list in
// BuildHome and HomeManager::kHonorTab, and the tab loop counts on exactly four entries.
constexpr const char* kTabTitles[] = { "Library", "Discover", "Daily", "My Works" };
constexpr char32_t kTabIcons[] = { ArtParts::Icon::Library, ArtParts::Icon::Discover, ArtParts::Icon::Daily,
    ArtParts::Icon::MyWorks };

// A rectangle covering its parent but for `bottom` units along the bottom edge.
engine::RectTransform* AboveBar(const char* name, GameObject* parent, float bottom)
{
    // With the parent 1920 high and `bottom` 160, the rectangle becomes 1760 high and its centre
    // moves up by 80, so it spans 160 to 1920: the top edge stays flush and only the strip at the
    // bottom is left free. This relies on a centred pivot.
    auto* rect = TemplateParts::Stretch(name, parent);
    rect->SetSizeDelta({ 0, -bottom });
    rect->SetAnchoredPosition({ 0, bottom / 2 });
    return rect;
}

// Builds the bar along the bottom edge with one TabItem per title, and hands the finished
// TabLayout to the home. A tap goes from the tab's button to TabLayout::OnItemClick with the tab's
// index.
void BuildTabBar(HomeManager* home, GameObject* homeObject)
{
    auto* bar = GameObject::CreateUI("TabLayout", homeObject);
    auto* rect = bar->GetRectTransform();
    // Anchored to the full bottom edge with the pivot on it, so a width delta of 0 means as wide
    // as the parent and the bar grows upwards from the edge.
    rect->SetAnchorMin({ 0, 0 });
    rect->SetAnchorMax({ 1, 0 });
    rect->SetPivot({ 0.5f, 0 });
    rect->SetSizeDelta({ 0, kTabBarHeight });
    rect->SetAnchoredPosition({ 0, 0 });
    bar->AddComponent<ui::Image>()->SetColor(engine::Color::White());
    // A hairline along the top edge parts the bar from the page above it.
    auto* line = TemplateParts::Stretch("Line", bar);
    // Raising the lower anchor to the top collapses the vertical stretch, which makes the size
    // delta of 2 the actual height; the pivot at the top keeps the line inside the bar.
    line->SetAnchorMin({ 0, 1 });
    line->SetPivot({ 0.5f, 1 });
    line->SetSizeDelta({ 0, 2 });
    line->GetGameObject()->AddComponent<ui::Image>()->SetColor(ArtParts::Palette::Track);
    auto* tabs = bar->AddComponent<TabLayout>();
    const float width = kReference.x / 4;
    for (int i = 0; i < 4; ++i) {
        // Centres are measured from the bar's left edge: tab 0 sits at 270 * 0.5 = 135, tab 3 at
        // 270 * 3.5 = 945.
        auto* object = TemplateParts::Box(
            ("Tab" + std::to_string(i)).c_str(), bar, { 0, 0.5f }, { width * (i + 0.5f), 0 }, { width, kTabBarHeight })
                           ->GetGameObject();
        auto* item = object->AddComponent<TabItem>();
        // The button's own graphic is fully transparent and serves only as the tap area. The index
        // is captured by value, since the loop variable is gone when the tap comes.
        TemplateParts::AddButton(object, { 1, 1, 1, 0 }, [tabs = Handle(tabs), i] {
            if (tabs)
                tabs->OnItemClick(i);
        });
        // The tab's image is its icon: grey when not chosen, in the accent colour when chosen.
        auto* icon = TemplateParts::Box("Icon", object, { 0.5f, 0.5f }, { 0, 18 }, { 76, 76 })->GetGameObject();
        item->image = icon->AddComponent<ui::Image>();
        item->image->SetRaycastTarget(false);
        item->sprites = { ArtParts::IconSprite(kTabIcons[i], ArtParts::Palette::InkSoft),
            ArtParts::IconSprite(kTabIcons[i], ArtParts::Palette::Accent) };
        item->image->SetSprite(item->sprites[0]);
        item->text = TemplateParts::AddText(
            TemplateParts::Box("Text", object, { 0.5f, 0.5f }, { 0, -42 }, { width, 44 })->GetGameObject(),
            kTabTitles[i], 28);
        // Same order as the sprites: 0 not chosen, 1 chosen.
        item->textColor = { ArtParts::Palette::InkSoft, ArtParts::Palette::Accent };
        item->text->SetColor(item->textColor[0]);
        auto* dot = TemplateParts::Box("RedNotice", object, { 0.5f, 0.5f }, { 38, 50 }, { 22, 22 })->GetGameObject();
        item->redNoticeImg = ArtParts::AddDisc(dot, ArtParts::Palette::Danger);
        item->redNoticeImg->SetRaycastTarget(false);
        dot->SetActive(false);
        // The place in this list is the tab's index, so it has to agree with the `i` the button
        // passes on.
        tabs->tabItems.push_back(item);
    }
    home->tabLayout = tabs;
}

// The tip in the lower left corner, above the tab bar, sliding in from the left.
void BuildContinueTips(HomeManager* home, GameObject* homeObject)
{
    // Centred at x 190 and 340 wide, the tip spans 20 to 360; centred at y 160 + 100 = 260 and 160
    // high, it spans 180 to 340, which leaves 20 units above the bar.
    auto* object = TemplateParts::Box("ContinueTips", homeObject, { 0, 0 }, { 190, kTabBarHeight + 100 }, { 340, 160 })
                       ->GetGameObject();
    auto* tips = object->AddComponent<ContinueTips>();
    tips->moveViewType = MoveView::MoveViewType::Left;
    TemplateParts::AddRoundedButton(object, { 1, 1, 1, 0.97f }, 28, [tips = Handle(tips)] {
        if (tips)
            tips->OnClickContinue();
    });
    tips->continueImage = TemplateParts::Box("ContinueImage", object, { 0, 0.5f }, { 80, 0 }, { 130, 130 })
                              ->GetGameObject()
                              ->AddComponent<ui::RawImage>();
    auto* go = TemplateParts::Box("Play", object, { 1, 0.5f }, { -90, 24 }, { 64, 64 })->GetGameObject();
    ArtParts::AddDisc(go, ArtParts::Palette::Accent)->SetRaycastTarget(false);
    ArtParts::AddIcon(TemplateParts::Stretch("Icon", go)->GetGameObject(), ArtParts::Icon::Continue, 44,
        ArtParts::Palette::White);
    TemplateParts::AddText(
        TemplateParts::Box("Text", object, { 1, 0.5f }, { -90, -36 }, { 180, 50 })->GetGameObject(), "Continue", 30);
    home->continueTipsMoveView = tips;
}

// Creates the event system and the canvas, then the home object and its children from back to
// front.
void BuildHome(engine::Engine& engine)
{
    auto* eventSystem = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    EventSystemManager::Instance()->SetEventSystem(eventSystem);

    auto* canvas = GameObject::CreateUI("Canvas");
    TemplateParts::WidthScaledCanvas(canvas, kReference);

    // Everything exists before the controller and the panels wake.
    auto* homeObject = TemplateParts::Stretch("HomeManager", canvas)->GetGameObject();
    homeObject->SetActive(false);
    auto* home = homeObject->AddComponent<HomeManager>();

    // The tab bar belongs to the home content: it goes with it under the colouring screen and
    // the honors overlay, which do not cover it otherwise.
    auto* content = TemplateParts::Stretch("HomeContent", homeObject)->GetGameObject();
    home->homeContentTransform = content->GetTransform();
    auto* panels = AboveBar("Panels", content, kTabBarHeight)->GetGameObject();
    // The order here defines the tab indices: the home finds a tab's panel by its position in
    // `contents`.
    for (const char* panel : { ClassifyTemplates::kClassifyContent, DiscoveryTemplates::kPanel,
             RecommendTemplates::kPanel, MyWorkTemplates::kPage }) {
        auto* object = engine.Instantiate(panel, panels);
        // The list is empty only for the first panel, so that one starts active and the other
        // three hidden. The test has to come before the push below, or no panel would start
        // active.
        object->SetActive(home->contents.empty());
        home->contents.push_back(object->GetComponent<BaseContent>());
    }
    BuildTabBar(home, content);
    // The tip's parent is the home object, not the content, so hiding the home content does not
    // hide the tip.
    BuildContinueTips(home, homeObject);

    home->themeDetails = engine.Instantiate(DiscoveryTemplates::kThemePage, homeObject)
                             ->GetComponent<Logic::Scripts::V2::Discovery::ThemeDetails::ThemeDetailsContent>();

    auto* honors = engine.Instantiate(Logic::Scripts::V2::Honor::HonorTemplates::kPanel, homeObject);
    // The honors template must carry a MoveView on its root, because the result is used without a
    // check.
    auto* honorsMove = honors->GetComponent<MoveView>();
    honorsMove->moveViewType = MoveView::MoveViewType::Right;
    home->honorContentMoveView = honorsMove;
    TemplateParts::AddCloseButton(honors, [home = Handle(home)] {
        if (home)
            home->OnHonorCloseClick();
    });

    // The colouring screen covers the whole home; the claim pop-up stays over it.
    home->colorPaintContent = TemplateParts::Stretch("ColorPaintContent", homeObject);
    home->honorClaim = Logic::Scripts::V2::Honor::HonorTemplates::BuildHonorClaim(homeObject);

    // Wakes the controller and the active children together, with the handles above already
    // filled. Activating earlier would let them wake while panels or overlays are still absent.
    homeObject->SetActive(true);
}

}

// The scene callback keeps a reference to the engine, so the engine must outlive the registration.
void RegisterHomeScene(engine::Engine& engine)
{
    ClassifyTemplates::Register();
    DiscoveryTemplates::Register(engine);
    RecommendTemplates::Register(engine);
    MyWorkTemplates::Register(engine);
    BannerTemplates::Register();
    Logic::Scripts::V2::Honor::HonorTemplates::Register();
    engine.RegisterScene(Const::Scene::HOME, [&engine](engine::Scene&) { BuildHome(engine); });
}

}

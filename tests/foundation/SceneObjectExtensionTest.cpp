/*
 * Runs the scene object helpers on real objects in a test engine: chained setters, child searches,
 * sizes and world rectangles, picture scaling, label shortening and pointer hits. The helpers are
 * static functions that take the receiver as first argument, and the setters return it so that
 * calls can be nested. Objects are built inside the test that uses them, and the engine is stepped
 * where a result depends on a frame passing, such as a destruction.
 */
#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtension.h"
#include "foundation/EventSystemExtension.h"
#include "foundation/GameObjectExtension.h"
#include "foundation/GraphicExtension.h"
#include "foundation/ImageExtension.h"
#include "foundation/ObjectExtension.h"
#include "foundation/RectTransformExtension.h"
#include "foundation/TextExtension.h"
#include "foundation/TransformExtension.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace BaseFramework;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class SceneObjectExtensionTest : public testing_support::EngineFixture { };

TEST_F(SceneObjectExtensionTest, HelpersChainOnLiveReceiversAndLeaveDeadOnesAlone)
{
    auto* object = GameObject::CreateUI("Panel");
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* rect = object->GetRectTransform();

    // One chain through several helpers, each handing its receiver on.
    auto* same = TransformExtension::LocalScale(TransformExtension::LocalPositionY(rect, 7.0f), 2.0f);
    EXPECT_EQ(same, rect);
    // The inner call sets the whole colour first and the alpha follows. The other way round, the
    // colour would overwrite the 0.25.
    GraphicExtension::ColorAlpha(GraphicExtension::Color(image, engine::Color::Red()), 0.25f);
    EXPECT_EQ(image->GetColor().r, 1.0f);
    EXPECT_EQ(image->GetColor().a, 0.25f);
    EXPECT_EQ(rect->GetLocalPosition().y, 7.0f);
    EXPECT_EQ(rect->GetLocalScale().x, 2.0f);

    // Called on a component, this switches off the GameObject that owns it, which is why the
    // object's own flag is checked next.
    ComponentExtension::Inactive(image);
    EXPECT_FALSE(object->IsActiveSelf());
    GameObjectExtension::Active(object);
    EXPECT_TRUE(object->IsActiveSelf());

    // Waiting for destruction counts as gone: nothing changes, the receiver still comes back.
    engine::Handle<engine::ui::Image> handle(image);
    // Destroy marks the object and the removal comes with the next Step(). Until then the raw
    // pointers can still be read, which the checks below need; after it, use nothing but the
    // handle.
    engine::Object::Destroy(object);
    EXPECT_EQ(ComponentExtension::Inactive(handle), handle);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_EQ(TransformExtension::LocalPositionX(rect, 5.0f), rect);
    // The x position was never set before, so zero shows that the call on the dying object wrote
    // nothing.
    EXPECT_EQ(rect->GetLocalPosition().x, 0.0f);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(GraphicExtension::Color(handle, engine::Color::Blue()), handle);
    // The cast must give null for an expired handle, not a stale pointer.
    EXPECT_EQ(ObjectExtension::As<engine::ui::Graphic>(handle), nullptr);
}

TEST_F(SceneObjectExtensionTest, SizeHelpersTouchOnlyRectTransforms)
{
    auto* plain = GameObject::Create("Plain")->GetTransform();
    // A plain Transform has no size or anchors: the setter passes it through, and the getter falls
    // back to a zero vector.
    EXPECT_EQ(TransformExtension::SetSizeDelta(plain, { 3, 4 }), plain);
    EXPECT_EQ(TransformExtension::GetAnchoredPosition(plain), Vector3 {});

    auto* rect = GameObject::CreateUI("Rect")->GetRectTransform();
    // The inner call sets 30 x 40, then the outer one adds 5 to the height alone, giving 30 x 45.
    TransformExtension::SetSizeDeltaHeightAdd(TransformExtension::SetSizeDelta(rect, { 30, 40 }), 5);
    EXPECT_EQ(rect->GetSizeDelta(), (Vector2 { 30, 45 }));
    // Both helpers write a single axis, so the height of 45 and the anchored x of 0 must survive.
    RectTransformExtension::AnchorPosY(RectTransformExtension::SetSizeWidth(rect, 12), 9);
    EXPECT_EQ(rect->GetSizeDelta(), (Vector2 { 12, 45 }));
    EXPECT_EQ(TransformExtension::GetAnchoredPosition(rect), (Vector3 { 0, 9, 0 }));
}

TEST_F(SceneObjectExtensionTest, FindsChildrenAndNamesPaths)
{
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* c = GameObject::Create("C", b);
    auto* d = GameObject::Create("D", a);
    d->AddComponent<engine::ui::Image>();
    // B stays the first child but is now inactive, so the plain search still returns it while the
    // search for an active child must move on to D.
    b->SetActive(false);

    EXPECT_EQ(TransformExtension::GetPath(c->GetTransform()), "A/B/C");
    EXPECT_EQ(TransformExtension::FindChild(a->GetTransform(), nullptr), b->GetTransform());
    EXPECT_EQ(TransformExtension::FindChild(c->GetTransform(), nullptr), nullptr) << "no children";
    EXPECT_EQ(TransformExtension::FindFirstActiveChild(a->GetTransform()), d->GetTransform());
    EXPECT_EQ(TransformExtension::FindFirstInactiveChild(a->GetTransform()), b->GetTransform());
    EXPECT_EQ(TransformExtension::FindChild<engine::ui::Image>(a->GetTransform(), nullptr),
        d->GetComponent<engine::ui::Image>())
        << "B has no image and is skipped";
}

TEST_F(SceneObjectExtensionTest, ScaleWithParentLeavesTheRootOut)
{
    auto* root = GameObject::Create("Root");
    auto* middle = GameObject::Create("Middle", root);
    auto* leaf = GameObject::Create("Leaf", middle);
    root->GetTransform()->SetLocalScale({ 10, 10, 10 });
    middle->GetTransform()->SetLocalScale({ 2, 3, 1 });
    leaf->GetTransform()->SetLocalScale({ 0.5f, 2, 1 });
    // The leaf's scale is multiplied by the middle's: 0.5 * 2 = 1, 2 * 3 = 6 and 1 * 1 = 1.
    // Counting the root as well would give 10, 60 and 10.
    EXPECT_EQ(TransformExtension::GetScaleWithParent(leaf->GetTransform()), (Vector3 { 1, 6, 1 }));
}

TEST_F(SceneObjectExtensionTest, WorldRectOfAPlainTransformIsAnErrorNotACrash)
{
    engine::LogCapture log;
    EXPECT_FALSE(TransformExtension::GetWordRect(GameObject::Create("Plain")->GetTransform()));
    EXPECT_TRUE(log.Contains("[GetWordRect] transform is null"));
    // With no rectangle to test against, the position check answers false.
    EXPECT_FALSE(TransformExtension::IsPositionIn(GameObject::Create("Plain")->GetTransform(), {}, true));

    auto* rect = GameObject::CreateUI("Box")->GetRectTransform();
    rect->SetSizeDelta({ 100, 50 });
    rect->SetLocalScale({ 2, 2, 1 });
    rect->SetAnchoredPosition({ 300, 300 });
    auto world = TransformExtension::GetWordRect(rect);
    ASSERT_TRUE(world);
    // The world size includes the scale: 100 * 2 by 50 * 2.
    EXPECT_EQ(world->Size(), (Vector2 { 200, 100 }));
    // The box reaches from 200 to 400 in x and from 250 to 350 in y around its centre, so this
    // point lies inside, close to a corner. With 0.5 as the last argument the same point no longer
    // counts as inside.
    EXPECT_TRUE(TransformExtension::IsPositionIn(rect, { 390, 340, 0 }, true));
    EXPECT_FALSE(TransformExtension::IsPositionIn(rect, { 390, 340, 0 }, true, 0.5f));
}

TEST_F(SceneObjectExtensionTest, GetComponentNotNullAddsOnceAndRefusesADeadObject)
{
    auto* object = GameObject::CreateUI("Holder");
    auto* first = GameObjectExtension::GetComponentNotNull<engine::ui::Image>(object);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameObjectExtension::GetComponentNotNull<engine::ui::Image>(object), first);

    // No Step() follows, so the object still exists in memory. The helper has to refuse it all the
    // same, since a component added now would vanish with it.
    engine::Object::Destroy(object);
    engine::LogCapture log;
    EXPECT_EQ(GameObjectExtension::GetComponentNotNull<engine::ui::Text>(object), nullptr);
    EXPECT_TRUE(log.Contains("Null object can not get component!"));
}

TEST_F(SceneObjectExtensionTest, ScaleToShowCoversOrFitsTheParent)
{
    auto* parent = GameObject::CreateUI("Area");
    parent->GetRectTransform()->SetSizeDelta({ 300, 200 });
    auto* image = GameObject::CreateUI("Picture", parent)->AddComponent<engine::ui::RawImage>();
    image->SetTexture(std::make_shared<engine::Texture2D>(512, 512));

    // Covering takes the larger ratio of parent to picture: 300 / 512 = 0.5859375 against 200 /
    // 512 = 0.390625. The picture then fills the width and overflows the height.
    ImageExtension::ScaleToShow(image, 512, 512);
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), (Vector2 { 512, 512 })) << "native size first";
    EXPECT_FLOAT_EQ(image->GetTransform()->GetLocalScale().x, 0.5859375f);
    EXPECT_FLOAT_EQ(image->GetTransform()->GetLocalScale().y, 0.5859375f);
    // Fitting takes the smaller ratio, 200 / 512 = 0.390625, so the picture stays within the
    // parent on both axes.
    ImageExtension::ScaleToShowFix(image, 512, 512);
    EXPECT_FLOAT_EQ(image->GetTransform()->GetLocalScale().x, 0.390625f);
}

TEST_F(SceneObjectExtensionTest, EllipsisCutsToWhatTheLabelShows)
{
    // The default metrics make a size-20 character 10 units wide and a line 24 units tall.
    struct Case {
        float width;
        const char* value;
        const char* shown;
        bool cut;
    };
    // A width of 100 holds ten characters. Ten stay whole, while fifteen are cut to seven plus the
    // ellipsis. The accented row has two bytes per letter in UTF-8 and must also keep seven
    // letters, so the cut counts characters, not bytes. A width of 20 leaves the ellipsis alone.
    const Case cases[] = {
        { 100, "abcdefghij", "abcdefghij", false },
        { 100, "abcdefghijklmno", "abcdefg\u2026", true },
        { 100, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
            "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u2026", true },
        { 20, "abcdef", "\u2026", true },
    };
    auto* text = GameObject::CreateUI("Label")->AddComponent<engine::ui::Text>();
    text->SetFontSize(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A height of 25 has room for one line of 24 units, so text that is too long cannot escape
        // into a second line.
        text->GetRectTransform()->SetSizeDelta({ c.width, 25 });
        EXPECT_EQ(TextExtension::SetTextWithEllipsis(text, c.value), c.cut);
        EXPECT_EQ(text->GetText(), c.shown);
    }
}

TEST_F(SceneObjectExtensionTest, PointerOverUiNamesWhatTheRayHits)
{
    engine::Screen::SetSize(1080, 1920);
    EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject({ 10, 10 })) << "no event system";
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* button = GameObject::CreateUI("Button", canvas);
    button->AddComponent<engine::ui::Image>();
    // Centred on a 1080 x 1920 screen, the button covers 440 to 640 in x and 860 to 1060 in y. The
    // point (540, 960) is its middle, and (10, 10) is far outside.
    button->GetRectTransform()->SetSizeDelta({ 200, 200 });
    // This object has no graphic for the ray to hit. It shows that passing an object asks about
    // that object, not about the UI in general.
    auto* other = GameObject::CreateUI("Other", canvas);
    Step();

    EXPECT_TRUE(EventSystemExtension::IsPointerOverUIObject({ 540, 960 }));
    EXPECT_TRUE(EventSystemExtension::IsPointerOverUIObject({ 540, 960 }, button));
    EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject({ 540, 960 }, other));
    EXPECT_FALSE(EventSystemExtension::IsPointerOverUIObject({ 10, 10 }));
}

}

/*
 * Exercises toast messages from showing to their return to the pool. The fixture registers a
 * template that builds a toast with an image and a text, and the tests then show messages, step
 * time and inspect the views under the manager's object. Because a finished toast is no longer
 * found there, Showing() tells which messages are still on screen. The times are chosen around a
 * toast's full run of 2.25 s.
 */
#include "foundation/MessageManager.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

class MessageManagerTest : public testing_support::EngineFixture {
protected:
    MessageManagerTest()
    {
        GetEngine().RegisterTemplate("MessageItemView", [](GameObject* parent) {
            auto* root = GameObject::CreateUI("Toast", parent);
            auto* view = root->AddComponent<MessageItemView>();
            view->image = GameObject::CreateUI("Bg", root)->AddComponent<engine::ui::Image>();
            view->text = GameObject::CreateUI("Text", root)->AddComponent<engine::ui::Text>();
            return root;
        });
        manager = MessageManager::Instance();
    }
    // The toasts on screen, with their texts.
    std::vector<std::string> Showing() const
    {
        std::vector<std::string> texts;
        for (auto* view : manager->GetGameObject()->GetComponentsInChildren<MessageItemView>())
            texts.push_back(view->text->GetText());
        return texts;
    }

    MessageManager* manager = nullptr;
};

TEST_F(MessageManagerTest, ANewMessageRestartsTheShowingToastOrStacksAnother)
{
    manager->ShowMessage("first");
    StepSeconds(0.3f);
    manager->ShowMessage("second");
    StepSeconds(2.1f); // past the first toast's 2.25 s, not the second's
    EXPECT_EQ(Showing(), std::vector<std::string> { "second" }) << "restarting did not end the toast";
    auto* toast = manager->GetGameObject()->GetComponentInChildren<MessageItemView>();
    EXPECT_GT(toast->image->GetAlpha(), 0.0f) << "still fading out";
    // Reaches 2.7 s. The restart came at 0.3 s, so the toast was due to end at 2.55 s.
    StepSeconds(0.3f);
    EXPECT_TRUE(Showing().empty()) << "back in the pool";

    manager->ShowMessage("a", 0.5f, 0.75f, 1, 0, false);
    StepSeconds(0.3f);
    manager->ShowMessage("b", 0.5f, 0.75f, 1, 0, false);
    StepSeconds(0.1f);
    EXPECT_EQ(Showing(), (std::vector<std::string> { "a", "b" }));
    auto* pooled = manager->GetGameObject()->GetComponentInChildren<MessageItemView>();
    EXPECT_GT(pooled->text->GetAlpha(), 0.9f) << "a toast back from the pool fades in to its own alpha, not to 0";
    // Now "a" is 2.4 s old, past its 0.5 + 0.75 + 1 = 2.25 s, while "b" is 2.1 s old and still
    // showing.
    StepSeconds(2.0f);
    EXPECT_EQ(Showing(), std::vector<std::string> { "b" }) << "each runs to its own end";
}

TEST_F(MessageManagerTest, ToastFadesInHoldsAndRises)
{
    manager->ShowMessage("hello");
    auto* toast = manager->GetGameObject()->GetComponentInChildren<MessageItemView>();
    Step();
    float startY = toast->GetTransform()->GetLocalPosition().y;
    StepSeconds(0.6f);
    EXPECT_NEAR(toast->text->GetAlpha(), 1, 1e-5);
    // About 1.2 s in, shortly before the toast starts to rise.
    StepSeconds(0.6f);
    EXPECT_NEAR(toast->GetTransform()->GetLocalPosition().y, startY, 1e-4) << "still holding";
    // About 2.15 s in, just short of the end at 2.25 s: late enough to have risen and faded by
    // more than half, early enough for the view to be still in use.
    StepSeconds(0.95f);
    EXPECT_GT(toast->GetTransform()->GetLocalPosition().y, startY + 50) << "rising by 100 while fading out";
    EXPECT_LT(toast->text->GetAlpha(), 0.5f);
}

TEST_F(MessageManagerTest, HideEndsTheToastAndAShownOneStartsFresh)
{
    manager->ShowMessage("first");
    StepSeconds(1.5f);
    manager->HideMessage();
    EXPECT_TRUE(Showing().empty());
    manager->ShowMessage("again");
    // If the hidden toast's run had gone on, its end at 2.25 s would have come 0.75 s into this
    // one and removed it.
    StepSeconds(2.0f);
    EXPECT_EQ(Showing(), std::vector<std::string> { "again" }) << "a fresh 2.25 s, faded in from the pool";
    auto* toast = manager->GetGameObject()->GetComponentInChildren<MessageItemView>();
    EXPECT_GT(toast->text->GetAlpha(), 0.0f);
}

}

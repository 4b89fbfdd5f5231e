/*
 * Checks two kinds of object pool: SimplePool for plain objects and MonoPool for components on
 * engine objects. PoolHelper creates and recycles items through one pool per type, and the tests
 * follow an item as it is handed out, returned, reused or deleted. Plain items record their hooks
 * and lifetimes in globals shared by the tests, so a test clears the log or compares with a
 * starting count. The component tests also step the engine where an object has to be destroyed.
 */
#include "foundation/MonoRecycleItem.h"
#include "foundation/PoolHelper.h"
#include "foundation/SimpleRecycleItem.h"

#include "engine/core/Debug.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using BaseFramework::MonoPool;
using BaseFramework::PoolHelper;
using BaseFramework::SimplePool;
using testing::ElementsAre;

namespace {

std::vector<std::string> itemLog;
int liveItems = 0;

struct Step : BaseFramework::SimpleRecycleItem<Step> {
    Step() { ++liveItems; }
    ~Step() override { --liveItems; }
    void OnCreate() override { itemLog.push_back("create"); }
    void OnReset() override { itemLog.push_back("reset"); }
    void OnRecycle() override { itemLog.push_back("recycle"); }
    int id = 0;
};

TEST(PoolTest, TakesRecycledItemsBackLastInFirstOut)
{
    itemLog.clear();
    auto* pool = SimplePool<Step>::instance();
    auto* a = PoolHelper::Create<Step>(10, 50);
    auto* b = PoolHelper::Create<Step>(10, 50);
    a->id = 1;
    b->id = 2;
    EXPECT_TRUE(PoolHelper::Recycle(a));
    EXPECT_TRUE(b->IsRecycled() == false && a->IsRecycled());
    EXPECT_TRUE(PoolHelper::Recycle(b));
    EXPECT_EQ(PoolHelper::Create<Step>(10, 50), b);
    EXPECT_FALSE(b->IsRecycled());
    // Two items went in and the last one, b, came out again, so a is still cached.
    EXPECT_EQ(pool->CachedCount(), 1);
    // OnCreate runs each time an item is handed out, not just when it is built. OnReset comes
    // before it, and only for an item that was recycled: here the last two entries, both from b.
    EXPECT_THAT(itemLog, ElementsAre("create", "create", "recycle", "recycle", "reset", "create"));
}

TEST(PoolTest, RefusesNullDoubleRecycleAndAFullPool)
{
    struct Small : BaseFramework::SimpleRecycleItem<Small> {
        Small() { ++liveItems; }
        ~Small() override { --liveItems; }
        bool recycled = false;
        void OnRecycle() override { recycled = true; }
    };
    const int before = liveItems;
    // At most two items are kept. The limit is on cached items, not on those in use, so three can
    // still be created below.
    auto* pool = SimplePool<Small>::instance()->Init(2, 2);
    std::vector<Small*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(pool->Create());
    EXPECT_FALSE(pool->Recycle(nullptr));
    EXPECT_TRUE(pool->Recycle(items[0]));
    // If it were accepted, the same pointer would be cached twice and later handed to two callers.
    EXPECT_FALSE(pool->Recycle(items[0])); // already back
    EXPECT_EQ(pool->CachedCount(), 1);
    EXPECT_TRUE(pool->Recycle(items[1]));
    EXPECT_EQ(liveItems, before + 3);
    // The third does not fit: its OnRecycle still runs, and the pool deletes it.
    EXPECT_FALSE(pool->Recycle(items[2]));
    EXPECT_EQ(pool->CachedCount(), 2);
    // One object fewer, as items[2] has been deleted and its pointer must not be used again.
    EXPECT_EQ(liveItems, before + 2);
    pool->Dispose();
    EXPECT_EQ(liveItems, before);
    // After Dispose the type has no pool any more. Small is local to this test, so no other test
    // loses its pool.
    EXPECT_EQ(SimplePool<Small>::instance(), nullptr);
}

TEST(PoolTest, OnlyTheFirstInitChoosesTheCreator)
{
    struct Made : BaseFramework::SimpleRecycleItem<Made> {
        int by = 0;
    };
    auto* first = PoolHelper::Create<Made>(
        [] {
            auto* m = new Made();
            m->by = 1;
            return m;
        },
        10, 50);
    // The pool already has its creator from the first call, so this one is ignored and the item
    // still carries by == 1.
    auto* second = PoolHelper::Create<Made>(
        [] {
            auto* m = new Made();
            m->by = 2;
            return m;
        },
        10, 50);
    EXPECT_EQ(first->by, 1);
    EXPECT_EQ(second->by, 1);
    // Dispose on an item returns it to its pool instead of deleting it, hence two cached items
    // below.
    first->Dispose();
    second->Dispose();
    EXPECT_EQ(SimplePool<Made>::instance()->CachedCount(), 2);
}

class Toast : public BaseFramework::MonoRecycleItem<Toast> {
public:
    std::string madeFrom;
};

class MonoPoolTest : public testing_support::EngineFixture {
protected:
    MonoPoolTest()
    {
        // The name is captured by value because the factory runs long after the loop variable is
        // gone.
        for (const char* name : { "ToastA", "ToastB" })
            GetEngine().RegisterTemplate(name, [name](engine::GameObject* parent) {
                auto* object = engine::GameObject::Create(name, parent);
                object->AddComponent<Toast>()->madeFrom = name;
                return object;
            });
    }
};

TEST_F(MonoPoolTest, HidesRecycledComponentsUnderItsNamedRoot)
{
    auto* toast = PoolHelper::Create<Toast>(std::string("ToastA"));
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(PoolHelper::Recycle(toast));
    auto* root = MonoPool<Toast>::instance()->GetPoolRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "MonoPool<Toast>_Singleton");
    EXPECT_EQ(toast->GetGameObject()->GetParent(), root);
    EXPECT_FALSE(toast->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(root->GetParent()->GetName(), "MonoPoolManager_Singleton");
    EXPECT_FALSE(root->GetParent()->IsActiveSelf());
}

TEST_F(MonoPoolTest, TheFirstTemplateServesEveryLaterCreate)
{
    auto* a = PoolHelper::Create<Toast>(std::string("ToastA"));
    // The first toast is still in use, so this one is newly built, yet from "ToastA": the pool
    // keeps the first template and ignores the name given later.
    auto* b = PoolHelper::Create<Toast>(std::string("ToastB"));
    EXPECT_EQ(a->madeFrom, "ToastA");
    EXPECT_EQ(b->madeFrom, "ToastA");
    EXPECT_NE(a, b);
}

TEST_F(MonoPoolTest, SkipsACachedComponentWhoseObjectWasDestroyed)
{
    engine::LogCapture capture;
    auto* first = PoolHelper::Create<Toast>(std::string("ToastA"));
    auto* second = PoolHelper::Create<Toast>(std::string("ToastA"));
    PoolHelper::Recycle(second);
    PoolHelper::Recycle(first); // on top of the stack
    engine::Object::Destroy(first->GetGameObject());
    // Lets the destruction take effect before the pool is asked again.
    Step();
    // The pool meets the destroyed first on top, logs it and goes on to the next cached item.
    EXPECT_EQ(PoolHelper::Create<Toast>(std::string("ToastA")), second);
    EXPECT_TRUE(capture.Contains("Toast pool have unusefulness data!"));
}

TEST_F(MonoPoolTest, DisposeDestroysTheCachedObjects)
{
    auto* toast = PoolHelper::Create<Toast>(std::string("ToastA"));
    PoolHelper::Recycle(toast);
    // A handle reads as false once its object is destroyed, which a raw pointer could not show.
    engine::Handle<Toast> handle(toast);
    MonoPool<Toast>::instance()->Dispose();
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(GetEngine().FindGameObject("MonoPool<Toast>_Singleton"), nullptr);
    EXPECT_EQ(MonoPool<Toast>::instance(), nullptr);
}

}

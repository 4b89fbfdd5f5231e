/*
 * Checks the life cycle of both singleton kinds: one construction, one initialisation, and null
 * once the instance is disposed of. The plain kind is tested with racing threads and with calls
 * back into Instance() while it is being built. The MonoSingleton kind lives on a GameObject, so
 * its tests load scenes and step the engine, and Recorder writes its life cycle calls into a log
 * owned by the fixture. A disposed plain singleton stays null, so the two plain tests use a type
 * each.
 */
#include "foundation/Singleton.h"
#include "foundation/MonoSingleton.h"

#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

using BaseFramework::MonoSingleton;
using BaseFramework::Singleton;
using testing::ElementsAre;

namespace {

std::atomic<int> raceConstructions { 0 };

class RaceService : public Singleton<RaceService> {
public:
    RaceService()
    {
        ++raceConstructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // widen the race
    }
    void OnSingletonInit() override
    {
        // This pause leaves time for another thread to obtain an instance that is built but not
        // yet initialised, which sawInitialized would reveal.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        initialized = true;
    }
    std::atomic<bool> initialized { false };
};

TEST(SingletonTest, ThreadsRacingForTheFirstAccessShareOneInitialisedInstance)
{
    std::vector<std::thread> threads;
    std::vector<RaceService*> seen(8, nullptr);
    // Ints rather than bools, because std::vector<bool> packs its elements into shared bits and
    // threads writing neighbouring ones would race.
    std::vector<int> sawInitialized(8, 0);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            seen[i] = RaceService::Instance();
            sawInitialized[i] = seen[i]->initialized;
        });
    // Joining first makes the threads' plain writes visible here, so seen and sawInitialized need
    // no lock.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(raceConstructions, 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(sawInitialized[i], 1);
    }
}

class ReentrantService : public Singleton<ReentrantService> {
public:
    ReentrantService() { fromConstructor = Instance(); }
    void OnSingletonInit() override { fromInit = Instance(); }
    void OnSingletonDestroy() override { ++destroyed; }
    // A value that is neither null nor a real object. It is set before the constructor body runs,
    // so a null found later must have come from Instance().
    ReentrantService* fromConstructor = reinterpret_cast<ReentrantService*>(1);
    ReentrantService* fromInit = nullptr;
    int destroyed = 0;
};

TEST(SingletonTest, ConstructorSeesNullInitSeesTheInstanceAndDisposeIsFinal)
{
    auto* service = ReentrantService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->fromConstructor, nullptr);
    EXPECT_EQ(service->fromInit, service);
    service->Dispose();
    // The counter is read after Dispose(), so the check relies on the instance outliving that
    // call.
    EXPECT_EQ(service->destroyed, 1);
    EXPECT_EQ(ReentrantService::Instance(), nullptr);
}

class Recorder;
// Null outside MonoSingletonTest, so Recorder tests it before each write.
std::vector<std::string>* monoLog = nullptr;

class Recorder : public MonoSingleton<Recorder> {
public:
    void OnSingletonInit() override
    {
        MonoSingleton::OnSingletonInit();
        if (monoLog)
            monoLog->push_back("init:" + GetGameObject()->GetName());
    }
    void OnSingletonDestroy() override
    {
        if (monoLog)
            monoLog->push_back("destroy:" + GetGameObject()->GetName());
    }
};

class MonoSingletonTest : public testing_support::EngineFixture {
protected:
    MonoSingletonTest() { monoLog = &log; }
    // The log is destroyed right after this body and the base fixture after that. A Recorder that
    // goes down with the engine then finds null instead of a dead vector.
    ~MonoSingletonTest() override { monoLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(MonoSingletonTest, CreatesAnObjectNamedAfterTheTypeOnce)
{
    auto* first = Recorder::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->GetName(), "Recorder_Singleton");
    EXPECT_EQ(Recorder::Instance(), first);
    EXPECT_THAT(log, ElementsAre("init:Recorder_Singleton"));
}

TEST_F(MonoSingletonTest, TheFirstPlacedInstanceWinsAndSurvivesSceneLoads)
{
    GetEngine().RegisterScene(
        "A", [](engine::Scene&) { engine::GameObject::Create("PlacedA")->AddComponent<Recorder>(); });
    GetEngine().RegisterScene(
        "B", [](engine::Scene&) { engine::GameObject::Create("PlacedB")->AddComponent<Recorder>(); });
    GetEngine().LoadScene("A");
    Step();
    auto* first = Recorder::Instance();
    GetEngine().LoadScene("B");
    // The extra frame gives the duplicate from scene B time to be removed after the load.
    Step(2);
    EXPECT_EQ(Recorder::Instance(), first);
    EXPECT_EQ(GetEngine().FindGameObject("PlacedB"), nullptr);
    EXPECT_NE(GetEngine().FindGameObject("PlacedA"), nullptr);
    // The single entry also shows that the duplicate was neither initialised nor reported as
    // destroyed.
    EXPECT_THAT(log, ElementsAre("init:PlacedA"));
}

TEST_F(MonoSingletonTest, OnceDestroyedTheInstanceStaysNullForTheRun)
{
    Recorder::Instance()->Dispose();
    Step();
    EXPECT_EQ(Recorder::Instance(), nullptr);
    EXPECT_EQ(GetEngine().FindGameObject("Recorder_Singleton"), nullptr);
    EXPECT_THAT(log, ElementsAre("init:Recorder_Singleton", "destroy:Recorder_Singleton"));
}

TEST_F(MonoSingletonTest, AFirstAccessInsideATemplateBuildStillInitialisesOnce)
{
    Recorder* during = nullptr;
    GetEngine().Build([&] {
        // The instance is already returned here although its awakening waits, and the Step() after
        // the build must not initialise it a second time.
        during = Recorder::Instance(); // awakening is held back until the build ends
        return during->GetGameObject();
    });
    Step();
    EXPECT_EQ(Recorder::Instance(), during);
    EXPECT_THAT(log, ElementsAre("init:Recorder_Singleton"));
}

}

/*
 * Checks how the shared EventManager registers, calls and removes listeners. Listener objects
 * append their name and the event's index to the fixture's log, so a single comparison shows who
 * was called, how often and in what order. Dispatch selects listeners by event type, and removal
 * needs both the object and the method it was registered with.
 */
#include "foundation/EventManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using BaseFramework::EventManager;
using testing::ElementsAre;

namespace Logic {
struct TabClickEvent {
    int index = 0;
};
}
struct NeverRegisteredEvent { };

namespace {

// Holds a reference to the test's log, which must outlive the listener.
class Listener {
public:
    explicit Listener(std::vector<std::string>& log, std::string name)
        : _log(log)
        , _name(std::move(name))
    { }
    void OnTab(const Logic::TabClickEvent& evt) { _log.push_back(_name + ":" + std::to_string(evt.index)); }
    void OnTabOnce(const Logic::TabClickEvent& evt)
    {
        _log.push_back(_name + " once:" + std::to_string(evt.index));
        // Removes itself while the bus is still dispatching to it, so the bus must tolerate its
        // list changing in the middle of a walk.
        EventManager::Instance()->UnRegisterEvent(this, &Listener::OnTabOnce);
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

class EventManagerTest : public testing::Test {
protected:
    // The bus outlives each test while the listeners are locals of the test body. Clearing it here
    // keeps a later dispatch from reaching destroyed objects.
    ~EventManagerTest() override { bus->RemoveAllListeners(); }
    EventManager* bus = EventManager::Instance();
    std::vector<std::string> log;
};

TEST_F(EventManagerTest, RegisteredTwiceIsCalledTwiceAndEachUnregisterRemovesOne)
{
    Listener a(log, "a");
    bus->RegisterEvent(&a, &Listener::OnTab);
    bus->RegisterEvent(&a, &Listener::OnTab);
    bus->DispatchEvent(Logic::TabClickEvent { 1 });
    bus->UnRegisterEvent(&a, &Listener::OnTab);
    bus->DispatchEvent(Logic::TabClickEvent { 2 });
    bus->UnRegisterEvent(&a, &Listener::OnTab);
    bus->DispatchEvent(Logic::TabClickEvent { 3 });
    EXPECT_THAT(log, ElementsAre("a:1", "a:1", "a:2"));
    EXPECT_EQ(bus->ListenerCount("TabClickEvent"), 0);
}

TEST_F(EventManagerTest, UnregisteringRemovesTheLastOccurrenceOfThatListenerOnly)
{
    Listener a(log, "a"), b(log, "b");
    bus->RegisterEvent(&a, &Listener::OnTab);
    bus->RegisterEvent(&b, &Listener::OnTab);
    bus->RegisterEvent(&a, &Listener::OnTab);
    // Removing a's last entry leaves a, b; removing its first would leave b, a and change the
    // logged order.
    bus->UnRegisterEvent(&a, &Listener::OnTab);
    bus->DispatchEvent(Logic::TabClickEvent { 1 });
    EXPECT_THAT(log, ElementsAre("a:1", "b:1"));
}

TEST_F(EventManagerTest, UnknownListenersAndEventsChangeNothing)
{
    Listener a(log, "a"), stranger(log, "stranger");
    bus->RegisterEvent(&a, &Listener::OnTab);
    bus->UnRegisterEvent(&stranger, &Listener::OnTab);
    // The object is registered but with another method, so this matches nothing and OnTab stays.
    bus->UnRegisterEvent(&a, &Listener::OnTabOnce);
    bus->DispatchEvent(NeverRegisteredEvent {});
    bus->DispatchEvent(Logic::TabClickEvent { 4 });
    EXPECT_THAT(log, ElementsAre("a:4"));
    EXPECT_EQ(bus->ListenerCount("NeverRegisteredEvent"), 0);
}

TEST_F(EventManagerTest, AListenerThatUnregistersDuringDispatchDoesNotDisturbTheOthers)
{
    Listener a(log, "a"), b(log, "b");
    bus->RegisterEvent(&a, &Listener::OnTabOnce);
    bus->RegisterEvent(&b, &Listener::OnTab);
    bus->DispatchEvent(Logic::TabClickEvent { 1 });
    bus->DispatchEvent(Logic::TabClickEvent { 2 });
    EXPECT_THAT(log, ElementsAre("a once:1", "b:1", "b:2"));
}

TEST_F(EventManagerTest, ListenersMayChangeTheEventAndFreeFunctionsListenToo)
{
    // The unary plus below turns the lambda into a plain function pointer, which allows no
    // captures, so the log is reached through a static pointer.
    static std::vector<std::string>* seen = nullptr;
    seen = &log;
    struct Doubler {
        void Double(Logic::TabClickEvent& evt) { evt.index *= 2; }
    } doubler;
    auto record = +[](const Logic::TabClickEvent& evt) { seen->push_back("free:" + std::to_string(evt.index)); };
    // Doubler is registered first and takes the event by non-const reference, so the free function
    // already sees 6.
    bus->RegisterEvent(&doubler, &Doubler::Double);
    bus->RegisterEvent(record);
    Logic::TabClickEvent evt { 3 };
    bus->DispatchEvent(evt);
    EXPECT_EQ(evt.index, 6);
    bus->UnRegisterEvent(record);
    // This doubles the index again, to 12, but nothing records it because the free function is
    // gone.
    bus->DispatchEvent(evt);
    EXPECT_THAT(log, ElementsAre("free:6"));
}

}

/*
 * Checks what Analyze passes on to its two receivers, Firebase and umeng, and that UserLifeEvent
 * sends an event once per install. The fixture has the recording plugin write umeng events as text
 * lines into a vector, and FirebaseEvents renders the Firebase ones in the same form, so both can
 * be compared side by side. Umeng gets events at once; Firebase gets none until SetUpFirebase has
 * added the component and its dependency check has come back with 0.
 */
#include "services/Analyze.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "host/FirebaseAnalytics.h"
#include "services/FirebaseInit.h"
#include "tests/services/RecordingPlugin.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

using BaseFramework::Core::EzUtil::Common::UserLifeEvent;
using Logic::Base::Analyze;
using Logic::Base::EventContent;
using services_test::RecordingPlugin;
namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

class AnalyzeTest : public testing_support::EngineFixture {
protected:
    AnalyzeTest()
    {
        RecordingPlugin::Install(umeng);
        host::FirebaseAnalytics::Instance().Clear();
    }
    ~AnalyzeTest() override
    {
        RecordingPlugin::Install(spare);
        host::FirebaseAnalytics::Instance().Clear();
    }

    // Places the set-up object in the scene and waits for the dependency check to come back.
    void SetUpFirebase(int status = 0)
    {
        // Set before the component exists, so that its check cannot run against an older status.
        host::FirebaseAnalytics::Instance().SetDependencyStatus(status);
        auto* object = engine::GameObject::Create("Firebase");
        auto* init = object->AddComponent<Firebase::FirebaseInit>();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // dependencyStatus reads 7 until the check has answered, so a test that passed 7 as its
        // status would wait out the ten seconds.
        while (init->dependencyStatus == 7 && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(init->dependencyStatus, status);
    }
    static std::vector<std::string> FirebaseEvents()
    {
        std::vector<std::string> lines;
        for (const auto& event : host::FirebaseAnalytics::Instance().Events()) {
            std::string line = event.name + "|";
            // Parameters are joined with commas and no trailing one: a=1 and an empty b give
            // "m|a=1,b=", no parameters give "m|".
            for (size_t i = 0; i < event.parameters.size(); ++i)
                line += (i ? "," : "") + event.parameters[i].first + "=" + event.parameters[i].second;
            lines.push_back(line);
        }
        return lines;
    }

    std::vector<std::string> umeng;
    std::vector<std::string> spare;
};

using Lines = std::vector<std::string>;

TEST_F(AnalyzeTest, EventsBeforeTheSetUpSkipFirebaseAndAreNotReplayed)
{
    Analyze::TrackEvent("early", "k", "v");
    SetUpFirebase();
    EXPECT_TRUE(Firebase::FirebaseInit::firebaseInitialized);
    EXPECT_TRUE(host::FirebaseAnalytics::Instance().IsCollectionEnabled());
    Analyze::TrackEvent("late", "k", "v");
    // The early event is missing here and present in umeng: it was not queued for the time after
    // the set-up.
    EXPECT_EQ(FirebaseEvents(), (Lines { "late|k=v" }));
    EXPECT_EQ(umeng, (Lines { "early|k=v", "late|k=v" }));

    Lines names;
    for (const auto& [name, value] : host::FirebaseAnalytics::Instance().UserProperties())
        names.push_back(name);
    EXPECT_EQ(names,
        (Lines {
            "use_day", "country", "app_Version", "systemModel", "systemVersion", "userPhoneNameStr", "duration_day" }));
}

TEST_F(AnalyzeTest, FailedDependencyCheckLeavesFirebaseOff)
{
    SetUpFirebase(3);
    EXPECT_FALSE(Firebase::FirebaseInit::firebaseInitialized);
    Analyze::TrackEvent("e", "k", "v");
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_EQ(umeng, (Lines { "e|k=v" }));
}

TEST_F(AnalyzeTest, EachSinkGetsTheFormItExpects)
{
    SetUpFirebase();
    struct Case {
        const char* name;
        std::function<void()> send;
        Lines firebase, umeng;
    };
    // Firebase gets the word null for an empty key or value of a single pair, while umeng gets the
    // bare text; map entries keep an empty value as it is. The short form uses info as its key. An
    // event without a name or with no map reaches neither, but an empty map is still sent, without
    // parameters.
    const Case cases[] = {
        { "empty key and value", [] { Analyze::TrackEvent("e", "", ""); }, { "e|null=null" }, { "e|" } },
        { "value", [] { Analyze::TrackEvent("e", "k", "v"); }, { "e|k=v" }, { "e|k=v" } },
        { "short form", [] { Analyze::TrackEvent("e"); }, { "e|info=null" }, { "e|info" } },
        { "no name", [] { Analyze::TrackEvent("", "k", "v"); }, {}, {} },
        { "map",
            [] {
                Analyze::TrackEvent("m", EventContent { { "a", "1" }, { "b", "" } });
            },
            { "m|a=1,b=" }, { "m|a=1,b=" } },
        { "empty map", [] { Analyze::TrackEvent("m", EventContent {}); }, { "m|" }, { "m|" } },
        { "no map", [] { Analyze::TrackEvent("m", std::optional<EventContent> {}); }, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::FirebaseAnalytics::Instance().Clear();
        umeng.clear();
        c.send();
        EXPECT_EQ(FirebaseEvents(), c.firebase);
        EXPECT_EQ(umeng, c.umeng);
    }
}

TEST_F(AnalyzeTest, UserPropertiesAreCutToTheirLast36Characters)
{
    SetUpFirebase();
    host::FirebaseAnalytics::Instance().Clear();
    // Forty characters go in; the four x at the front are cut and 36 y remain.
    Analyze::SetUserProperty("long", std::string(4, 'x') + std::string(36, 'y'));
    Analyze::SetUserProperty("missing", std::nullopt);
    Analyze::SetUserProperty("exact", std::string(36, 'z'));
    auto properties = host::FirebaseAnalytics::Instance().UserProperties();
    // Three, because Clear above removed the properties sent by the set-up.
    ASSERT_EQ(properties.size(), 3u);
    EXPECT_EQ(properties[0].second, std::string(36, 'y'));
    EXPECT_EQ(properties[1].second, "unknown");
    EXPECT_EQ(properties[2].second, std::string(36, 'z'));
}

TEST_F(AnalyzeTest, LifeEventsAreSentOncePerInstall)
{
    UserLifeEvent::TrackEvent("grt_once", "version", "1.0");
    UserLifeEvent::TrackEvent("grt_once", "version", "1.0");
    UserLifeEvent::TrackEvent("tag_once", EventContent { { "version", "1.0_2.0" } });
    PlayerPrefs::Close(); // the next run reads the store afresh
    // The store holds a mark under the event's name, so repeats are dropped even after a reopen;
    // of the five calls up to here two reach umeng.
    UserLifeEvent::TrackEvent("grt_once", "version", "1.0");
    UserLifeEvent::TrackEvent("tag_once", EventContent { { "version", "1.0_2.0" } });
    EXPECT_EQ(umeng, (Lines { "grt_once|version=1.0", "tag_once|version=1.0_2.0" }));
    EXPECT_EQ(PlayerPrefs::GetInt("grt_once"), 1);

    PlayerPrefs::DeleteAll(); // a reinstall
    UserLifeEvent::TrackEvent("grt_once", "version", "1.0");
    EXPECT_EQ(umeng.size(), 3u);
}

}

namespace {

TEST_F(AnalyzeTest, ASecondSetUpObjectLeavesTheFirstInCharge)
{
    SetUpFirebase();
    engine::GameObject::Create("Firebase again")->AddComponent<Firebase::FirebaseInit>();
    // The frames give the second component time to go away; one is left, and the shared flag must
    // not have been reset with it.
    Step(3);
    EXPECT_TRUE(Firebase::FirebaseInit::firebaseInitialized);
    EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<Firebase::FirebaseInit>().size(), 1u);
}

}

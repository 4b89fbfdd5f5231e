#include "engine/core/Debug.h"
#include "engine/java/JavaClass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine;

namespace {

class JavaBridgeTest : public ::testing::Test {
protected:
    JavaBridgeTest() { JavaRuntime::Get().Reset(); }
    ~JavaBridgeTest() override { JavaRuntime::Get().Reset(); }
};

}

TEST_F(JavaBridgeTest, RecordsEveryCallWithItsArgumentsInOrder)
{
    auto& runtime = JavaRuntime::Get();
    auto activity = JavaObject::Make("org.example.Activity");
    // GetJavaCurrentActivity reads this static field, so it has to be registered before that call
    // below.
    runtime.Register(kJavaPlayerClass).Field(kJavaCurrentActivityField, activity);
    runtime.Register("com.example.Notes").Static("schedule", [](const JavaArgs&) -> JavaResult {
        return JavaValue {};
    });
    // Started after the registrations, so the list expected below begins with the read of the
    // activity field.
    runtime.StartRecording();

    JavaClass notes("com.example.Notes");
    auto current = GetJavaCurrentActivity();
    // Covers one argument of each kind the text form tells apart: both 64-bit values print with an
    // L suffix while 7 does not, the float gets an f, and the quote inside the string is escaped.
    notes.CallStatic("schedule", current, std::int64_t(1700000000000), 86400000LL, "title|", std::string("te\"xt"), 7,
        true, 1.5f, nullptr);
    // The map class works without being registered by the test, even though the fixture has just
    // reset the runtime.
    auto map = JavaClass("java.util.HashMap").New();
    map->Call("put", "level", "3");
    // A map passed as an argument is written out with its contents, unlike the activity, which
    // shows its class name alone.
    notes.CallStatic("schedule", map);

    EXPECT_EQ(current, activity);
    EXPECT_EQ(runtime.GetRecordedCallTexts(),
        (std::vector<std::string> {
            "org.engine.player.PlayerActivity.currentActivity",
            "com.example.Notes.schedule(org.example.Activity, 1700000000000L, 86400000L, \"title|\", \"te\\\"xt\", 7, "
            "true, 1.5f, null)",
            "new java.util.HashMap()",
            "java.util.HashMap#put(\"level\", \"3\")",
            "com.example.Notes.schedule(java.util.HashMap{\"level\"=\"3\"})",
        }));
    auto calls = runtime.GetRecordedCalls();
    // Asserted before indexing, since calls[1] would be out of range if recording had failed.
    // Entry 0 is the field read, so the first schedule call is entry 1.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].kind, JavaCall::Kind::Static);
    EXPECT_EQ(calls[1].className, "com.example.Notes");
    EXPECT_EQ(calls[1].member, "schedule");
    ASSERT_EQ(calls[1].args.size(), 9u);
    // Argument 5 is the literal 7 and argument 1 the 64-bit time, so the integer width chosen by
    // the caller survives into the record.
    EXPECT_EQ(calls[1].args[5].GetKind(), JavaValue::Kind::Int);
    EXPECT_EQ(calls[1].args[1].GetKind(), JavaValue::Kind::Long);
}

TEST_F(JavaBridgeTest, StandInsAnswerWithEachResultType)
{
    auto& helper = JavaRuntime::Get().Register("com.example.Helper");
    // Static hands back something that can be chained, so one class takes all its methods in a
    // single statement. Each lambda's return value converts to a JavaResult of the matching kind.
    helper.Static("text", [](const JavaArgs& a) -> JavaResult { return a[0].AsString() + "!"; })
        .Static("flag", [](const JavaArgs& a) -> JavaResult { return a[0].AsInt() > 2; })
        .Static("twice", [](const JavaArgs& a) -> JavaResult { return a[0].AsInt() * 2; })
        .Static("wide", [](const JavaArgs& a) -> JavaResult { return a[0].AsLong() + 1; })
        .Static("bytes",
            [](const JavaArgs&) -> JavaResult {
                return std::vector<std::uint8_t> { 1, 2, 3 };
            })
        .Static("ints",
            [](const JavaArgs&) -> JavaResult {
                return std::vector<std::int32_t> { -1, 5 };
            })
        .Static("object", [](const JavaArgs&) -> JavaResult { return JavaObject::Make("com.example.Thing"); })
        .Static("nothing", [](const JavaArgs&) -> JavaResult { return JavaValue {}; });
    JavaClass cls("com.example.Helper");

    EXPECT_EQ(cls.CallStatic<std::string>("text", "hi"), "hi!");
    EXPECT_TRUE(cls.CallStatic<bool>("flag", 3));
    EXPECT_EQ(cls.CallStatic<int>("twice", 21), 42);
    // 2^40 does not fit in 32 bits, so a result narrowed to int on the way would fail here.
    EXPECT_EQ(cls.CallStatic<std::int64_t>("wide", std::int64_t(1) << 40), (std::int64_t(1) << 40) + 1);
    EXPECT_EQ(cls.CallStatic<std::vector<std::uint8_t>>("bytes"), (std::vector<std::uint8_t> { 1, 2, 3 }));
    EXPECT_EQ(cls.CallStatic<std::vector<std::int32_t>>("ints"), (std::vector<std::int32_t> { -1, 5 }));
    EXPECT_EQ(cls.CallStatic<JavaObjectRef>("object")->GetClassName(), "com.example.Thing");
    // A picture's pixels come back through the bridge in the stand-in's own buffer.
    const std::int32_t* answered = nullptr;
    helper.Static("pixels", [&answered](const JavaArgs&) -> JavaResult {
        std::vector<std::int32_t> pixels(1 << 16, 7);
        // Remembers the address of the buffer before it is returned. The caller gets a vector with
        // this same address only if every step passes the vector on by moving it.
        answered = pixels.data();
        return pixels;
    });
    auto pixels = cls.CallStatic<std::vector<std::int32_t>>("pixels");
    EXPECT_EQ(pixels.size(), 1u << 16);
    EXPECT_EQ(pixels.data(), answered) << "a result is moved out, not copied";
    // A Java null is a valid empty text or object, not an error.
    LogCapture log;
    EXPECT_EQ(cls.CallStatic<std::string>("nothing"), "");
    EXPECT_EQ(cls.CallStatic<JavaObjectRef>("nothing"), nullptr);
    // An empty log is what separates a null answer from a failed call, since both give the caller
    // a default value.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(JavaBridgeTest, MissingClassesMethodsAndWrongResultsAreLoggedFailures)
{
    JavaRuntime::Get().Register("com.example.Helper").Static("text", [](const JavaArgs&) -> JavaResult {
        return "a text";
    });
    JavaRuntime::Get().Register("com.example.Thrower").Static("fail", [](const JavaArgs&) -> JavaResult {
        // An empty optional means that the call failed, whereas JavaValue {} means that it
        // succeeded with a Java null.
        return std::nullopt;
    });
    // Each call boils its outcome down to a bool that is false on failure, so calls with different
    // result types fit in one table.
    struct Case {
        const char* what;
        std::function<bool()> call;
        const char* logged;
    };
    const Case cases[] = {
        { "unregistered class", [] { return JavaClass("com.example.Missing").CallStatic<bool>("go", 1); },
            "class com.example.Missing is not available" },
        { "missing method", [] { return JavaClass("com.example.Helper").CallStatic<bool>("absent"); },
            "com.example.Helper has no static method absent" },
        { "wrong result type", [] { return JavaClass("com.example.Helper").CallStatic<bool>("text"); },
            "returned String where boolean was expected" },
        { "missing field", [] { return JavaClass("com.example.Helper").GetStatic<JavaObjectRef>("x") != nullptr; },
            "has no static field x" },
        { "no constructor", [] { return JavaClass("com.example.Helper").New() != nullptr; },
            "cannot create com.example.Helper" },
        { "missing object method", [] { return JavaObject::Make("com.example.Thing")->Call<bool>("run"); },
            "com.example.Thing has no method run" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a message from an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
    // A stand-in that fails (a thrown Java exception) gives the caller nullopt.
    EXPECT_FALSE(JavaClass("com.example.Thrower").InvokeStatic("fail").has_value());
}

TEST_F(JavaBridgeTest, HashMapPutReplacesInPlaceAndKeepsFirstInsertionOrder)
{
    // New gives a general object reference, so the cast is needed to reach the map's own Get and
    // shows that the right type was built.
    auto map = std::dynamic_pointer_cast<JavaHashMap>(JavaClass("java.util.HashMap").New());
    ASSERT_NE(map, nullptr);
    // As in Java, put returns the value it replaced: null for the new key here, and "1" when "b"
    // is put again below.
    EXPECT_TRUE(map->Call<JavaValue>("put", "b", "1").IsNull());
    map->Call("put", "a", "2");
    EXPECT_EQ(map->Call<std::string>("put", "b", "3"), "1");
    // "b" keeps its first place although its value was replaced last, which gives tests a
    // predictable text.
    EXPECT_EQ(map->Describe(), "java.util.HashMap{\"b\"=\"3\", \"a\"=\"2\"}");
    EXPECT_EQ(map->Get("a").AsString(), "2");
    EXPECT_EQ(map->Call<int>("size"), 2);
}

TEST_F(JavaBridgeTest, ProxiesAreCalledByNameFromOtherThreads)
{
    auto proxy = std::make_shared<JavaProxy>("com.example.IListener");
    // Atomic because the handler runs on the other thread. The plain string beside it is read only
    // after the join, which orders the write before the read.
    std::atomic<int> failures = 0;
    std::string reason;
    proxy->Bind("onFailed", [&](const JavaArgs& args) -> JavaResult {
        // Arguments of other kinds leave the counter at 0, so a changed signature shows up as a
        // failed count rather than as a bad conversion.
        if (JavaSignatureIs(args, { JavaValue::Kind::String, JavaValue::Kind::Int })) {
            reason = args[0].AsString() + "/" + std::to_string(args[1].AsInt());
            ++failures;
        }
        return JavaValue {};
    });
    // The Java side gets the proxy as an argument and keeps it, as a plugin keeps its listener.
    JavaProxyRef kept;
    JavaRuntime::Get().Register("com.example.Plugin").Static("listen", [&](const JavaArgs& args) -> JavaResult {
        kept = args[0].AsProxy();
        return JavaValue {};
    });
    JavaRuntime::Get().StartRecording();
    JavaClass("com.example.Plugin").CallStatic("listen", proxy);
    std::thread javaThread([&] { kept->Invoke("onFailed", { "no fill", 3 }); });
    javaThread.join();

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(reason, "no fill/3");
    // Calls into the proxy are recorded along with calls out to Java, in the # form used for
    // object methods.
    EXPECT_EQ(JavaRuntime::Get().GetRecordedCallTexts(),
        (std::vector<std::string> { "com.example.Plugin.listen(proxy<com.example.IListener>)",
            "com.example.IListener#onFailed(\"no fill\", 3)" }));
    LogCapture log;
    EXPECT_FALSE(proxy->Invoke("onUnknown").has_value());
    EXPECT_TRUE(log.Contains("does not implement onUnknown"));
}

TEST_F(JavaBridgeTest, AHandleMadeBeforeRegistrationWorksOnceTheStandInExists)
{
    JavaClass late("com.example.Late");
    {
        LogCapture log;
        EXPECT_EQ(late.CallStatic<int>("value"), 0);
    }
    JavaRuntime::Get().Register("com.example.Late").Static("value", [](const JavaArgs&) -> JavaResult { return 9; });
    // The same handle now finds the method, so a handle must not remember an earlier failed
    // lookup.
    EXPECT_EQ(late.CallStatic<int>("value"), 9);
}

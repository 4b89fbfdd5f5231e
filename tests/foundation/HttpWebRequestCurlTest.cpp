/*
 * Checks that a text request hands its answer to the main thread, with the body on success and no
 * value on a 404. The answer arrives only while the engine is stepped, so the test drives frames
 * until the callback has run.
 */
#include "foundation/HttpWebRequestCurl.h"

#include "engine/core/Debug.h"
#include "foundation/Loom.h"
#include "tests/support/LocalServer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class HttpWebRequestCurlTest : public testing_support::EngineFixture {
protected:
    HttpWebRequestCurlTest()
    {
        _server.Server().Get("/text",
            [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
        _server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        _server.Start();
    }
    // Runs before the server and the engine fixture are torn down, so Loom is shut down while both
    // still exist.
    ~HttpWebRequestCurlTest() override { Loom::UnInit(); }

    net_test::LocalServer<> _server;
};

}

TEST_F(HttpWebRequestCurlTest, AnswersOnTheMainThreadWithTheTextOrNothing)
{
    struct Case {
        std::string path;
        std::optional<std::string> expected;
    };
    for (const auto& test : { Case { "/text", "hello" }, Case { "/missing", std::nullopt } }) {
        SCOPED_TRACE(test.path);
        // A fresh capture for each case keeps messages of one request out of the next check.
        engine::LogCapture log;
        bool done = false;
        bool onMainThread = false;
        std::optional<std::string> answer;
        BaseFramework::HttpWebRequestCurl::CString(_server.Url(test.path), [&](std::optional<std::string> text) {
            onMainThread = engine::Engine::Current().IsMainThread();
            answer = std::move(text);
            done = true;
        });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        EXPECT_TRUE(onMainThread);
        EXPECT_EQ(answer, test.expected);
        if (!test.expected) {
            // The error message may surface a frame after the answer, so one more step is taken
            // before the log is read.
            Step();
            EXPECT_TRUE(log.Contains("request error! msg -> not here")) << log.Text();
        }
    }
}

/*
 * Drives WebRequest against a local server while stepping the engine by hand, because a reply that
 * has arrived is only handed over during a frame. Most tests create a request, send it, step
 * frames until it is done and then read its error, text, headers or texture. Abort is the
 * exception and completes on the spot. The last two tests build their own Engine and destroy it
 * with requests still pending, to check that no callback runs and that a request held by its own
 * callback is freed.
 */
#include "engine/net/WebRequest.h"

#include "engine/gfx/Image.h"
#include "engine/gfx/Texture2D.h"
#include "tests/support/LocalServer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// The second pixel is half transparent, so the texture test also shows that alpha comes through
// unchanged.
std::string PngOfTwoPixels()
{
    Image image { .width = 2, .height = 1, .pixels = { Color32 { 255, 0, 0, 255 }, Color32 { 0, 0, 255, 128 } } };
    auto bytes = EncodePng(image);
    return { bytes.begin(), bytes.end() };
}

class WebRequestTest : public testing_support::EngineFixture {
protected:
    WebRequestTest()
    {
        auto& server = _server.Server();
        // Puts the received headers into the body, where GetText can read them.
        server.Get("/config", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("Date", "Sat, 26 Dec 2026 10:00:00 GMT");
            response.set_content(
                "app=" + request.get_header_value("app") + " version=" + request.get_header_value("version"),
                "text/plain");
        });
        server.Post("/daily", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("gone", "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Has to outlast the limit of SetTimeout(1) in the failure test, or the request would
            // succeed.
            std::this_thread::sleep_for(1500ms);
            response.set_content("late", "text/plain");
        });
        server.Get("/thumb.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(PngOfTwoPixels(), "image/png");
        });
        _server.Start();
    }

    std::string Url(const std::string& path) const { return _server.Url(path); }

    // Steps frames until the request is done, as the game would while it waits.
    void StepUntilDone(const WebRequest& request)
    {
        // The limit is in real time, so a request that never completes fails the test after 5
        // seconds and does not hang it.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(2ms);
        }
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(request.IsDone());
    }

    net_test::LocalServer<> _server;
};

}

TEST_F(WebRequestTest, GetCompletesOnTheMainThreadDuringAFrame)
{
    auto request = WebRequest::Get(Url("/config"));
    request->SetRequestHeader("app", "old");
    request->SetRequestHeader("version", "2.0.6");
    // Setting a header again replaces its value: the server sees app=colour, not "old".
    request->SetRequestHeader("app", "colour");
    auto operation = request->SendWebRequest();
    // Sending twice starts nothing new and returns the same operation.
    EXPECT_EQ(request->SendWebRequest(), operation);

    bool completedInFrame = false;
    // Adding the callback after sending is no race, as completion waits for a Step and none has
    // run yet.
    operation->OnCompleted(
        [&](AsyncOperation&) { completedInFrame = GetEngine().IsMainThread() && GetEngine().IsInFrame(); });
    // Time enough for the local reply to arrive. No Step runs meanwhile, so the request is held
    // back by the lack of a frame and not by the network.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(request->IsDone()); // nothing completes between frames

    StepUntilDone(*request);
    EXPECT_TRUE(completedInFrame);
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->GetError(), "");
    EXPECT_EQ(request->GetResponseCode(), 200);
    EXPECT_EQ(request->GetText(), "app=colour version=2.0.6");
    EXPECT_EQ(request->GetResponseHeader("date"), "Sat, 26 Dec 2026 10:00:00 GMT");
    EXPECT_FALSE(request->GetResponseHeaders().empty());
}

TEST_F(WebRequestTest, PostSendsAnEncodedFormInFieldOrder)
{
    // Post escapes the values and sets the form Content-Type itself. An empty value keeps its key
    // and '=', as in "fav.paint=".
    auto request = WebRequest::Post(Url("/daily"), { { "use.paint", "12,13" }, { "fav.paint", "" } });
    request->SendWebRequest();
    StepUntilDone(*request);
    EXPECT_EQ(request->GetText(), "application/x-www-form-urlencoded|use.paint=12%2C13&fav.paint=");
}

TEST_F(WebRequestTest, FailuresAreReportedAsNetworkOrHttpErrors)
{
    auto missing = WebRequest::Get(Url("/missing"));
    auto slow = WebRequest::Get(Url("/slow"));
    slow->SetTimeout(1);
    missing->SendWebRequest();
    slow->SendWebRequest();
    // Both requests are under way together, so the frames stepped here also move the slow one on.
    StepUntilDone(*missing);
    StepUntilDone(*slow);

    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_FALSE(missing->IsNetworkError());
    EXPECT_EQ(missing->GetResponseCode(), 404);
    // For an HTTP error the text is the status line and the body stays readable. A timeout counts
    // as a network error and has no headers.
    EXPECT_EQ(missing->GetError(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing->GetText(), "gone");

    EXPECT_TRUE(slow->IsNetworkError());
    EXPECT_EQ(slow->GetError(), "Request timeout");
    EXPECT_TRUE(slow->GetResponseHeaders().empty());
}

TEST_F(WebRequestTest, AbortCompletesAtOnceAndTheLateReplyIsDropped)
{
    auto request = WebRequest::Get(Url("/slow"));
    int completions = 0;
    request->SendWebRequest()->OnCompleted([&](AsyncOperation&) { ++completions; });
    Step();
    request->Abort();
    // Done straight after Abort, with no Step between.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->GetError(), "Request aborted");

    // More frames and a pause give the aborted request's worker the chance to report. The count
    // must stay at 1 and the error must not be overwritten.
    StepSeconds(0.1f);
    std::this_thread::sleep_for(300ms);
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->GetError(), "Request aborted");
}

TEST_F(WebRequestTest, TextureRequestsDecodeTheBody)
{
    auto image = WebRequest::GetTexture(Url("/thumb.png"));
    auto notImage = WebRequest::GetTexture(Url("/config"));
    image->SendWebRequest();
    notImage->SendWebRequest();
    StepUntilDone(*image);
    StepUntilDone(*notImage);

    auto texture = image->GetTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 1);
    EXPECT_EQ(texture->GetPixel32(0, 0), (Color32 { 255, 0, 0, 255 }));
    EXPECT_EQ(texture->GetPixel32(1, 0), (Color32 { 0, 0, 255, 128 }));

    // A body that is no image is not an error: GetError stays empty and the texture is null, so
    // callers have to check the texture itself.
    EXPECT_EQ(notImage->GetError(), "");
    EXPECT_EQ(notImage->GetTexture(), nullptr);
}

TEST(WebRequestShutdownTest, ARequestRunningWhenTheEngineEndsNeverCompletes)
{
    net_test::LocalServer<> server;
    server.Server().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(300ms);
        response.set_content("late", "text/plain");
    });
    server.Start();

    // Held outside the engine's scope so that its state can be read after the engine is gone.
    auto request = WebRequest::Get(server.Url("/slow"));
    bool completed = false;
    {
        Engine engine;
        request->SendWebRequest()->OnCompleted([&](AsyncOperation&) { completed = true; });
        // Owned by its own completion only: must not outlive the engine (the leak check sees it).
        auto selfHeld = WebRequest::Get(server.Url("/slow"));
        // The lambda's copy of the shared_ptr keeps the request alive for as long as its own
        // callback exists.
        selfHeld->SendWebRequest()->OnCompleted([selfHeld, &completed](AsyncOperation&) { completed = true; });
        // One frame only: the replies take 300 ms, so both requests are still running when the
        // scope ends.
        engine.Step(0.016f);
    }
    EXPECT_FALSE(completed);
    EXPECT_FALSE(request->IsDone());
}

TEST(WebRequestShutdownTest, ARequestWhoseAnswerWaitsForAFrameWhenTheEngineEndsIsLetGo)
{
    net_test::LocalServer<> server;
    // Atomic because the handler counts on a server thread while the test thread polls it.
    std::atomic<int> served = 0;
    server.Server().Get("/quick", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content("now", "text/plain");
        ++served;
    });
    server.Start();

    std::weak_ptr<WebRequest> watched;
    {
        Engine engine;
        auto selfHeld = WebRequest::Get(server.Url("/quick"));
        watched = selfHeld;
        // The callback does nothing; its capture is what matters, being the last owner once
        // selfHeld is reset.
        selfHeld->SendWebRequest()->OnCompleted([selfHeld](AsyncOperation&) { });
        selfHeld.reset();
        // Answered on its worker, its completion posted for a frame that never comes; the next
        // request's start sets the finished worker aside.
        for (int i = 0; i < 100 && served == 0; ++i)
            std::this_thread::sleep_for(50ms);
        // served rises inside the handler, before the reply is written out, so the worker needs
        // this extra time to receive it and post the completion.
        std::this_thread::sleep_for(200ms);
        WebRequest::Get(server.Url("/quick"))->SendWebRequest();
    }
    // The weak_ptr adds no owner, so it expires only if the engine's end released the callback and
    // its capture.
    EXPECT_TRUE(watched.expired()) << "a request held by its own completion outlived the engine";
}

#pragma once
#include "ads/core/ADContainer.h"
#include "ads/networks/PluginAdEvent.h"
#include "engine/core/Handle.h"
#include "foundation/Loom.h"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ADSDK {

// The base of the network views. A plugin reports on its own thread, while the view, its task
// and the whole SDK live on the main thread without locks. So the callbacks a view sets on its
// ad object never touch the view on the plugin's thread: they queue the handler, with a handle
// to the view and copies of the arguments, through Loom for the next frame. An event that
// finds the view gone, or destroyed since, is dropped.
class ADNetworkView : public ADContainer {
public:
    // The calling thread's small whole-number id, given in the order threads first ask.
    static int CurrentThreadID();

protected:
    ADNetworkView();

    // False once Destroy dropped the ad object.
    virtual bool HasAdObject() const = 0;

    // The callback to set on the ad object for `handler`. With `moveLine`, each event that has
    // to be moved writes that text + the plugin's thread id + ", mainThreadID = " + ours.
    template <typename View, typename... Args>
    std::function<void(Args...)> Bind(void (View::*handler)(Args...), std::string moveLine = {});
    // The first step of every handler: off the main thread it queues the call and answers true,
    // and the handler returns.
    template <typename View, typename... Args, typename... Values>
    bool MoveToMainThread(void (View::*handler)(Args...), const char* moveLine, const Values&... values);
    // Runs `handler` on the main thread `seconds` of game time from now.
    template <typename View> void QueueOnMainThread(void (View::*handler)(), float seconds);

    // A load counts only while the view is requesting; otherwise it is dropped with the warning
    // `droppedText` (none when null).
    void AcceptLoad(const char* droppedText);
    // A failure counts in every state but E_FAIL: its error code is kept, then it is reported.
    void AcceptFailure(const std::string& errorMsg, int rawErrorCode, ErrorCode error, const char* droppedText);
    // "warning...." + name + "[" + tag + text, to the SDK log.
    void Warn(const char* text);
    static void ClearCallbacks(PluginAdEvent& ad);

    const int mThreadID; // the main thread: tasks make their views there

private:
    template <typename View, typename... Args>
    static void Deliver(
        const engine::Handle<ADNetworkView>& view, void (View::*handler)(Args...), const std::decay_t<Args>&... values);
    template <typename View, typename... Args, typename... Values>
    static void Queue(
        engine::Handle<ADNetworkView> view, void (View::*handler)(Args...), float seconds, const Values&... values);
    static void LogMove(const std::string& moveLine, int mainThreadID);
};

template <typename View, typename... Args>
void ADNetworkView::Deliver(
    const engine::Handle<ADNetworkView>& view, void (View::*handler)(Args...), const std::decay_t<Args>&... values)
{
    ADNetworkView* target = view.Get();
    if (!target || !target->HasAdObject())
        return;
    // A report may end with the task letting go of this very view.
    auto keepAlive = target->weak_from_this().lock();
    (static_cast<View*>(target)->*handler)(values...);
}

template <typename View, typename... Args, typename... Values>
void ADNetworkView::Queue(
    engine::Handle<ADNetworkView> view, void (View::*handler)(Args...), float seconds, const Values&... values)
{
    Loom::QueueOnMainThread(
        [view = std::move(view), handler, copies = std::tuple<std::decay_t<Args>...>(values...)] {
            std::apply([&](const auto&... arguments) { Deliver(view, handler, arguments...); }, copies);
        },
        seconds);
}

template <typename View, typename... Args>
std::function<void(Args...)> ADNetworkView::Bind(void (View::*handler)(Args...), std::string moveLine)
{
    return [view = engine::Handle<ADNetworkView>(this), mainThreadID = mThreadID, handler,
               moveLine = std::move(moveLine)](Args... args) {
        if (CurrentThreadID() == mainThreadID) {
            Deliver(view, handler, args...);
            return;
        }
        if (!moveLine.empty())
            LogMove(moveLine, mainThreadID);
        Queue(view, handler, 0, args...);
    };
}

template <typename View, typename... Args, typename... Values>
bool ADNetworkView::MoveToMainThread(void (View::*handler)(Args...), const char* moveLine, const Values&... values)
{
    if (CurrentThreadID() == mThreadID)
        return false;
    if (moveLine)
        LogMove(moveLine, mThreadID);
    Queue(engine::Handle<ADNetworkView>(this), handler, 0, values...);
    return true;
}

template <typename View> void ADNetworkView::QueueOnMainThread(void (View::*handler)(), float seconds)
{
    Queue(engine::Handle<ADNetworkView>(this), handler, seconds);
}

}

/*
 * Runs one scene switch at a time. LoadScene claims the switch, which records the scene being left
 * and the start time; Begin then calls the before-hooks and queues a task of start action, wait,
 * LoadRoutine and end action. LoadRoutine loads with activation held back, lets the minimum time
 * pass, allows activation, calls the after-hooks and counts the visit. From the claim until the
 * after-hooks are due, the pending or the loading flag is set, and a request made in that time is
 * dropped without calling its actions.
 */
#include "foundation/SceneHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "foundation/CoroutineTask.h"
#include "foundation/Log.h"
#include "foundation/TaskHelper.h"

#include <algorithm>

namespace BaseFramework {

int SceneHelper::AddBeforeSceneChange(Hook hook)
{
    // Both lists draw their ids from one counter, so an id from one list never matches a hook in
    // the other.
    _before.push_back({ _nextHookId, std::move(hook) });
    return _nextHookId++;
}

void SceneHelper::RemoveBeforeSceneChange(int id)
{
    std::erase_if(_before, [id](const Entry& e) { return e.id == id; });
}

int SceneHelper::AddAfterSceneChange(Hook hook)
{
    _after.push_back({ _nextHookId, std::move(hook) });
    return _nextHookId++;
}

void SceneHelper::RemoveAfterSceneChange(int id)
{
    std::erase_if(_after, [id](const Entry& e) { return e.id == id; });
}

void SceneHelper::Call(const std::vector<Entry>& hooks, const std::string& from, const std::string& to)
{
    auto copy = hooks; // a hook may remove itself
    for (auto& entry : copy)
        if (entry.call)
            entry.call(from, to);
}

std::string SceneHelper::currentSceneName() const
{
    auto* scene = engine::Engine::Exists() ? engine::Engine::Current().GetActiveScene() : nullptr;
    return scene ? scene->GetName() : std::string();
}

std::optional<float> SceneHelper::Claim(const std::string& name)
{
    if (IsLoading())
        return std::nullopt;
    _isPending = true;
    // The history and lastSceneName must take the current scene now, before the load replaces it.
    PushOrPopScreen(currentSceneName(), name);
    lastSceneName = currentSceneName();
    float startTime = engine::Engine::Current().GetRealtimeSinceStartup();
    Log::I(this, "from {0} switch to {1} start time:{2}", lastSceneName, name, startTime);
    return startTime;
}

void SceneHelper::LoadScene(const std::string& name, float minTime, std::function<void()> startAction,
    std::function<void()> endAction, WaitCallback waitCallback)
{
    auto startTime = Claim(name);
    if (!startTime)
        return;
    // The claim stays until proceed is called, so the callback has to call it, once; until then
    // further requests are refused.
    auto proceed = [this, name, minTime, startAction, endAction, startTime = *startTime] {
        Begin(name, minTime, startTime, startAction, endAction, std::nullopt);
    };
    if (waitCallback)
        waitCallback(proceed);
    else
        proceed();
}

void SceneHelper::LoadScene(const std::string& name, float minTime, std::function<void()> startAction,
    std::function<void()> endAction, engine::Routine waitRoutine)
{
    auto startTime = Claim(name);
    if (!startTime)
        return;
    Begin(name, minTime, *startTime, std::move(startAction), std::move(endAction), std::move(waitRoutine));
}

void SceneHelper::Begin(const std::string& name, float minTime, float startTime, std::function<void()> startAction,
    std::function<void()> endAction, std::optional<engine::Routine> waitRoutine)
{
    Call(_before, lastSceneName, name);
    auto* task = TaskHelper::Create<CoroutineTask>()->SetBehaviour(nullptr);
    task->Name("SceneHelper-" + name);
    if (startAction)
        task->Next(std::move(startAction));
    // Without a valid routine to wait for, the task still lets one frame pass before it loads.
    if (waitRoutine && waitRoutine->IsValid())
        task->Delay(std::move(*waitRoutine));
    else
        task->Delay(engine::NextFrame {});
    task->Delay(LoadRoutine(name, minTime, startTime));
    if (endAction)
        task->Next(std::move(endAction));
    task->Execute();
}

// The name is taken by value because the coroutine goes on after the call that made it and needs
// its own copy.
engine::Routine SceneHelper::LoadRoutine(std::string name, float minTime, float startTime)
{
    _isLoading = true;
    _isPending = false;
    auto& engine = engine::Engine::Current();
    auto operation = engine.LoadSceneAsync(name);
    if (!operation) {
        // Without this the before-hook's input block would stay on for good.
        Log::E(this, "scene {0} cannot be loaded", name);
        _isLoading = false;
        Call(_after, lastSceneName, name);
        co_return;
    }
    operation->SetAllowSceneActivation(false);
    while (operation->GetProgress() < 0.9f)
        co_await engine::NextFrame {};
    // startTime dates from the claim, so loading and any wait before it count: with minTime 2 and
    // 1.5 seconds spent, 0.5 remain.
    while (engine::Engine::Current().GetRealtimeSinceStartup() - startTime < minTime)
        co_await engine::NextFrame {};
    operation->SetAllowSceneActivation(true);
    Log::I(this, "from {0} switch to {1} end time:{2}", lastSceneName, name,
        engine::Engine::Current().GetRealtimeSinceStartup());
    // Cleared before the hooks run, so that they find IsLoading false.
    _isLoading = false;
    Call(_after, lastSceneName, name);
    AddCounter(name);
}

void SceneHelper::PushOrPopScreen(const std::string& currentScreen, const std::string& targetScreen)
{
    // Going to the screen on top of the stack counts as going back and pops it; any other target
    // pushes the current one. Home to Shop gives [Home], and Shop to Home empties it again.
    if (!screenHistoryStack_.empty() && screenHistoryStack_.top() == targetScreen)
        screenHistoryStack_.pop();
    else
        screenHistoryStack_.push(currentScreen);
}

std::string SceneHelper::ScreenStackPeek() const
{
    return screenHistoryStack_.empty() ? std::string() : screenHistoryStack_.top();
}

void SceneHelper::AddCounter(const std::string& name)
{
    // A scene that was entered without a switch gets its first visit here: after starting in Home
    // and going to Shop both count 1, and after going back Home counts 2.
    sceneCounter.try_emplace(lastSceneName, 0);
    if (sceneCounter[lastSceneName] == 0)
        sceneCounter[lastSceneName] = 1;
    ++sceneCounter[name];
}

int SceneHelper::GetSceneCount(const std::string& name) const
{
    auto it = sceneCounter.find(name);
    return it == sceneCounter.end() ? 0 : it->second;
}

void SceneHelper::ResetForTests()
{
    // _nextHookId runs on, so an id handed out before the reset cannot remove a hook added after
    // it.
    _before.clear();
    _after.clear();
    sceneCounter.clear();
    _isLoading = _isPending = false;
    lastSceneName.clear();
    screenHistoryStack_ = {};
}

}

#pragma once
#include "engine/routine/Routine.h"
#include "foundation/Singleton.h"

#include <functional>
#include <map>
#include <optional>
#include <stack>
#include <string>
#include <vector>

namespace BaseFramework {

// Switches scenes one at a time, taking at least a minimum time of real time, with hooks before
// and after, a history of screens and a count of visits per scene.
//
//     SceneHelper::Instance()->LoadScene("HomeScene", 0.1f, nullptr, nullptr, WaitCallback {});
class SceneHelper : public Singleton<SceneHelper> {
public:
    using Hook = std::function<void(const std::string& from, const std::string& to)>;
    // Receives a continuation; the switch goes on only when it is called.
    using WaitCallback = std::function<void(std::function<void()> proceed)>;

    // Hooks are kept by id, so that each party removes exactly its own.
    int AddBeforeSceneChange(Hook hook);
    void RemoveBeforeSceneChange(int id);
    int AddAfterSceneChange(Hook hook);
    void RemoveAfterSceneChange(int id);

    void LoadScene(const std::string& name, float minTime, std::function<void()> startAction,
        std::function<void()> endAction, WaitCallback waitCallback);
    void LoadScene(const std::string& name, float minTime, std::function<void()> startAction,
        std::function<void()> endAction, engine::Routine waitRoutine);

    std::string currentSceneName() const;
    const std::string& GetLastSceneName() const { return lastSceneName; }
    bool IsLoading() const { return _isLoading || _isPending; }

    void PushOrPopScreen(const std::string& currentScreen, const std::string& targetScreen);
    std::string ScreenStackPeek() const;
    void AddCounter(const std::string& name);
    int GetSceneCount(const std::string& name) const;

    // Forgets history, counters and hooks (tests).
    void ResetForTests();

private:
    struct Entry {
        int id;
        Hook call;
    };
    // Marks a switch to `name` as under way; its start time, or none while another switch runs.
    std::optional<float> Claim(const std::string& name);
    void Begin(const std::string& name, float minTime, float startTime, std::function<void()> startAction,
        std::function<void()> endAction, std::optional<engine::Routine> waitRoutine);
    engine::Routine LoadRoutine(std::string name, float minTime, float startTime);
    void Call(const std::vector<Entry>& hooks, const std::string& from, const std::string& to);

    std::vector<Entry> _before;
    std::vector<Entry> _after;
    int _nextHookId = 1;
    std::map<std::string, int> sceneCounter;
    bool _isLoading = false;
    bool _isPending = false; // asked for, not yet loading: a second request is refused
    std::string lastSceneName;
    std::stack<std::string> screenHistoryStack_;
};

}

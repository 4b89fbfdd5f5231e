#pragma once
#include "engine/core/Handle.h"
#include "foundation/ITask.h"
#include "foundation/Log.h"
#include "foundation/SimpleRecycleItem.h"
#include "foundation/TaskStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BaseFramework {

// A pooled, fluent task: Unexecuted -> Executing (Start) -> Done (Finish; back to its pool when
// autoRecycle) or Canceled (Cancel; always back to its pool).
//
// A task object is reused once it is back in its pool, so code that keeps a task beyond the call
// that made it keeps an engine::Handle<T>: the handle tests false once that use of the task has
// ended, and never reaches the next user of the same object.
template <typename T> class Task : public SimpleRecycleItem<T>, public ITask<T> {
public:
    using Action = std::function<void()>;

    T* Name(std::string name)
    {
        _name = std::move(name);
        return Self();
    }
    template <typename... Actions> T* OnStart(Actions&&... actions)
    {
        (onStart.emplace_back(std::forward<Actions>(actions)), ...);
        return Self();
    }
    template <typename... Actions> T* Do(Actions&&... actions)
    {
        (doAction.emplace_back(std::forward<Actions>(actions)), ...);
        return Self();
    }
    template <typename... Actions> T* OnFinish(Actions&&... actions)
    {
        (onFinish.emplace_back(std::forward<Actions>(actions)), ...);
        return Self();
    }
    template <typename... Actions> T* OnCancel(Actions&&... actions)
    {
        (onCancel.emplace_back(std::forward<Actions>(actions)), ...);
        return Self();
    }
    T* AutoRecycle(bool autoRecycle)
    {
        _autoRecycle = autoRecycle;
        return Self();
    }

    T* Execute() override
    {
        ExecuteInternal();
        return Self();
    }
    // Only an executing task can be cancelled; otherwise a warning and no change.
    T* Cancel() override
    {
        if (_status != TaskStatus::Executing) {
            Log::W(this, "cancel failed! you can only cancel executing task, current status is {0}", ToString(_status));
            return Self();
        }
        _status = TaskStatus::Canceled;
        DoCancel();
        return Self();
    }

    TaskStatus GetStatus() const { return _status; }
    const std::string& GetName() const { return _name; }
    bool IsAutoRecycle() const { return _autoRecycle; }

    // The current use of this object; see the class comment.
    const engine::AliveToken& GetAliveToken() const
    {
        if (_useToken)
            return *_useToken;
        static engine::AliveToken ended; // a task waiting in its pool has no current use
        ended.Kill();
        return ended;
    }

    void OnReset() override
    {
        _status = TaskStatus::Unexecuted;
        _useToken.emplace();
    }
    // Everything a user set goes, so the next user starts from a fresh task.
    void OnRecycle() override
    {
        onStart.clear();
        doAction.clear();
        onFinish.clear();
        onCancel.clear();
        _name.clear();
        _autoRecycle = true;
        _useToken.reset();
    }

protected:
    virtual void ExecuteInternal() = 0;
    virtual void DoCancel()
    {
        Run(onCancel);
        this->Dispose();
    }
    virtual void Start()
    {
        Run(onStart);
        _status = TaskStatus::Executing;
    }
    void Do()
    {
        if (_status == TaskStatus::Executing)
            Run(doAction);
    }
    virtual void Finish()
    {
        if (_status != TaskStatus::Executing)
            return;
        _status = TaskStatus::Done;
        Run(onFinish);
        if (_autoRecycle)
            this->Dispose();
    }

    T* Self() { return static_cast<T*>(this); }

    std::vector<Action> onStart;
    std::vector<Action> doAction;
    std::vector<Action> onFinish;
    std::vector<Action> onCancel;

private:
    // A copy, because a callback may recycle the task and with it the list.
    static void Run(const std::vector<Action>& actions)
    {
        const auto copy = actions;
        for (const auto& action : copy)
            if (action)
                action();
    }

    std::string _name;
    bool _autoRecycle = true;
    TaskStatus _status = TaskStatus::Unexecuted;
    std::optional<engine::AliveToken> _useToken { std::in_place };
};

}

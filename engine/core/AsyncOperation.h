#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Progress of work that completes over several frames (scene loads, resource loads, requests).
// Main thread only; producers on other threads post their updates to the main thread.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    float GetProgress() const { return _progress; }   // 0..1

    // Scene loads stop at 0.9 until activation is allowed.
    bool GetAllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Runs once when the operation is done; at once when it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // For the producer.
    void SetProgress(float progress) { _progress = progress; }
    void Complete();

private:
    bool _done = false;
    bool _allowSceneActivation = true;
    float _progress = 0;
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

}

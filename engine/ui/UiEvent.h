#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A list of listeners that a UI component calls, such as a button's click. A template binds a
// method by adding a listener that checks a handle first:
//
//     button->onClick.AddListener([view = Handle(view)] { if (view) view->OnItemClick(); });
template <typename... Args> class UiEvent {
public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> listener)
    {
        _listeners.push_back({ ++_nextId, std::move(listener) });
        return _nextId;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(_listeners.size()); }

    // Calls every listener in the order they were added; a listener added or removed during
    // the call takes effect from the next call.
    void Invoke(Args... args) const
    {
        auto listeners = _listeners;
        for (const auto& entry : listeners)
            entry.call(args...);
    }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

}

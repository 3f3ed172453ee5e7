#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// Listener list of a widget (a click, a changed value). Each listener gets an id so the code that
// added it can take it out again; a listener may add or remove listeners, or destroy the widget,
// while the event runs. Copying an event (a cloned widget) copies its listeners into a list of
// its own, so clearing the copy leaves the original alone.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : _state(std::make_shared<State>(*other._state)) {}
    UIEvent& operator=(const UIEvent& other) {
        if (this != &other) {
            _state = std::make_shared<State>(*other._state);
        }
        return *this;
    }

    ListenerId AddListener(Listener listener) {
        ListenerId id = _state->nextId++;
        _state->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // False when no listener has that id (already removed, or never added here).
    bool RemoveListener(ListenerId id) {
        auto& entries = _state->entries;
        auto at = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (at == entries.end()) {
            return false;
        }
        entries.erase(at);
        return true;
    }
    void RemoveAllListeners() { _state->entries.clear(); }
    int ListenerCount() const { return static_cast<int>(_state->entries.size()); }

    // Calls the listeners present when it starts, in the order they were added; one removed by an
    // earlier listener of the same run is skipped.
    void Invoke(Args... args) const {
        std::shared_ptr<State> state = _state; // the widget may be destroyed by a listener
        std::vector<Entry> running = state->entries;
        for (const Entry& entry : running) {
            bool stillThere = std::any_of(state->entries.begin(), state->entries.end(),
                                          [&](const Entry& e) { return e.id == entry.id; });
            if (stillThere && *entry.listener) {
                (*entry.listener)(args...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::vector<Entry> entries;
        ListenerId nextId = 1;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Platform

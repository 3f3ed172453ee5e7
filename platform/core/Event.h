#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

// A multicast event. Handlers run in the order they were added. Each Add returns an id that
// removes that handler; handlers added with an owner are also removed together by
// RemoveOwner(owner) (a component passes `this` and removes its handlers in OnDisable).
// Raising is safe against anything the handlers do meanwhile: a handler removed during a raise
// (itself or another) is not called afterwards in it, one added during a raise waits for the
// next, and destroying the event's holder inside a handler ends nothing early: the raise works on
// its own copy and runs the handlers that are still subscribed. A handler whose owner is a scene
// object or component is dropped once that owner is destroyed, so a forgotten removal never
// calls into a destroyed object.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() = default;

    int Add(Handler handler) { return AddEntry(nullptr, nullptr, std::move(handler)); }
    int Add(std::nullptr_t, Handler handler) { return Add(std::move(handler)); }
    int Add(const void* owner, Handler handler) { return AddEntry(owner, nullptr, std::move(handler)); }
    int Add(const Object* owner, Handler handler) {
        return AddEntry(owner, owner != nullptr ? owner->Life() : nullptr, std::move(handler));
    }
    // Returns whether the handler was subscribed.
    bool Remove(int id) {
        return EraseIf([id](const Entry& entry) { return entry.id == id; }) > 0;
    }
    // Returns how many handlers were removed.
    int RemoveOwner(const void* owner) {
        if (owner == nullptr) {
            return 0;
        }
        return EraseIf([owner](const Entry& entry) { return entry.owner == owner; });
    }
    void Clear() {
        EraseIf([](const Entry&) { return true; });
    }
    // Handlers subscribed, counting any whose owner was destroyed since the last raise.
    int Count() const { return static_cast<int>(_state->entries.size()); }
    bool Empty() const { return _state->entries.empty(); }

    void Invoke(Args... args) const {
        std::shared_ptr<State> state = _state; // survives the holder's destruction
        std::vector<std::shared_ptr<Entry>> snapshot = state->entries;
        bool ownersGone = false;
        for (auto& entry : snapshot) {
            if (entry->removed) {
                continue;
            }
            if (entry->life && !entry->life->alive) {
                ownersGone = true;
                continue;
            }
            entry->handler(args...);
        }
        if (ownersGone) {
            std::erase_if(state->entries, [](const std::shared_ptr<Entry>& entry) {
                return entry->life && !entry->life->alive;
            });
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        int id = 0;
        const void* owner = nullptr;
        std::shared_ptr<ObjectLife> life; // set when the owner is an Object
        Handler handler;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int nextId = 1;
    };

    int AddEntry(const void* owner, std::shared_ptr<ObjectLife> life, Handler handler) {
        if (!handler) {
            return 0;
        }
        auto entry = std::make_shared<Entry>();
        entry->id = _state->nextId++;
        entry->owner = owner;
        entry->life = std::move(life);
        entry->handler = std::move(handler);
        _state->entries.push_back(entry);
        return entry->id;
    }

    template <class Pred> int EraseIf(Pred pred) {
        int removed = 0;
        auto& entries = _state->entries;
        for (auto it = entries.begin(); it != entries.end();) {
            if (pred(**it)) {
                (*it)->removed = true;
                it = entries.erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
        return removed;
    }

    std::shared_ptr<State> _state;
};

} // namespace Platform

#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace Platform {

class Object;
struct ObjectLife;

namespace Detail {
// Shared by a source and its tokens. Linked sources keep their parents' states and ask them, so a
// token never outlives what it reads and no callback runs inside Cancel.
struct CancelState {
    bool cancelled = false;
    bool disposed = false;
    std::vector<std::shared_ptr<CancelState>> parents;
    std::shared_ptr<ObjectLife> watched; // cancelled once this object is destroyed

    bool IsCancelled() const;
};
} // namespace Detail

// Read side of a cancellation source. A default token never cancels. Tasks poll it before each
// resume: a wait given a cancelled token ends its task as cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }
    // A token that reads as cancelled once the object is destroyed.
    static CancellationToken FromObject(const Object& object);

    bool IsCancellationRequested() const { return _state && _state->IsCancelled(); }
    bool CanBeCancelled() const { return _state != nullptr; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancelState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::CancelState> _state;
};

// Owner side: Cancel marks every token of this source, and of sources linked to it, cancelled.
// Dispose ends the source: it can no longer be cancelled, and a linked source lets go of its
// parents; tokens already cancelled stay cancelled.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that is also cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel();
    void Dispose();
    bool IsCancellationRequested() const { return _state->IsCancelled(); }
    bool IsDisposed() const { return _state->disposed; }

private:
    std::shared_ptr<Detail::CancelState> _state;
};

} // namespace Platform

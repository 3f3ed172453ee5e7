/*
 * Answers whether work should stop by asking, not by notifying: Cancel sets a flag, and tokens
 * look it up through the state they share with their source. A linked source holds its parents'
 * states and asks them on each query.
 */
#include "platform/core/CancellationToken.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace Platform {

bool Detail::CancelState::IsCancelled() const {
    if (cancelled || (watched && !watched->alive)) {
        return true;
    }
    // The search climbs through parents of parents, so cancelling a distant ancestor counts.
    // Parents are attached only to a newly made state, so the links form no loop.
    for (const auto& parent : parents) {
        if (parent->IsCancelled()) {
            return true;
        }
    }
    return false;
}

CancellationToken CancellationToken::FromObject(const Object& object) {
    auto state = std::make_shared<Detail::CancelState>();
    // Holding the life record, not the object, lets the token be asked after the object is gone.
    state->watched = object.Life();
    return CancellationToken(std::move(state));
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancelState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
    return CreateLinked(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    for (const CancellationToken& token : tokens) {
        // Default tokens have no state and can never cancel, so they are skipped.
        if (token._state) {
            source._state->parents.push_back(token._state);
        }
    }
    return source;
}

void CancellationTokenSource::Cancel() {
    if (_state->disposed) {
        Log::Warning("[CancellationTokenSource] Cancel called on a disposed source; ignored");
        return;
    }
    _state->cancelled = true;
}

void CancellationTokenSource::Dispose() {
    if (_state->disposed) {
        return;
    }
    // Freeze the outcome: what the parents said at this moment stays.
    _state->cancelled = _state->IsCancelled();
    // Must come after the freeze above, which still needs the parents and the watched object.
    _state->parents.clear();
    _state->watched.reset();
    _state->disposed = true;
}

} // namespace Platform

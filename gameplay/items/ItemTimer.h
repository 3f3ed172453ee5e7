#pragma once

#include <optional>

#include "platform/core/CancellationToken.h"
#include "platform/core/Object.h"

namespace Pennfold::Gameplay {

// One replaceable timer of an item (eating, lock hide, animation end): starting it again cancels
// the running one, so at most one of each kind runs per object. Its token is also cancelled when
// the owner is destroyed, so a pending timer never resumes on a dead object.
class ItemTimer {
public:
    ItemTimer() = default;
    // A copied item starts without a timer; the original keeps its own.
    ItemTimer(const ItemTimer&) {}
    ItemTimer& operator=(const ItemTimer&) = delete;
    ~ItemTimer() { Cancel(); }

    // Cancels the running timer and gives the token of the next one.
    Platform::CancellationToken Restart(const Platform::Object& owner) {
        Cancel();
        _source.emplace(Platform::CancellationTokenSource::CreateLinked({Platform::CancellationToken::FromObject(owner)}));
        return _source->Token();
    }
    // Cancels the running timer (if any) and lets go of it.
    void Cancel() {
        if (_source) {
            _source->Cancel();
            _source->Dispose();
            _source.reset();
        }
    }
    bool HasSource() const { return _source.has_value(); }

private:
    std::optional<Platform::CancellationTokenSource> _source;
};

} // namespace Pennfold::Gameplay

#pragma once

#include <functional>

#include "foundation/pool/PoolTypes.h"

namespace Tovrik::Pooling {

// What every pooled component offers its pool. The pool writes the state and the two functions
// when it makes the item; the hooks are called by the pool's default event handlers.
template <class T> class IItemPoolable {
public:
    virtual ~IItemPoolable() = default;

    ItemPoolState poolingState() const { return _poolingState; }
    void poolingState(ItemPoolState state) { _poolingState = state; }

    virtual void OnPoolCreatedThis() {}
    virtual void OnPoolProvidedThis() {}
    virtual void OnPoolPreCollectedThis() {}
    virtual void OnPoolCollectedThis() {}
    virtual void OnPoolPreDestroyThis() {}
    virtual void OnPoolDestroyedThis() {}

    // Returns the item to its pool (its Collect result); empty until a pool made the item.
    std::function<bool()> DoPoolCollectThis;
    // The template the item was copied from.
    std::function<T*()> GetTemplate;

private:
    ItemPoolState _poolingState = ItemPoolState::Created;
};

} // namespace Tovrik::Pooling

#pragma once

namespace Pennfold::Gameplay {

// Run-time state that a copied item must not share with its original (a running tween, an
// event subscription): the copy starts from a default value.
template <class T> class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) {
        value = T();
        return *this;
    }

    T value{};
};

} // namespace Pennfold::Gameplay

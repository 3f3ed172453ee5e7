#pragma once

#include <memory>
#include <utility>

namespace Platform::Sdk {

// The implementation of one kit the game talks to. Until one is set (the executable sets the
// desktop ones at start, tests their fakes) it is a fresh Fallback, a fake whose answers all
// succeed at once, so code and tests that do not care about the kit run as with a working one.
//
//   class Analytics : public KitSlot<IAnalytics, FakeAnalytics> {};
//   Analytics::Current().LogEvent(...);
template <class Kit, class Fallback> class KitSlot {
public:
    static Kit& Current() { return *CurrentShared(); }
    static const std::shared_ptr<Kit>& CurrentShared() {
        if (!_current) {
            _current = std::make_shared<Fallback>();
        }
        return _current;
    }
    // None puts a fresh Fallback in place. A replaced kit delivers none of its pending answers.
    static void SetCurrent(std::shared_ptr<Kit> kit) {
        _current = kit ? std::move(kit) : std::make_shared<Fallback>();
    }

private:
    static inline std::shared_ptr<Kit> _current;
};

} // namespace Platform::Sdk

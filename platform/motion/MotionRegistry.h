#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace Platform {

// The enabled components of one kind that advance in the frame loop's Motion phase by the
// frame's scaled delta. T provides Advance(double seconds) and IsActiveAndEnabled().
//
// A pass walks the list in place: members an event removes meanwhile are left as empty slots
// (skipped, and dropped after the pass), and members added meanwhile wait for the next pass.
template <class T, int PhaseOrder> class MotionRegistry {
public:
    static void Add(T* member) {
        if (_handlerId == 0) {
            _handlerId = FrameLoop::AddHandler(FramePhase::Motion, &Run, PhaseOrder);
        }
        Remove(member);
        _members.push_back(Ref<T>(member));
    }
    static void Remove(T* member) {
        if (_running) {
            for (Ref<T>& ref : _members) {
                if (ref.Get() == member) {
                    ref.Reset();
                }
            }
            _hasEmptySlots = true;
            return;
        }
        std::erase_if(_members, [member](const Ref<T>& ref) { return ref.Get() == nullptr || ref.Get() == member; });
    }

private:
    static void Run() {
        _running = true;
        // By index: an event may add members, which moves the list.
        for (std::size_t i = 0, count = _members.size(); i < count; ++i) {
            if (T* member = _members[i].Get(); member != nullptr && member->IsActiveAndEnabled()) {
                member->Advance(Time::DeltaTime());
            } else if (member == nullptr) {
                _hasEmptySlots = true;
            }
        }
        _running = false;
        if (_hasEmptySlots) {
            std::erase_if(_members, [](const Ref<T>& ref) { return ref.Get() == nullptr; });
            _hasEmptySlots = false;
        }
    }

    static inline std::vector<Ref<T>> _members;
    static inline int _handlerId = 0;
    static inline bool _running = false;
    static inline bool _hasEmptySlots = false;
};

} // namespace Platform

#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace Platform {

// The enabled components of one kind that advance in the frame loop's Motion phase by the
// frame's scaled delta. T provides Advance(double seconds) and IsActiveAndEnabled().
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
        std::erase_if(_members, [member](const Ref<T>& ref) { return ref.Get() == nullptr || ref.Get() == member; });
    }

private:
    static void Run() {
        // A snapshot: an event may enable, disable or destroy members.
        auto members = _members;
        for (auto& ref : members) {
            if (T* member = ref.Get(); member != nullptr && member->IsActiveAndEnabled()) {
                member->Advance(Time::DeltaTime());
            }
        }
        std::erase_if(_members, [](const Ref<T>& ref) { return ref.Get() == nullptr; });
    }

    static inline std::vector<Ref<T>> _members;
    static inline int _handlerId = 0;
};

} // namespace Platform

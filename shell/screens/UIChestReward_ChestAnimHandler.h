#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/motion/AnimationClip.h"

// Sits on the chest's animated object: the drop animation calls OnChestDropDone when it ends and
// the open animation OnChestStartOpen when the items should appear; each runs its action if set.
class UIChestReward_ChestAnimHandler : public Platform::Component, public Platform::ClipEventReceiver {
public:
    static constexpr const char* DropDoneEvent = "OnChestDropDone";
    static constexpr const char* StartOpenEvent = "OnChestStartOpen";

    std::function<void()> OnChestDropDoneAction;
    std::function<void()> OnChestStartOpenAction;

    void OnChestDropDone() { RunAction(OnChestDropDoneAction); }
    void OnChestStartOpen() { RunAction(OnChestStartOpenAction); }

    bool ReceiveClipEvent(const std::string& method) override {
        if (method == DropDoneEvent) {
            OnChestDropDone();
            return true;
        }
        if (method == StartOpenEvent) {
            OnChestStartOpen();
            return true;
        }
        return false;
    }

private:
    // A copy runs, so an action that replaces the actions cannot end itself midway.
    static void RunAction(const std::function<void()>& action) {
        if (std::function<void()> run = action) {
            run();
        }
    }
};

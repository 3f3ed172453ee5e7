#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "foundation/time/DateTimeTracker.h"
#include "modules/shop/UIShop_ViewBase.h"

namespace Pennfold::ModuleShop {

// A limited-time offer: the entry view with a countdown to the end of its window, written every
// frame. Once the window has closed the countdown stays at zero and the view hides, as its entry
// is no longer sold.
class UIShop_View_LimitedTime : public UIShop_ViewBase {
public:
    void SetTmpTimer(Platform::Text* value) { _tmpTimer = Platform::Ref<Platform::Text>(value); }
    Platform::Text* tmpTimer() const { return _tmpTimer.Get(); }

    // "<hours>H <minutes>M <seconds>S" with the whole hours (days counted in), never below zero.
    static std::string FormatTimeLeft(std::chrono::milliseconds left);

    void Refresh() override;
    void Update() override;

private:
    Platform::Ref<Platform::Text> _tmpTimer;
    std::shared_ptr<DateTimeTracker> _dateTimeTracker;
};

} // namespace Pennfold::ModuleShop

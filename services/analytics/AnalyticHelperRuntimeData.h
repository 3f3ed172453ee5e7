#pragma once

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "services/analytics/AnalyticHelper.h"

namespace Pennfold::ModuleAnalytic {

// The shared handle to the started analytics catalogue; none before the service has started
// (and none again once its object is gone).
class AnalyticHelperRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    AnalyticHelper* curAnalyticHelper() const { return _curAnalyticHelper.Get(); }
    Platform::Event<AnalyticHelper*> OnCurAnalyticHelperChanged;
    // Stores and raises, every time.
    void SetAnalyticHelper(AnalyticHelper* analyticHelper) {
        _curAnalyticHelper = Platform::Ref<AnalyticHelper>(analyticHelper);
        OnCurAnalyticHelperChanged.Invoke(analyticHelper);
    }

private:
    Platform::Ref<AnalyticHelper> _curAnalyticHelper;
};

} // namespace Pennfold::ModuleAnalytic

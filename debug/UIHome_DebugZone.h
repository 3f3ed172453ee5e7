#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"

namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}

namespace Tovrik::ModuleGMTool2 {

// The home screen's debug button: adds the coins bound to it in the scene.
class UIHome_DebugZone : public Platform::Component {
public:
    void SetCurrencyRuntimeData(std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> value) {
        _currencyRuntimeData = std::move(value);
    }

    void OnBtnAddCoinClicked(std::int32_t value);

private:
    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> _currencyRuntimeData;
};

} // namespace Tovrik::ModuleGMTool2

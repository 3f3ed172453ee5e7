#pragma once

#include <memory>

#include "modules/currency/CurrencyModel.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/currency/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleCurrency {

// A label that shows one currency's amount in plain digits and follows its changes while it is
// enabled. The model is looked up when the label is enabled and kept once found; while no
// manager is published there is none, and the next enabling tries again.
class UI_CurrencyValue : public Platform::CloneableComponent<UI_CurrencyValue> {
public:
    UI_CurrencyValue() = default;
    UI_CurrencyValue(const UI_CurrencyValue& other);

    // Scene settings.
    void SetRuntimeData(std::shared_ptr<CurrencyRuntimeData> value) { _runtimeData = std::move(value); }
    void SetCurrencyType(CurrencyType value) { _currencyType = value; }
    void SetTmpCurValue(Platform::Text* value) { _tmpCurValue = Platform::Ref<Platform::Text>(value); }

    const std::shared_ptr<CurrencyModel>& curModel() const { return _curModel; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    void RegisterEvents(bool value);
    void OnRefresh(CurrencyModel* model);

    std::shared_ptr<CurrencyRuntimeData> _runtimeData;
    CurrencyType _currencyType = CurrencyType::coin;
    Platform::Ref<Platform::Text> _tmpCurValue;
    std::shared_ptr<CurrencyModel> _curModel;
    int _refreshHandler = 0;
};

} // namespace Pennfold::ModuleCurrency

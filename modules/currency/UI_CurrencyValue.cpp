/*
 * Keeps a text label equal to one currency model's amount. Enabling looks the model up through the
 * published manager, subscribes to its refresh event and draws once; each later refresh redraws,
 * and disabling unsubscribes. The model survives disabling, so the next enabling subscribes to the
 * same one without another lookup.
 */
#include "modules/currency/UI_CurrencyValue.h"

#include <string>

#include "modules/currency/CurrencyManager.h"
#include "platform/core/ObjectRemap.h"

namespace Pennfold::ModuleCurrency {

// A copy binds on its own when it is enabled; it does not share the original's subscription.
UI_CurrencyValue::UI_CurrencyValue(const UI_CurrencyValue& other)
    : CloneableComponent(other), _runtimeData(other._runtimeData), _currencyType(other._currencyType),
      _tmpCurValue(other._tmpCurValue), _curModel(other._curModel) {}

void UI_CurrencyValue::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_tmpCurValue);
}

void UI_CurrencyValue::OnEnable() {
    if (_curModel == nullptr && _runtimeData != nullptr) {
        if (CurrencyManager* manager = _runtimeData->currencyManager()) {
            _curModel = manager->GetCurrencyModel(_currencyType);
        }
    }
    RegisterEvents(true);
}

void UI_CurrencyValue::OnDisable() {
    RegisterEvents(false);
}

void UI_CurrencyValue::RegisterEvents(bool value) {
    if (_curModel == nullptr) {
        return;
    }
    // Dropping the old handler first means that two enablings in a row still leave one
    // subscription.
    _curModel->OnRefresh.Remove(_refreshHandler);
    _refreshHandler = 0;
    if (value) {
        _refreshHandler = _curModel->OnRefresh.Add(this, [this](CurrencyModel* model) { OnRefresh(model); });
        // Draws now, because the amount may have changed while the label was not subscribed.
        OnRefresh(_curModel.get());
    }
}

void UI_CurrencyValue::OnRefresh(CurrencyModel* model) {
    if (model == nullptr || model != _curModel.get()) {
        return;
    }
    if (Platform::Text* text = _tmpCurValue.Get()) {
        text->SetText(std::to_string(model->amount()));
    }
}

} // namespace Pennfold::ModuleCurrency

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "modules/shop/ShopModelBase.h"
#include "modules/shop/ShopModelRuntimeData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Pennfold::ModuleShop {

// A buy button for one product placed on a screen of its own: it finds its entry by product id
// when first enabled, shows itself exactly while the entry can be bought, and buys it on a tap.
// A button whose product the published catalogue does not hold hides itself.
class UI_ShopModelView : public Platform::Component {
public:
    // Scene settings.
    void SetRuntimeData(std::shared_ptr<ShopModelRuntimeData> value) { _runtimeData = std::move(value); }
    void SetID(std::string value) { _ID = std::move(value); }
    // Binds the button's click to OnBtnClicked.
    void SetButton(Platform::Button* value);

    const std::shared_ptr<ShopModelBase>& shopModel() const { return _shopModel; }

    void OnEnable() override;
    void OnDisable() override;
    void RegisterEvent(bool value);
    void Refresh();
    void OnBtnClicked();

private:
    std::shared_ptr<ShopModelRuntimeData> _runtimeData;
    std::string _ID;
    Platform::Ref<Platform::Button> _button;
    std::shared_ptr<ShopModelBase> _shopModel;
};

} // namespace Pennfold::ModuleShop

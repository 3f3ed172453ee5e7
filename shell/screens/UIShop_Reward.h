#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/gui/GUIBase.h"

namespace Pennfold::ModuleShop {
class ShopItemConfigBase;
}

// The reward screen of a granted purchase.
class UIShop_Reward : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        using ShopItemRewards = std::vector<std::shared_ptr<const Pennfold::ModuleShop::ShopItemConfigBase>>;

        explicit Data(ShopItemRewards shopItemRewards) : _shopItemRewards(std::move(shopItemRewards)) {}

        const ShopItemRewards& shopItemRewards() const { return _shopItemRewards; }

    private:
        ShopItemRewards _shopItemRewards;
    };

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};

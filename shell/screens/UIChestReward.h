#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/gui/GUIBase.h"

namespace Pennfold::ModuleChest {
class ChestModel;
}

// The chest opening screen with its rewards.
class UIChestReward : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        using ChestModel = Pennfold::ModuleChest::ChestModel;

        Data(std::shared_ptr<ChestModel> chestModel, int multiplier, bool isHideClaimX2,
             std::function<void()> onBtnClaimX2Clicked, std::function<void()> onBtnNextClicked)
            : _chestModel(std::move(chestModel)), _multiplier(multiplier), _isHideClaimX2(isHideClaimX2),
              _onBtnClaimX2Clicked(std::move(onBtnClaimX2Clicked)),
              _onBtnNextClicked(std::move(onBtnNextClicked)) {}

        const std::shared_ptr<ChestModel>& chestModel() const { return _chestModel; }
        // 1 on the first showing, 2 on the doubled one.
        int multiplier() const { return _multiplier; }
        bool isHideClaimX2() const { return _isHideClaimX2; }
        const std::function<void()>& onBtnClaimX2Clicked() const { return _onBtnClaimX2Clicked; }
        const std::function<void()>& onBtnNextClicked() const { return _onBtnNextClicked; }

    private:
        std::shared_ptr<ChestModel> _chestModel;
        int _multiplier;
        bool _isHideClaimX2;
        std::function<void()> _onBtnClaimX2Clicked;
        std::function<void()> _onBtnNextClicked;
    };

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/gui/GUIBase.h"

namespace Pennfold::ModuleChest {
class ChestModel;
}

// The chest progress screen shown after a level.
class UIChest : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        using ChestModel = Pennfold::ModuleChest::ChestModel;

        Data(std::shared_ptr<ChestModel> chestModel, int curLevel, bool isOpenable,
             std::function<void()> onBtnContinueClicked, std::function<void()> onBtnOpenClicked)
            : _chestModel(std::move(chestModel)), _curLevel(curLevel), _isOpenable(isOpenable),
              _onBtnContinueClicked(std::move(onBtnContinueClicked)),
              _onBtnOpenClicked(std::move(onBtnOpenClicked)) {}

        const std::shared_ptr<ChestModel>& chestModel() const { return _chestModel; }
        // The 1-based number of the level just completed.
        int curLevel() const { return _curLevel; }
        bool isOpenable() const { return _isOpenable; }
        const std::function<void()>& onBtnContinueClicked() const { return _onBtnContinueClicked; }
        const std::function<void()>& onBtnOpenClicked() const { return _onBtnOpenClicked; }

    private:
        std::shared_ptr<ChestModel> _chestModel;
        int _curLevel;
        bool _isOpenable;
        std::function<void()> _onBtnContinueClicked;
        std::function<void()> _onBtnOpenClicked;
    };

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};

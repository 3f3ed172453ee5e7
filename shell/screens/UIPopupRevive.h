#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "foundation/gui/GUIBase.h"

namespace Pennfold::Gameplay {
enum class GameController_LoseReason : std::int32_t;
}

// The revive popup of a lost map.
class UIPopupRevive : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        using LoseReason = Pennfold::Gameplay::GameController_LoseReason;

        Data(LoseReason loseReason, std::function<void()> onReviveSucceed,
             std::function<void()> onBtnReplayClicked)
            : _loseReason(loseReason), _onReviveSucceed(std::move(onReviveSucceed)),
              _onBtnReplayClicked(std::move(onBtnReplayClicked)) {}

        LoseReason loseReason() const { return _loseReason; }
        const std::function<void()>& onReviveSucceed() const { return _onReviveSucceed; }
        const std::function<void()>& onBtnReplayClicked() const { return _onBtnReplayClicked; }

    private:
        LoseReason _loseReason;
        std::function<void()> _onReviveSucceed;
        std::function<void()> _onBtnReplayClicked;
    };

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/gui/GUIBase.h"

// The win screen of a map.
class UIGameWin : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        Data(int stars, std::function<void()> onBtnContinueClicked)
            : _stars(stars), _onBtnContinueClicked(std::move(onBtnContinueClicked)) {}

        int stars() const { return _stars; }
        const std::function<void()>& onBtnContinueClicked() const { return _onBtnContinueClicked; }

    private:
        int _stars;
        std::function<void()> _onBtnContinueClicked;
    };

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};

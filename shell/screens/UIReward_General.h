#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/gui/GUIBase.h"

// The reward screen of the pause popup's rewarded video.
class UIReward_General : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        // Icon sprite name to amount, in the order the entries were added (the screen shows its
        // rows in that order).
        using IconAmountDict = std::vector<std::pair<std::string, int>>;

        explicit Data(IconAmountDict iconAmountDict) : _iconAmountDict(std::move(iconAmountDict)) {}

        const IconAmountDict& iconAmountDict() const { return _iconAmountDict; }

    private:
        IconAmountDict _iconAmountDict;
    };

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};

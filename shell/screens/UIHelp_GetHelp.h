#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/gui/GUIBase.h"

namespace Pennfold::ModuleHelp {
class HelpModel;
}

// The popup that gets one more of a help that has none left.
class UIHelp_GetHelp : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        using HelpModel = Pennfold::ModuleHelp::HelpModel;

        Data(std::shared_ptr<HelpModel> helpModel, std::function<void()> onGetHelpSucceed)
            : _helpModel(std::move(helpModel)), _onGetHelpSucceed(std::move(onGetHelpSucceed)) {}

        const std::shared_ptr<HelpModel>& helpModel() const { return _helpModel; }
        const std::function<void()>& onGetHelpSucceed() const { return _onGetHelpSucceed; }

    private:
        std::shared_ptr<HelpModel> _helpModel;
        std::function<void()> _onGetHelpSucceed;
    };

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};

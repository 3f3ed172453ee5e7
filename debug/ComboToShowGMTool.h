#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Tovrik::ModuleGMTool2 {

// The tap-code opener, on a container of buttons: button i (1-based, in scene order among the
// active ones) types the digit i, and when everything typed equals the code the debug tool opens.
// The code must be typed within `timeout` seconds of its first digit: then the typed digits are
// forgotten. A wrong digit therefore spoils the attempt until they are.
class ComboToShowGMTool : public Platform::Component {
public:
    static constexpr float DefaultTimeout = 7;

    void SetPassWord(std::string passWord) { _passWord = std::move(passWord); }
    const std::string& passWord() const { return _passWord; }
    void SetTimeout(float seconds) { _timeout = seconds; }
    float timeout() const { return _timeout; }
    const std::string& input() const { return _input; }
    float counter() const { return _counter; }

    // Binds the buttons among the children.
    void Init();
    void OnButtonClick(int i);

    void Start() override { Init(); }
    void Update() override;

private:
    std::string _passWord;
    std::string _input;
    float _timeout = DefaultTimeout;
    float _counter = 0;
};

} // namespace Tovrik::ModuleGMTool2

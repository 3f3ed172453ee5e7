#pragma once

#include <functional>
#include <string>

#include "foundation/gui/GUIManagerBase.h"
#include "platform/core/Object.h"

// The game's screen manager, reached through its one static instance. It lives from the first
// scene to the end of the run; screens are addressed by the GUIName indices.
class GUIManager : public Velloc::GUI::GUIManagerBase {
public:
    // The manager made last; none before the first is made and once it is destroyed.
    static GUIManager* instance() { return _instance.Get(); }

    // Becomes the instance (a second manager replaces the first), survives scene loads, then
    // sets up its handler list.
    void Awake() override;

    // The popup dialog with one button: OK's caption is btnName unless that is empty.
    void ShowPopupDialog1Button(const std::string& title, const std::string& description,
                                std::function<void()> onBtnClicked, const std::string& btnName = {});
    // The popup dialog with No and Yes, captioned with the names as given.
    void ShowPopupDialog2Button(const std::string& title, const std::string& description,
                                std::function<void()> onBtnNoClicked, std::function<void()> onBtnYesClicked,
                                const std::string& btnNoName, const std::string& btnYesName);

private:
    static inline Platform::Ref<GUIManager> _instance;
};

#pragma once

#include <functional>

#include "foundation/gui/GUIParameter.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/motion/ClipPlayer.h"
#include "platform/ui/Button.h"

namespace Velloc::GUI {

class GUIHandlerBase;
class GUIManagerBase;

// The component on a screen object; every screen derives from it. It takes the show and hide
// parameters, gets the lifecycle hooks from its handler and offers the back key to the screen on
// top. Screens that override Show, Hide or Update do their own work and call the base.
class GUIBase : public Platform::Component {
public:
    // Holds the screen's back-key hook while the screen is shown.
    Platform::Event<> onBackKeyAndroid;

    // Without a handler: false. Otherwise marks the screen as not hiding itself, takes the back
    // key and passes the call to the handler (which has already set Showing or Showed when it
    // calls the screen, so the inner call does nothing more).
    virtual bool Show(const GUIParameter& parameter);
    // Without a handler: nothing. Otherwise marks the screen as hiding itself, lets go of the back
    // key and asks the handler to hide, so the handler's hide does not call this again at its end.
    virtual void Hide(const GUIParameter& parameter);

    virtual void OnBeginShowing() {}
    virtual void OnEndShowing() {}
    virtual void OnBeginHidding() {}
    virtual void OnEndHidding() {}
    virtual void OnBackKeyAndroid() {}

    // Raises onBackKeyAndroid when the back key (escape) went down this frame and this screen is
    // on top. Screens that override it call the base.
    void Update() override;

    // False once the screen's hide has begun (its handler reads Hiding, Hidden or Invalid): a tap
    // that lands meanwhile, such as the second tap of a double tap, must do nothing. True for a
    // screen without a handler.
    bool AcceptsInput() const;

    void SetGUIManager(GUIManagerBase* value);
    void SetHandler(GUIHandlerBase* value);
    void SetAnimation(Platform::ClipPlayer* value);
    void SetSelfHide(bool value);

    GUIManagerBase* guiManager() const { return _manager.Get(); }
    GUIHandlerBase* handler() const { return _handler.Get(); }
    Platform::ClipPlayer* animController() const { return _animController.Get(); }
    bool selfHide() const { return _selfHide; }

    // Adds onClick as a click listener of the button, run only while AcceptsInput() holds. Every
    // screen binds its buttons through here, so no button acts on a screen that is going away.
    // Returns the listener id (0 for a null button).
    int BindButton(Platform::Button* button, std::function<void()> onClick);

protected:
    // Binds action (guarded as BindButton) to every button under the screen object, inactive ones included.
    void AddActionToAllButton(const std::function<void()>& action);

private:
    void TakeBackKey();
    void ReleaseBackKey();

    Platform::Ref<GUIManagerBase> _manager;
    Platform::Ref<GUIHandlerBase> _handler;
    Platform::Ref<Platform::ClipPlayer> _animController;
    bool _selfHide = false;
};

} // namespace Velloc::GUI

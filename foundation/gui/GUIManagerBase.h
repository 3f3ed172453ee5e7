#pragma once

#include <string>
#include <vector>

#include "foundation/gui/GUIBase.h"
#include "foundation/gui/GUIHandlerBase.h"
#include "foundation/gui/GUIParameter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/world/Camera.h"

namespace Velloc::GUI {

// The screen manager: an ordered list of screen handlers, each addressed by its position. Bad
// positions and empty entries are ignored without a message. The game derives its own manager.
class GUIManagerBase : public Platform::Component {
public:
    // Runs DoInit. Subclasses that override it call the base.
    void Awake() override;
    // Makes the screen root when none is set ("GUIRoot", under the manager's object, so it lives
    // as long as the manager) and gives every handler its manager, camera and screen root.
    virtual void DoInit();
    // Hides every screen that is Showing or Showed.
    virtual void CloseAll();

    // Shows the screen at index; false for a bad index, a missing handler or a screen that could
    // not be made.
    bool ShowGUI(int index, const GUIParameter& parameter = {});
    void HideGUI(int index, const GUIParameter& parameter = {});
    // For every handler in list order: destroyed at once when its name is in forceDestroy, else
    // hidden unless its name is in ignores.
    void HideAllGUI(const std::vector<std::string>& ignores = {}, const std::vector<std::string>& forceDestroy = {});

    bool IsShowed(int index) const;
    bool anyGUIShowed() const;
    // The handler at index is that screen's handler.
    bool IsGUI(int index, const GUIBase* screen) const;
    // Whether the named screen is the topmost of the shown screens that take the back key: its
    // canvas sorting order equals the greatest one among them (never below 0, so a screen sorted
    // below 0 is never on top). Equal orders are both on top. False for an empty name and for a
    // screen whose object is not made.
    bool IsGUIOnTop(const std::string& guiName) const;

    template <class T> T* GetHandler(int index) const {
        GUIHandlerBase* handler = HandlerAt(index);
        return handler == nullptr ? nullptr : dynamic_cast<T*>(handler);
    }
    template <class T> T* GetGUI(int index) const {
        GUIHandlerBase* handler = HandlerAt(index);
        return handler == nullptr ? nullptr : handler->GetGUI<T>();
    }
    // The handler at index, none for a bad index or an empty entry.
    GUIHandlerBase* HandlerAt(int index) const;
    int HandlerCount() const { return static_cast<int>(_listHandler.size()); }

    void SetUICameraClearFlags(Platform::CameraClearFlags clearFlags);
    void SetReferenceResolution(Platform::Vector2 value) { _referenceResolution = value; }

    // Scene settings; set before the manager's creation hook (inside the scene's activation batch).
    void SetGuiCamera(Platform::Camera* camera) { _guiCamera = camera; }
    void SetEventSystem(Platform::GameObject* eventSystem) { _eventSystem = eventSystem; }
    void SetGuiRoot(Platform::GameObject* root) { _guiRoot = root; }
    // Appends a handler; one added after DoInit gets its manager, camera and root at once.
    void AddHandler(GUIHandlerBase* handler);
    void SetHandlers(const std::vector<GUIHandlerBase*>& handlers);
    void SetToolTexts(std::string prefabPath, std::string sourcePath, std::string newGuiName, std::string destPath,
                      std::string destName);

    Platform::Camera* guiCamera() const { return _guiCamera.Get(); }
    Platform::GameObject* eventSystem() const { return _eventSystem.Get(); }
    Platform::GameObject* guiRoot() const { return _guiRoot.Get(); }
    const std::vector<Platform::Ref<GUIHandlerBase>>& listHandler() const { return _listHandler; }
    Platform::Vector2 referenceResolution() const { return _referenceResolution; }
    const std::string& prefabPath() const { return _prefabPath; }
    const std::string& sourcePath() const { return _sourcePath; }
    const std::string& newGuiName() const { return _newGuiName; }
    const std::string& destPath() const { return _destPath; }
    const std::string& destName() const { return _destName; }

protected:
    GUIManagerBase() = default;

private:
    void BindHandler(GUIHandlerBase& handler);

    Platform::Ref<Platform::Camera> _guiCamera;
    Platform::Ref<Platform::GameObject> _eventSystem;
    Platform::Ref<Platform::GameObject> _guiRoot;
    std::vector<Platform::Ref<GUIHandlerBase>> _listHandler;
    Platform::Vector2 _referenceResolution{1080, 2340};
    std::string _prefabPath;
    std::string _sourcePath;
    std::string _newGuiName;
    std::string _destPath;
    std::string _destName;
    bool _initialised = false;
};

} // namespace Velloc::GUI

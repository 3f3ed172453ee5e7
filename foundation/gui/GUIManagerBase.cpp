/*
 * Keeps the ordered list of screen handlers and turns calls that name a screen by its position
 * into calls on its handler. DoInit prepares the screen root and binds the listed handlers to this
 * manager, which has to happen before screens are shown, because ShowGUI refreshes only the root.
 * Showing and hiding are passed on to the handlers, and the queries read back the status and
 * canvas that the handlers hold, so no copy of the screen state is kept here.
 */
#include "foundation/gui/GUIManagerBase.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace Velloc::GUI {

namespace {
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

void GUIManagerBase::Awake() { DoInit(); }

void GUIManagerBase::DoInit() {
    // A root that is already set is kept, so running this again makes no second one. It must exist
    // before the loop, because BindHandler hands it to each handler.
    if (!_guiRoot) {
        _guiRoot = Platform::GameObject::Create("GUIRoot", &GetGameObject());
    }
    for (std::size_t i = 0; i < _listHandler.size(); ++i) {
        if (GUIHandlerBase* handler = _listHandler[i].Get()) {
            BindHandler(*handler);
        } else {
            Platform::Log::Error("[GUIManagerBase] handler " + std::to_string(i) + " of the screen list is not set");
        }
    }
    // From here on AddHandler binds newcomers itself; those added earlier were bound by the loop
    // above.
    _initialised = true;
}

void GUIManagerBase::BindHandler(GUIHandlerBase& handler) {
    handler.SetGUIManager(this);
    handler.SetGuiCamera(_guiCamera.Get());
    handler.SetRootGUI(_guiRoot.Get());
}

void GUIManagerBase::AddHandler(GUIHandlerBase* handler) {
    // A null handler still takes a slot, so the positions of the handlers after it do not shift.
    _listHandler.emplace_back(handler);
    if (_initialised && handler != nullptr) {
        BindHandler(*handler);
    }
}

void GUIManagerBase::SetHandlers(const std::vector<GUIHandlerBase*>& handlers) {
    _listHandler.clear();
    for (GUIHandlerBase* handler : handlers) {
        AddHandler(handler);
    }
}

void GUIManagerBase::SetToolTexts(std::string prefabPath, std::string sourcePath, std::string newGuiName,
                                  std::string destPath, std::string destName) {
    _prefabPath = std::move(prefabPath);
    _sourcePath = std::move(sourcePath);
    _newGuiName = std::move(newGuiName);
    _destPath = std::move(destPath);
    _destName = std::move(destName);
}

GUIHandlerBase* GUIManagerBase::HandlerAt(int index) const {
    // Checked while still signed, since a negative index would become a huge one in the cast
    // below. With three handlers, 0 to 2 pass, while -1 and 3 give null.
    if (index < 0 || index >= static_cast<int>(_listHandler.size())) {
        return nullptr;
    }
    return _listHandler[static_cast<std::size_t>(index)].Get();
}

bool GUIManagerBase::ShowGUI(int index, const GUIParameter& parameter) {
    GUIHandlerBase* handler = HandlerAt(index);
    if (handler == nullptr) {
        return false;
    }
    // SetGuiRoot changes only the manager's own field, so a root replaced after DoInit reaches the
    // handler here, before Show may need it to make the screen object.
    handler->SetRootGUI(_guiRoot.Get());
    return handler->Show(parameter);
}

void GUIManagerBase::HideGUI(int index, const GUIParameter& parameter) {
    if (GUIHandlerBase* handler = HandlerAt(index)) {
        handler->Hide(parameter);
    }
}

void GUIManagerBase::HideAllGUI(const std::vector<std::string>& ignores, const std::vector<std::string>& forceDestroy) {
    // A snapshot: a screen's hide may run code that changes the list.
    std::vector<Platform::Ref<GUIHandlerBase>> handlers = _listHandler;
    for (const auto& entry : handlers) {
        GUIHandlerBase* handler = entry.Get();
        if (handler == nullptr) {
            continue;
        }
        // Tested first, so a name in both lists is destroyed rather than ignored.
        if (Contains(forceDestroy, handler->guiName())) {
            handler->ForceDestroy(GUIParameter{});
        } else if (!Contains(ignores, handler->guiName())) {
            handler->Hide(GUIParameter{});
        }
    }
}

void GUIManagerBase::CloseAll() {
    // Copied so that a hide may change the list during the loop. The status is read at each
    // handler's turn, so a screen that an earlier hide has already closed is skipped.
    std::vector<Platform::Ref<GUIHandlerBase>> handlers = _listHandler;
    for (const auto& entry : handlers) {
        GUIHandlerBase* handler = entry.Get();
        if (handler != nullptr &&
            (handler->status() == GUIStatus::Showing || handler->status() == GUIStatus::Showed)) {
            handler->Hide(GUIParameter{});
        }
    }
}

bool GUIManagerBase::IsShowed(int index) const {
    GUIHandlerBase* handler = HandlerAt(index);
    return handler != nullptr && handler->status() == GUIStatus::Showed;
}

bool GUIManagerBase::anyGUIShowed() const {
    return std::any_of(_listHandler.begin(), _listHandler.end(), [](const Platform::Ref<GUIHandlerBase>& handler) {
        return handler && handler->status() == GUIStatus::Showed;
    });
}

bool GUIManagerBase::IsGUI(int index, const GUIBase* screen) const {
    GUIHandlerBase* handler = HandlerAt(index);
    return handler != nullptr && screen != nullptr && screen->handler() == handler;
}

bool GUIManagerBase::IsGUIOnTop(const std::string& guiName) const {
    if (guiName.empty()) {
        return false;
    }
    int own = 0;
    // Searched from the end, so the last handler decides when several share the name.
    for (auto it = _listHandler.rbegin(); it != _listHandler.rend(); ++it) {
        if (*it && (*it)->guiName() == guiName) {
            Platform::Canvas* canvas = (*it)->guiCanvas();
            if (canvas == nullptr) {
                return false; // never made, or destroyed: nothing of it is drawn
            }
            own = canvas->SortingOrder();
            break;
        }
    }
    // With shown back-key screens at orders 5 and 10 this ends at 10, so a screen at 5 is not on
    // top. One that is still Showing does not raise it.
    int top = 0;
    for (const auto& handler : _listHandler) {
        if (handler && handler->status() == GUIStatus::Showed && handler->processBackKey()) {
            if (Platform::Canvas* canvas = handler->guiCanvas()) {
                top = std::max(top, canvas->SortingOrder());
            }
        }
    }
    return own == top;
}

void GUIManagerBase::SetUICameraClearFlags(Platform::CameraClearFlags clearFlags) {
    if (Platform::Camera* camera = _guiCamera.Get()) {
        camera->SetClearFlags(clearFlags);
    }
}

} // namespace Velloc::GUI

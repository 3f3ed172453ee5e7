#include "debug/GMTool2.h"

#include "foundation/services/RemoteConfigSwitch.h"
#include "foundation/time/LocalTimeSwitch.h"
#include "modules/tutorial/SkipTutorialSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/Preferences.h"

namespace Tovrik::ModuleGMTool2 {

Platform::Ref<GMTool2> GMTool2::singleton;

namespace {

// Each reader takes the host's current record at the moment it is asked, so a switch changed in
// the panel applies at once, and every switch reads off while the panel is closed.
void InstallSwitchReaders() {
    LocalTimeSwitch::SetReader([] { return GMTool2::instance()->gmData()->isUseLocalTime; });
    Tovrik::GameInitializer::RemoteConfigSwitch::SetReader(
        [] { return GMTool2::instance()->gmData()->isRemoteConfig; });
    Pennfold::ModuleTutorial::SkipTutorialSwitch::SetReader(
        [] { return GMTool2::instance()->gmData()->isSkipTutorial; });
}

void RemoveSwitchReaders() {
    LocalTimeSwitch::SetReader(nullptr);
    Tovrik::GameInitializer::RemoteConfigSwitch::SetReader(nullptr);
    Pennfold::ModuleTutorial::SkipTutorialSwitch::SetReader(nullptr);
}

} // namespace

bool GMTool2::IsOpen() {
    GMTool2* host = singleton.Get();
    return host != nullptr && host->isPanelOpen();
}

Platform::Event<bool>& GMTool2::OnActiveChanged() {
    static auto* event = new Platform::Event<bool>();
    return *event;
}

GMTool2* GMTool2::instance() {
    if (GMTool2* registered = singleton.Get()) {
        return registered;
    }
    for (Platform::GameObject* root : Platform::World::Instance().Roots()) {
        if (GMTool2* found = root->GetComponentInChildren<GMTool2>()) {
            singleton = Platform::Ref<GMTool2>(found);
            return found;
        }
    }
    Platform::GameObject* object = Platform::GameObject::Create("[@GMTool2]");
    auto* created = object->AddComponent<GMTool2>();
    // Registered here too: inside an activation batch its Awake comes later.
    singleton = Platform::Ref<GMTool2>(created);
    return created;
}

void GMTool2::Awake() {
    Platform::GameObject& object = GetGameObject();
    if (object.Parent() == nullptr) {
        Platform::World::Instance().MarkSurviving(object);
    }
    singleton = Platform::Ref<GMTool2>(this);
    InstallSwitchReaders();
    ActiveGMTool2(Platform::Preferences::Shared().GetInt(Key, 0) > 0);
}

void GMTool2::OnDestroy() {
    if (singleton.Get() == this || singleton.Get() == nullptr) {
        RemoveSwitchReaders();
    }
}

void GMTool2::ActiveGMTool2(bool isActive) {
    IGMToolPanel* panel = editorGMTool();
    if (panel != nullptr) {
        panel->PanelObject().SetActive(isActive);
    }
    if (isActive && panel != nullptr) {
        panel->DoUIInit();
        std::shared_ptr<XolGMData> record = panel->PanelData();
        // A panel that has no record yet leaves every switch off rather than handing out none.
        _gmData = record != nullptr ? std::move(record) : std::make_shared<XolGMData>();
        _isPanelOpen = true;
    } else {
        if (isActive) {
            Platform::Log::Warning("[GMTool2] ActiveGMTool2 | no panel: every switch stays off");
        }
        _gmData = std::make_shared<XolGMData>();
        _isPanelOpen = false;
    }
    OnActiveChanged().Invoke(_isPanelOpen);
}

void GMTool2::SetAllwayShowGM(bool isShow) {
    Platform::Preferences::Shared().SetInt(Key, isShow ? 1 : 0);
}

} // namespace Tovrik::ModuleGMTool2

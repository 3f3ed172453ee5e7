#pragma once

#include <memory>
#include <type_traits>

#include "debug/IGMToolPanel.h"
#include "debug/XolGMData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Tovrik::ModuleGMTool2 {

// Host of the hidden debug tool, reached from anywhere through instance(). It holds the current
// switches record: while the panel is closed a fresh record with every switch off, once opened
// the panel's stored record. So a switch acts only in a run in which the tool has been opened.
class GMTool2 : public Platform::Component {
public:
    static constexpr const char* Key = "GMTool2_CacheShow";

    // The registered host; else the first one in the loaded scenes; else a new scene object
    // "[@GMTool2]" with a host. Either way it is registered, so this never gives none.
    static GMTool2* instance();

    // Never null: readers take gmData() and read the switch.
    const std::shared_ptr<XolGMData>& gmData() const { return _gmData; }

    // Opens (true) or closes the panel and swaps the record accordingly.
    void ActiveGMTool2(bool isActive);
    // Stores the always-show flag (1 or 0 under Key); written by the next preferences save.
    void SetAllwayShowGM(bool isShow);
    bool isPanelOpen() const { return _isPanelOpen; }

    // Whether the registered host has its panel open; false without a host (and makes none).
    static bool IsOpen();
    // Raised with the new state each time a host opens or closes its panel.
    static Platform::Event<bool>& OnActiveChanged();

    // The panel, set by the scene that carries one. Panel is a component that implements
    // IGMToolPanel; the host forgets it once it is destroyed.
    template <class Panel> void SetEditorGMTool(Panel* panel) {
        static_assert(std::is_base_of_v<Platform::Component, Panel> && std::is_base_of_v<IGMToolPanel, Panel>,
                      "the panel is a component implementing IGMToolPanel");
        _editorGMToolLife = Platform::Ref<Platform::Component>(panel);
        _editorGMTool = panel;
    }
    IGMToolPanel* editorGMTool() const { return _editorGMToolLife ? _editorGMTool : nullptr; }

    // Before components of the default order, so readers in their Awake find the record.
    int ExecutionOrder() const override { return -1; }

    // Installs the readers of the switches that the time code, the cloud-configured services and
    // the tutorials below this library read, registers, and opens the panel when the stored
    // always-show flag says so.
    void Awake() override;
    // The registered host's going takes its switch readers with it: they read off again.
    void OnDestroy() override;

private:
    static Platform::Ref<GMTool2> singleton;

    Platform::Ref<Platform::Component> _editorGMToolLife;
    IGMToolPanel* _editorGMTool = nullptr;
    std::shared_ptr<XolGMData> _gmData = std::make_shared<XolGMData>();
    bool _isPanelOpen = false;
};

} // namespace Tovrik::ModuleGMTool2

#pragma once

#include <memory>
#include <string>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"

namespace Platform {
class GameObject;
}

// What the screen templates reference outside themselves.
struct ScreenTemplateContext {
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntimeData;
};

// The builders of the sixteen screen templates, one per GUIName index, registered with the
// template registry under the keys of ScreenSettings::Screens. Each template's root carries the
// screen's canvas (with the screen table's sorting order), its canvas scaler and its screen
// component. Screens whose own layout is not built yet get exactly that and nothing more.
class ScreenTemplates {
public:
    // Fills root with the screen at index and returns its screen component; null (logged) for
    // an index outside the table.
    static Velloc::GUI::GUIBase* Build(int index, Platform::GameObject& root,
                                       const ScreenTemplateContext& context = {});
    static void RegisterAll(const ScreenTemplateContext& context = {});
    static void UnregisterAll();
    static std::string TemplateKey(int index);
};

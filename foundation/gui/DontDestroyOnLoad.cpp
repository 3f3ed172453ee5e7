/*
 * On Awake, marks a parentless object with the World to survive scene loads; a child is left
 * unmarked.
 */
#include "foundation/gui/DontDestroyOnLoad.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Velloc::GUI {

void DontDestroyOnLoad::Awake() {
    Platform::GameObject& object = GetGameObject();
    if (object.Parent() == nullptr) {
        Platform::World::Instance().MarkSurviving(object);
    }
}

} // namespace Velloc::GUI

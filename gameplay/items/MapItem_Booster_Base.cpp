/*
 * Binds a booster's tap at each init and reports it through the class-wide OnBoosterClicked event.
 * The tap passes through the virtual OnClicked, so an override that does not call this version
 * raises no event.
 */
#include "gameplay/items/MapItem_Booster_Base.h"

#include "gameplay/items/MapItemClickHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Pennfold::Gameplay {

void MapItem_Booster_Base::SetClickHandler(MapItemClickHandler* clickHandler) {
    _clickHandler = Platform::Ref<MapItemClickHandler>(clickHandler);
}

void MapItem_Booster_Base::RemapReferences(const Platform::ObjectRemap& remap) {
    MapItemBase::RemapReferences(remap);
    remap.Apply(_clickHandler);
}

void MapItem_Booster_Base::DoInit(RuntimeDataPtr mapItemRuntimeData) {
    MapItemBase::DoInit(std::move(mapItemRuntimeData));
    if (MapItemClickHandler* clickHandler = _clickHandler.Get()) {
        // Drops the binding of an earlier init, so a reused booster reports one tap once.
        clickHandler->OnMouseUpAsButtonEvent.RemoveOwner(this);
        // The handle reads null once the booster is destroyed, and the tap is then ignored.
        clickHandler->OnMouseUpAsButtonEvent.Add(this, [self = Platform::Ref<MapItem_Booster_Base>(this)] {
            if (MapItem_Booster_Base* booster = self.Get()) {
                booster->OnClicked();
            }
        });
    }
}

void MapItem_Booster_Base::OnClicked() {
    Platform::Log::Info("[MapItem_Booster_Base] OnClicked | " + GetGameObject().Name());
    OnBoosterClicked.Invoke(this);
}

} // namespace Pennfold::Gameplay

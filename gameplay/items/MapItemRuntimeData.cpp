/*
 * Links a record to the item now standing for it; passing null lets go of the item held.
 */
#include "gameplay/items/MapItemRuntimeData.h"

#include "gameplay/items/MapItemBase.h"

namespace Pennfold::Gameplay {

void MapItemRuntimeData::SetMapItemBase(MapItemBase* value) {
    if (_curMapItemBase.Get() != value) {
        _curMapItemBase = Platform::Ref<MapItemBase>(value);
    }
}

} // namespace Pennfold::Gameplay

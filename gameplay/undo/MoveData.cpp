/*
 * Set finds an animal by linear search and overwrites its entry in place, so a repeated animal
 * keeps its turn in the order.
 */
#include "gameplay/undo/MoveData.h"

#include <algorithm>

#include "gameplay/animals/MapItem_Animal.h"

namespace Pennfold::Gameplay {

void MoveTable::Set(MapItem_Animal* animal, MoveData moveData) {
    if (MoveData* existing = Find(animal)) {
        *existing = moveData;
        return;
    }
    _entries.push_back({Platform::Ref<MapItem_Animal>(animal), moveData});
}

MoveData* MoveTable::Find(const MapItem_Animal* animal) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [animal](const Entry& entry) {
        // A destroyed animal's entry reads as none; without the null test a null search would
        // match it.
        return animal != nullptr && entry.animal == animal;
    });
    return it != _entries.end() ? &it->moveData : nullptr;
}

const MoveData* MoveTable::Find(const MapItem_Animal* animal) const {
    return const_cast<MoveTable*>(this)->Find(animal);
}

} // namespace Pennfold::Gameplay

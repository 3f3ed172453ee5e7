#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/grid/AdvancedMatrixDirection.h"
#include "foundation/grid/AdvancedMatrixVector.h"
#include "platform/core/Object.h"

namespace Pennfold::Gameplay {

class MapItem_Animal;

// One move of an animal: the facing it has during the move and the cell its head ends on. When
// the move starts the rules overwrite it with the facing and head cell from before the move, so
// running the same record again moves the animal back.
class MoveData {
public:
    using AdvancedMatrixDirection = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    using AdvancedMatrixVector = Tovrik::AdvancedMatrix::AdvancedMatrixVector;

    MoveData() = default;
    MoveData(AdvancedMatrixDirection direction, AdvancedMatrixVector position)
        : direction(direction), position(position) {}

    AdvancedMatrixDirection direction = AdvancedMatrixDirection::None;
    AdvancedMatrixVector position;
};

// A move table: animals with their moves, kept in the order they were added (the rules run the
// moves in that order). Undo steps hold the table through a shared pointer, so a step sees the
// positions the last run wrote into it. An animal destroyed since (its board was rebuilt) reads
// as none in its entry.
class MoveTable {
public:
    struct Entry {
        Platform::Ref<MapItem_Animal> animal;
        MoveData moveData;
    };

    MoveTable() = default;
    // A table of one move.
    MoveTable(MapItem_Animal* animal, MoveData moveData) { Set(animal, moveData); }

    // Replaces the animal's move, or adds it at the end.
    void Set(MapItem_Animal* animal, MoveData moveData);
    // The animal's move, or nullptr.
    MoveData* Find(const MapItem_Animal* animal);
    const MoveData* Find(const MapItem_Animal* animal) const;

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>& entries() { return _entries; }
    const std::vector<Entry>& entries() const { return _entries; }
    std::vector<Entry>::iterator begin() { return _entries.begin(); }
    std::vector<Entry>::iterator end() { return _entries.end(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

using MoveTablePtr = std::shared_ptr<MoveTable>;

} // namespace Pennfold::Gameplay

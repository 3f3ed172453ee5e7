#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/rules/GameplayController.h"

// What the rules promise of a settled board, checked from the outside: every listed item's cells
// lie inside the grid and hold that item, no cell of a layer holds two items and no cell holds an
// item that is not listed, every animal keeps the length it was built with and its cells follow
// its head and facing, and a gate is open exactly when it is unlocked (no key of its lock's colour
// is left on the board) and an animal is in its lane. Shared by the soak and the fuzz targets.
class BoardInvariants {
public:
    using AdvancedMatrixVector = Tovrik::AdvancedMatrix::AdvancedMatrixVector;

    // A new board: the lengths of the last one are forgotten (pooled items are reused).
    void StartBoard() { _lengths.clear(); }

    // The first promise the board breaks, empty when it keeps them all.
    std::string Check(const Pennfold::Gameplay::GameplayController& controller) {
        using namespace Pennfold::Gameplay;
        const MapGenerator* generator = controller.mapGenerator();
        const MapGenerator::ItemMatrix* matrix =
            generator != nullptr ? generator->advancedMatrixItemData() : nullptr;
        if (matrix == nullptr) {
            return "the board has no matrix";
        }
        std::set<std::tuple<int, int, int>> claimed;
        for (const auto& [type, list] : generator->mapItemByTypeDict()) {
            for (const auto& entry : list) {
                const MapItemBase* item = entry.Get();
                if (item == nullptr) {
                    return "a destroyed item is still listed";
                }
                for (const MapItemBase* cell : item->relatedMapItems()) {
                    const AdvancedMatrixVector at = cell->curMatrixPosition();
                    if (matrix->IsOutOfSize(at)) {
                        return Named(*item) + " has a cell outside the grid at " + at.ToString();
                    }
                    if (!claimed.insert({at.x(), at.y(), at.z()}).second) {
                        return "two items on cell " + at.ToString();
                    }
                    if (matrix->GetItem(at).Get() != cell) {
                        return "cell " + at.ToString() + " does not hold " + Named(*item);
                    }
                }
            }
        }
        for (int z = 0; z < matrix->SizeZ(); ++z) {
            for (int y = 0; y < matrix->SizeY(); ++y) {
                for (int x = 0; x < matrix->SizeX(); ++x) {
                    if (matrix->GetItem(x, y, z).Get() != nullptr && !claimed.contains({x, y, z})) {
                        return "cell " + AdvancedMatrixVector(x, y, z).ToString() +
                               " holds an item no list knows";
                    }
                }
            }
        }
        for (const auto& entry : generator->mapItem_Animals()) {
            if (std::string fault = CheckAnimal(*entry.Get()); !fault.empty()) {
                return fault;
            }
        }
        for (const auto& entry : generator->mapItem_Gates()) {
            if (std::string fault = CheckGate(controller, *entry.Get()); !fault.empty()) {
                return fault;
            }
        }
        return {};
    }

private:
    static std::string Named(const Pennfold::Gameplay::MapItemBase& item) {
        return "item " + std::to_string(item.curMapItemID()) + " at " + item.curMatrixPosition().ToString();
    }

    std::string CheckAnimal(const Pennfold::Gameplay::MapItem_Animal& animal) {
        using Pennfold::Gameplay::MapItem_Animal;
        const std::vector<Pennfold::Gameplay::MapItemBase*> cells = animal.relatedMapItems();
        auto [known, added] = _lengths.try_emplace(&animal, cells.size());
        if (!added && known->second != cells.size()) {
            return Named(animal) + " was " + std::to_string(known->second) + " cells long and is now " +
                   std::to_string(cells.size());
        }
        const std::vector<AdvancedMatrixVector> expected = MapItem_Animal::GetBodyCells(
            animal.curMatrixPosition(), animal.curMatrixDirection(), static_cast<int>(cells.size()));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i]->curMatrixPosition() != expected[i]) {
                return Named(animal) + ": body cell " + std::to_string(i) + " is at " +
                       cells[i]->curMatrixPosition().ToString() + ", its facing puts it at " +
                       expected[i].ToString();
            }
        }
        return {};
    }

    static std::string CheckGate(const Pennfold::Gameplay::GameplayController& controller,
                                 const Pennfold::Gameplay::MapItem_Construction_Gate& gate) {
        using Pennfold::Gameplay::MapItem_Attachable_Key;
        const MapItem_Attachable_Key::KeyType colour = gate.requiredKeyType();
        bool keyLeft = false;
        for (const auto& key : controller.mapGenerator()->mapItem_Attachables_Keys()) {
            keyLeft = keyLeft || (key.Get() != nullptr && colour != MapItem_Attachable_Key::KeyType::none &&
                                  key->keyType() == colour);
        }
        const bool laneHoldsAnimal = !controller.GetAnimalOutsideGate(&gate).empty();
        const bool shouldBeOpen = !keyLeft && laneHoldsAnimal;
        if (gate.isOpen() != shouldBeOpen) {
            return "gate at " + gate.curMatrixPosition().ToString() + " is " +
                   (gate.isOpen() ? "open" : "closed") +
                   (keyLeft ? " while a key of its colour is on the board" : "") +
                   (laneHoldsAnimal ? " with an animal in its lane" : " with its lane empty");
        }
        return {};
    }

    std::map<const Pennfold::Gameplay::MapItem_Animal*, std::size_t> _lengths;
};

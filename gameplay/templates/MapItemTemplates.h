#pragma once

#include <map>
#include <memory>
#include <vector>

#include "audio/AudioDatabaseByGroup.h"
#include "audio/AudioRuntimeData_Base.h"
#include "foundation/grid/AdvancedMatrixDirection.h"
#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/items/MapItemBase.h"
#include "gameplay/items/MapItem_Attachable_Key.h"

namespace Platform {
class GameObject;
}

namespace Pennfold::Gameplay {

// What the item templates reference outside themselves: the audio play interface and each
// animal kind's sound group (a kind without a group gets the default one).
struct MapItemTemplateContext {
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntimeData;
    std::map<MapItem_Animal::AnimalType, std::shared_ptr<const Tovrik::AudioManager::AudioDatabaseByGroup>>
        animalAudioGroups;
};

// The builders of the board's item templates, one per map id of the item catalogue. A template is
// an object tree whose root carries the item; the pools copy it.
class MapItemTemplates {
public:
    using AdvancedMatrixDirection = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    using AnimalType = MapItem_Animal::AnimalType;
    using KeyType = MapItem_Attachable_Key::KeyType;

    // Every map id of the catalogue, ascending (the ground tile's 999 included).
    static std::vector<int> CatalogueIds();
    static bool IsCatalogueId(int mapId);

    // Fills root with the item of the map id and returns the item; null (logged) for an id that
    // is not in the catalogue.
    static MapItemBase* Build(int mapId, Platform::GameObject& root, const MapItemTemplateContext& context = {});
    // A new object "MapItem-{id}" under parent, built in one activation batch.
    static MapItemBase* Create(int mapId, Platform::GameObject* parent = nullptr,
                               const MapItemTemplateContext& context = {});
    // Registers every catalogue id with the template registry under TemplateKey(id).
    static void RegisterAll(const MapItemTemplateContext& context = {});
    static std::string TemplateKey(int mapId);

    // The board layer the catalogue gives an item type.
    static int LayerOf(MapItemType type);

    // Animal ids: 1000 + kind * 100 + direction digit * 10 + length.
    static int AnimalId(AnimalType kind, AdvancedMatrixDirection direction, int length);
    static bool DecodeAnimalId(int mapId, AnimalType& kind, AdvancedMatrixDirection& direction, int& length);

    // The sounds of an animal kind: its group of the shipped audio catalogue.
    static std::shared_ptr<const Tovrik::AudioManager::AudioDatabaseByGroup> DefaultAnimalAudioGroup(AnimalType kind);

private:
    static MapItemBase* BuildAnimal(Platform::GameObject& root, AnimalType kind, AdvancedMatrixDirection direction,
                                    int length, const MapItemTemplateContext& context);
    static MapItemBase* BuildFood(Platform::GameObject& root, AnimalType eater);
    static MapItemBase* BuildFence(Platform::GameObject& root, AdvancedMatrixDirection allowCross);
    static MapItemBase* BuildGate(Platform::GameObject& root, AdvancedMatrixDirection direction);
    static MapItemBase* BuildKey(Platform::GameObject& root, KeyType keyType);
    static MapItemBase* BuildLock(Platform::GameObject& root, KeyType keyType);
    static MapItemBase* BuildUfo(Platform::GameObject& root);
    static MapItemBase* BuildGround(Platform::GameObject& root);
};

} // namespace Pennfold::Gameplay

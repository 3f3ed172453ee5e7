#pragma once

#include <vector>

#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/items/ItemTimer.h"
#include "gameplay/items/MapItemBase.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"

class MapItemClickHandler;

namespace Platform {
class Animator;
class Outline;
} // namespace Platform

namespace Pennfold::Gameplay {

// Food on the board (grass, a bag of food, a fruit basket): it stops every animal, and the one
// kind that eats it walks up to it and eats it.
class MapItem_Obstacle_Animal : public Platform::CloneableComponent<MapItem_Obstacle_Animal, MapItemBase> {
public:
    using AnimalType = MapItem_Animal::AnimalType;

    static inline Platform::Event<MapItem_Obstacle_Animal*> OnObstacleAnimalClicked;
    static constexpr const char* ANIM_BEING_EATING = "BeingEating";

    MapItemType itemType() const override { return MapItemType::Obstacle_animal; }
    bool GetCrossable(AdvancedMatrixDirection) const override { return false; }
    bool GetStandable(AdvancedMatrixDirection) const override { return false; }

    void DoInit(RuntimeDataPtr mapItemRuntimeData) override;
    // Plays the whole eating clip in `duration` seconds; isAnimEating holds until it has run.
    void DoAnim_BeingEating(float duration);
    void DoHighLight(bool value);
    void OnPoolCollectedThis() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

    AnimalType animalType() const { return _animalType; }
    bool isAnimEating() const { return _isAnimEating; }

    // Template settings.
    void SetAnimalType(AnimalType animalType) { _animalType = animalType; }
    void SetAnimator(Platform::Animator* animator);
    void SetAnimEatingLength(float seconds) { _animEatingLength = seconds; }
    float animEatingLength() const { return _animEatingLength; }
    void SetClickHandler(MapItemClickHandler* clickHandler);
    void SetOutlines(const std::vector<Platform::Outline*>& outlines);

private:
    Platform::Task<void> EndEatingAfter(float seconds, Platform::CancellationToken token);
    void StopEating();

    AnimalType _animalType = AnimalType::DairyCow;
    Platform::Ref<Platform::Animator> _animator;
    float _animEatingLength = 1.0f;
    Platform::Ref<MapItemClickHandler> _clickHandler;
    std::vector<Platform::Ref<Platform::Outline>> _outlines;
    ItemTimer _animEatingCts;
    bool _isAnimEating = false;
};

} // namespace Pennfold::Gameplay

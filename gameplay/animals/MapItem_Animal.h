#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioClipSettings.h"
#include "audio/AudioDatabaseByGroup.h"
#include "audio/AudioRuntimeData_Base.h"
#include "gameplay/animals/AnimalAnimationType.h"
#include "gameplay/items/FreshOnCopy.h"
#include "gameplay/items/ItemTimer.h"
#include "gameplay/items/MapItemBase.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/world/PointerHandlers.h"

class AnimalAnimatorController;

namespace Pennfold::Gameplay {

class MapItem_Animal_Sub;

// The only item that moves: a straight line of cells from its head backwards, facing one of the
// four grid directions. The item matrix holds its body cells, never the animal itself.
class MapItem_Animal : public Platform::CloneableComponent<MapItem_Animal, MapItemBase>,
                       public Platform::IPointerUpAsButtonHandler {
public:
    enum class AnimalType : std::int32_t { DairyCow = 0, Pig = 1, Horse = 2 };
    using AudioEntry = std::shared_ptr<const Tovrik::AudioManager::AudioClipSettings>;

    static inline Platform::Event<MapItem_Animal*> OnAnimalClicked;

    // The cells of an animal with head `head` facing `direction`, head first, each further cell
    // one step behind the previous one. Any other facing repeats the head.
    static std::vector<AdvancedMatrixVector> GetBodyCells(const AdvancedMatrixVector& head,
                                                         AdvancedMatrixDirection direction, int count);
    // The cell one step in (sign +1) or against (sign -1) a facing; NotSet for any other facing.
    static AdvancedMatrixVector StepCell(const AdvancedMatrixVector& cell, AdvancedMatrixDirection direction,
                                         int sign);
    // The model's angle about the vertical axis for a facing; false for any other facing.
    static bool ModelYawFor(AdvancedMatrixDirection direction, float& yaw);

    MapItemType itemType() const override { return MapItemType::Animal; }
    bool GetCrossable(AdvancedMatrixDirection) const override { return false; }
    bool GetStandable(AdvancedMatrixDirection) const override { return false; }

    void DoInit(RuntimeDataPtr mapItemRuntimeData) override;
    // Places the body cells at once and slides the animal's node to tarPos over the move
    // duration (at once when instant); a new move cancels a slide still running.
    Platform::Task<void> DoMove(AdvancedMatrixVector iMatrixPosition, Platform::Vector3 tarPos,
                                bool isInstantly = false) override;
    void OnSetName() override;
    void OnPoolPreCollectedThis() override;

    // Reverses on the spot: the facing flips and the head jumps to the tail cell.
    virtual void DoRotate180();
    virtual AdvancedMatrixVector GetTailPos() const;
    virtual AdvancedMatrixVector GetAheadMatrixPosition() const;
    virtual AdvancedMatrixVector GetBehindMatrixPosition() const;
    // The mean world position of the body cells.
    Platform::Vector3 GetCenterPos() const;

    void DoAnimRun();
    void DoAnimEat();
    void DoAnimHitFront();
    void DoAnimHitBack();
    void DoAnimHitLeft();
    void DoAnimHitRight();
    void DoAnimWin();

    // A tap on a collider of the animal's own object.
    void OnMouseUpAsButton() override;

    AnimalType animalType() const { return _animalType; }
    float moveDuration() const { return _moveDuration; }
    Platform::GameObject* posFont() const { return _posFont.Get(); }
    Platform::GameObject* posBack() const { return _posBack.Get(); }
    Platform::GameObject* posLeft() const { return _posLeft.Get(); }
    Platform::GameObject* posRight() const { return _posRight.Get(); }
    bool isMoving() const { return _isMoving; }
    std::vector<MapItem_Animal_Sub*> animalSubs() const;
    AnimalAnimatorController* animalAnimatorController() const { return _animalAnimatorController.Get(); }
    // The sounds sorted from the group (empty entries when the group has none of a kind).
    const AudioEntry& audioCollide() const { return _audioCollide; }
    const AudioEntry& audioEat() const { return _audioEat; }
    const AudioEntry& audioMove() const { return _audioMove; }
    const std::vector<AudioEntry>& audioRandoms() const { return _audioRandoms; }

    // Template settings.
    void SetAnimalType(AnimalType animalType) { _animalType = animalType; }
    void SetRendererTF(Platform::GameObject* renderer) { _rendererTF = Platform::Ref<Platform::GameObject>(renderer); }
    Platform::GameObject* rendererTF() const { return _rendererTF.Get(); }
    // Also the animal's relatedMapItems.
    void SetAnimalSubs(const std::vector<MapItem_Animal_Sub*>& subs);
    void SetAnimalAnimatorController(AnimalAnimatorController* controller);
    void SetMoveDuration(float seconds) { _moveDuration = seconds; }
    void SetSideNodes(Platform::GameObject* front, Platform::GameObject* back, Platform::GameObject* left,
                      Platform::GameObject* right);
    void SetAudio(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntimeData,
                  std::shared_ptr<const Tovrik::AudioManager::AudioDatabaseByGroup> groupAnimalAudio);

    void OnDestroy() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

protected:
    AnimalType _animalType = AnimalType::DairyCow;

private:
    void SortAudio();
    void FaceModel(AdvancedMatrixDirection direction);
    void PlayOneShot(const AudioEntry& sound, AnimalAnimationType animationType, float duration);
    void PlaySound(const AudioEntry& sound);
    void OnPlayRandomSound();
    void UnsubscribeRandomSound();
    Platform::Task<void> Slide(Platform::Vector3 tarPos, double duration, Platform::CancellationToken token);

    Platform::Ref<Platform::GameObject> _rendererTF;
    std::vector<Platform::Ref<MapItem_Animal_Sub>> _animalSubs;
    Platform::Ref<AnimalAnimatorController> _animalAnimatorController;
    float _moveDuration = 0.5f;
    Platform::Ref<Platform::GameObject> _posFont;
    Platform::Ref<Platform::GameObject> _posBack;
    Platform::Ref<Platform::GameObject> _posLeft;
    Platform::Ref<Platform::GameObject> _posRight;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<const Tovrik::AudioManager::AudioDatabaseByGroup> _groupAnimalAudio;
    bool _isMoving = false;
    bool _isAudioInitialized = false;
    AudioEntry _audioCollide;
    AudioEntry _audioEat;
    AudioEntry _audioMove;
    std::vector<AudioEntry> _audioRandoms;
    ItemTimer _moveCts;
    // The random-sound handler's subscription (one at a time; a copy starts unsubscribed).
    struct RandomSoundSubscription {
        Platform::Ref<AnimalAnimatorController> source;
        int handlerId = 0;
    };
    FreshOnCopy<RandomSoundSubscription> _randomSound;
};

} // namespace Pennfold::Gameplay

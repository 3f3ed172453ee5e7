/*
 * Runs a multi-cell animal on the item grid: where its body cells lie, how its node slides and
 * turns, and which clip and sound go with an action. The runtime record holds the head cell and
 * facing; the rest of the body is derived from those two and the number of live subs, head first.
 * DoInit comes before play, since it hooks up the idle sound, sorts the clips, turns the model and
 * gives the subs their callbacks into the animal. DoMove then writes the record, places the subs
 * and slides the node, and DoRotate180 goes through it too.
 */
#include "gameplay/animals/MapItem_Animal.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "audio/AudioChannels.h"
#include "platform/core/Random.h"
#include "gameplay/animals/AnimalAnimatorController.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/items/DirectionName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

namespace Pennfold::Gameplay {

namespace {

const char* AnimalTypeName(MapItem_Animal::AnimalType type) {
    switch (type) {
        case MapItem_Animal::AnimalType::DairyCow: return "DairyCow";
        case MapItem_Animal::AnimalType::Pig: return "Pig";
        case MapItem_Animal::AnimalType::Horse: return "Horse";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

std::string Lowered(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// Walks backwards from the head, each step starting at the cell added last. Facing LeftToRight
// with a count of 3 gives the head, the cell to its left and the cell to the left of that.
std::vector<MapItem_Animal::AdvancedMatrixVector> MapItem_Animal::GetBodyCells(const AdvancedMatrixVector& head,
                                                                               AdvancedMatrixDirection direction,
                                                                               int count) {
    std::vector<AdvancedMatrixVector> cells;
    // A negative count would turn into a huge size_t in the reserve below.
    if (count <= 0) {
        return cells;
    }
    cells.reserve(static_cast<size_t>(count));
    cells.push_back(head);
    for (int i = 1; i < count; ++i) {
        const AdvancedMatrixVector behind = StepCell(cells.back(), direction, -1);
        // Repeating the last cell when there is no step keeps the list exactly count long, which
        // DoMove relies on when it indexes the list by sub.
        cells.push_back(behind == AdvancedMatrixVector::NotSet ? cells.back() : behind);
    }
    return cells;
}

// A sign of 0 counts as forward. Stepping back is the same as stepping forward in the opposite
// facing.
MapItem_Animal::AdvancedMatrixVector MapItem_Animal::StepCell(const AdvancedMatrixVector& cell,
                                                              AdvancedMatrixDirection direction, int sign) {
    const bool forward = sign >= 0;
    switch (direction) {
        case AdvancedMatrixDirection::TopToBottom: return forward ? cell.Down() : cell.Up();
        case AdvancedMatrixDirection::BottomToTop: return forward ? cell.Up() : cell.Down();
        case AdvancedMatrixDirection::LeftToRight: return forward ? cell.Right() : cell.Left();
        case AdvancedMatrixDirection::RightToLeft: return forward ? cell.Left() : cell.Right();
        default: return AdvancedMatrixVector::NotSet;
    }
}

// Leaves yaw untouched when it returns false, so the result has to be tested before yaw is used.
bool MapItem_Animal::ModelYawFor(AdvancedMatrixDirection direction, float& yaw) {
    switch (direction) {
        case AdvancedMatrixDirection::TopToBottom: yaw = 180.0f; return true;
        case AdvancedMatrixDirection::BottomToTop: yaw = 0.0f; return true;
        case AdvancedMatrixDirection::LeftToRight: yaw = 90.0f; return true;
        case AdvancedMatrixDirection::RightToLeft: yaw = -90.0f; return true;
        default: return false;
    }
}

// Drops subs that no longer exist, so the list can be shorter than the one that was set, and later
// subs move up an index. The body length used by DoMove shrinks with it.
std::vector<MapItem_Animal_Sub*> MapItem_Animal::animalSubs() const {
    std::vector<MapItem_Animal_Sub*> subs;
    subs.reserve(_animalSubs.size());
    for (const auto& sub : _animalSubs) {
        if (MapItem_Animal_Sub* live = sub.Get()) {
            subs.push_back(live);
        }
    }
    return subs;
}

// The order matters: DoMove gives sub i the body cell i, so the head comes first, and GetTailPos
// takes the last one as the tail.
void MapItem_Animal::SetAnimalSubs(const std::vector<MapItem_Animal_Sub*>& subs) {
    _animalSubs.clear();
    std::vector<MapItemBase*> related;
    for (MapItem_Animal_Sub* sub : subs) {
        _animalSubs.emplace_back(sub);
        related.push_back(sub);
    }
    SetRelatedMapItems(related);
}

void MapItem_Animal::SetAnimalAnimatorController(AnimalAnimatorController* controller) {
    _animalAnimatorController = Platform::Ref<AnimalAnimatorController>(controller);
}

void MapItem_Animal::SetSideNodes(Platform::GameObject* front, Platform::GameObject* back, Platform::GameObject* left,
                                  Platform::GameObject* right) {
    _posFont = Platform::Ref<Platform::GameObject>(front);
    _posBack = Platform::Ref<Platform::GameObject>(back);
    _posLeft = Platform::Ref<Platform::GameObject>(left);
    _posRight = Platform::Ref<Platform::GameObject>(right);
}

void MapItem_Animal::SetAudio(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntimeData,
                              std::shared_ptr<const Tovrik::AudioManager::AudioDatabaseByGroup> groupAnimalAudio) {
    _audioRuntimeData = std::move(audioRuntimeData);
    _groupAnimalAudio = std::move(groupAnimalAudio);
}

void MapItem_Animal::DoInit(RuntimeDataPtr mapItemRuntimeData) {
    MapItemRuntimeData* record = mapItemRuntimeData.get();
    if (AnimalAnimatorController* driver = _animalAnimatorController.Get()) {
        driver->DoInit();
        driver->SetIsRandomAnimIdles(true);
        // Drops the subscription of an earlier DoInit, so that a repeated call does not leave two
        // handlers and play two sounds per idle.
        UnsubscribeRandomSound();
        _randomSound.value.source = Platform::Ref<AnimalAnimatorController>(driver);
        // The handler looks the animal up through a Ref instead of capturing this, so a call after
        // the animal is gone does nothing.
        _randomSound.value.handlerId = driver->OnPlayRandomAnim.Add([self = Platform::Ref<MapItem_Animal>(this)] {
            if (MapItem_Animal* animal = self.Get()) {
                animal->OnPlayRandomSound();
            }
        });
    }
    // Sorting appends to _audioRandoms, so a second run would list the random sounds twice.
    // SetAudio therefore has to come before the first DoInit.
    if (!_isAudioInitialized) {
        SortAudio();
        _isAudioInitialized = true;
    }
    // A null record gives None, for which FaceModel leaves the model as it stands.
    FaceModel(record != nullptr ? record->mapItemDirection() : AdvancedMatrixDirection::None);
    for (MapItem_Animal_Sub* sub : animalSubs()) {
        // Each sub gets a record of its own, because it stands on a different cell from the
        // others. A click on any sub is reported as a click on the whole animal.
        sub->DoInit(this, std::make_shared<MapItemRuntimeData>(), [self = Platform::Ref<MapItem_Animal>(this)](MapItem_Animal_Sub*) {
            if (MapItem_Animal* animal = self.Get()) {
                OnAnimalClicked.Invoke(animal);
            }
        });
        const Platform::Ref<MapItem_Animal> self(this);
        // The sub asks the animal each time instead of storing an answer; once the animal is gone
        // the answer is false.
        sub->funcGetCrossable = [self](AdvancedMatrixDirection from) {
            const MapItem_Animal* animal = self.Get();
            return animal != nullptr && animal->GetCrossable(from);
        };
        sub->funcGetStandable = [self](AdvancedMatrixDirection from) {
            const MapItem_Animal* animal = self.Get();
            return animal != nullptr && animal->GetStandable(from);
        };
        sub->DoHighLight(false);
    }
    // The move empties mapItemRuntimeData, so code that still reads it belongs above this line.
    MapItemBase::DoInit(std::move(mapItemRuntimeData));
}

// The record, the name and the subs change before the slide begins, so the grid state already
// shows the target cell while the node is still on its way.
Platform::Task<void> MapItem_Animal::DoMove(AdvancedMatrixVector iMatrixPosition, Platform::Vector3 tarPos,
                                            bool isInstantly) {
    _isMoving = true;
    MapItemRuntimeData& record = EnsureRuntimeData();
    record.matrixPosition(iMatrixPosition);
    record.curLocalPosition(tarPos);
    // The name contains the cell, so it is rebuilt after the new position is in the record.
    OnSetName();

    const std::vector<MapItem_Animal_Sub*> subs = animalSubs();
    const int count = static_cast<int>(subs.size());
    const AdvancedMatrixDirection facing = record.mapItemDirection();
    const std::vector<AdvancedMatrixVector> cells = GetBodyCells(iMatrixPosition, facing, count);
    // The same walk from Zero gives each sub's place relative to the head. Grid x becomes local x
    // and grid y becomes local z.
    const std::vector<AdvancedMatrixVector> offsets = GetBodyCells(AdvancedMatrixVector::Zero, facing, count);
    for (int i = 0; i < count; ++i) {
        const AdvancedMatrixVector& offset = offsets[static_cast<size_t>(i)];
        // There is nothing to wait for: the sub's DoMove places it and finishes without
        // suspending.
        subs[static_cast<size_t>(i)]
            ->DoMove(cells[static_cast<size_t>(i)],
                     Platform::Vector3(static_cast<float>(offset.x()), 0.0f, static_cast<float>(offset.y())), false)
            .Forget("MapItem_Animal_Sub.DoMove");
    }

    // Only one slide runs: the last move's target wins, never a stale one.
    Platform::CancellationToken token = _moveCts.Restart(*this);
    // An instant move is a slide of length 0, which Slide turns into a single placement. A
    // _moveDuration of 0 or less has the same effect.
    const double duration = isInstantly ? 0.0 : static_cast<double>(_moveDuration);
    co_await Slide(tarPos, duration, token);
    // Reached only when Slide returns normally; an exception out of the co_await skips it.
    _isMoving = false;
}

Platform::Task<void> MapItem_Animal::Slide(Platform::Vector3 tarPos, double duration, Platform::CancellationToken token) {
    Platform::Transform& transform = GetTransform();
    // Also keeps the division by duration below away from zero.
    if (duration <= 0.0) {
        transform.SetLocalPosition(tarPos);
        co_return;
    }
    // Starts from where the node is now, so a move that replaces a running slide continues from
    // the halfway point without a jump.
    const Platform::Vector3 start = transform.LocalPosition();
    double t = 0.0;
    // t is the finished share of the slide. With a duration of 0.5 and frames of 0.125 seconds it
    // grows by 0.25 a frame: the node is drawn at 0, 0.25, 0.5 and 0.75, and the loop ends after
    // the fourth wait.
    while (t < 1.0) {
        transform.SetLocalPosition(Platform::Vector3::Lerp(start, tarPos, static_cast<float>(std::clamp(t, 0.0, 1.0))));
        co_await Platform::Tasks::EndOfFrame(token);
        t += Platform::Time::DeltaTime() / duration;
    }
    // The loop ends without drawing t at 1 or above, so this line puts the node exactly on the
    // target.
    transform.SetLocalPosition(tarPos);
}

// The animal keeps its cells and only their order reverses. With cells A, B, C from the head,
// facing LeftToRight, the new head is C facing RightToLeft, and stepping back from it gives C, B,
// A.
void MapItem_Animal::DoRotate180() {
    MapItemRuntimeData& record = EnsureRuntimeData();
    // Read before DoMove, which moves the last sub to the other end.
    const AdvancedMatrixVector tail = GetTailPos();
    // Flipped before DoMove, which lays out the body from the facing in the record.
    record.mapItemDirection(AdvancedMatrixVector::GetDirection180(record.mapItemDirection()));
    FaceModel(record.mapItemDirection());
    const Platform::Vector3 local(static_cast<float>(tail.x()), 0.0f, static_cast<float>(tail.y()));
    DoMove(tail, local, true).Forget("MapItem_Animal.DoRotate180");
}

// Without live subs the animal counts as one cell, its own.
MapItem_Animal::AdvancedMatrixVector MapItem_Animal::GetTailPos() const {
    const std::vector<MapItem_Animal_Sub*> subs = animalSubs();
    return subs.empty() ? curMatrixPosition() : subs.back()->curMatrixPosition();
}

MapItem_Animal::AdvancedMatrixVector MapItem_Animal::GetAheadMatrixPosition() const {
    return StepCell(curMatrixPosition(), curMatrixDirection(), +1);
}

MapItem_Animal::AdvancedMatrixVector MapItem_Animal::GetBehindMatrixPosition() const {
    const AdvancedMatrixDirection facing = curMatrixDirection();
    // Tests the facing by a trial step from Zero, so the tail is looked up only for one of the
    // four directions.
    if (StepCell(AdvancedMatrixVector::Zero, facing, +1) == AdvancedMatrixVector::NotSet) {
        return AdvancedMatrixVector::NotSet;
    }
    // Counted from the tail, not the head: for three cells in a line this is the cell three steps
    // behind the head.
    return StepCell(GetTailPos(), facing, -1);
}

// Four cells at x 0, 1, 2 and 3 give 1.5, so an even count lands between two cells. Without subs
// the node's own position is returned, which also avoids dividing by zero.
Platform::Vector3 MapItem_Animal::GetCenterPos() const {
    const std::vector<MapItem_Animal_Sub*> subs = animalSubs();
    if (subs.empty()) {
        return GetTransform().Position();
    }
    Platform::Vector3 sum;
    for (const MapItem_Animal_Sub* sub : subs) {
        sum += sub->GetTransform().Position();
    }
    const float count = static_cast<float>(subs.size());
    return Platform::Vector3(sum.x / count, sum.y / count, sum.z / count);
}

void MapItem_Animal::OnSetName() {
    // typeid of *this yields the run-time class, so a derived item shows its own type in the name.
    GetGameObject().SetName(Platform::ShortTypeName(typeid(*this)) + "|" + AnimalTypeName(_animalType) + "|" +
                            DirectionName(curMatrixDirection()) + "|" + curMatrixPosition().ToString());
}

// Undoes the animator part of DoInit: the idle loop stops and the sound handler goes. The next
// DoInit turns both on again.
void MapItem_Animal::OnPoolPreCollectedThis() {
    if (AnimalAnimatorController* driver = _animalAnimatorController.Get()) {
        driver->ResetAll();
    }
    UnsubscribeRandomSound();
}

// A new Ref field that is set on the template belongs in this list too. _randomSound is left out
// because a copy starts unsubscribed.
void MapItem_Animal::RemapReferences(const Platform::ObjectRemap& remap) {
    MapItemBase::RemapReferences(remap);
    remap.Apply(_rendererTF);
    remap.Apply(_animalSubs);
    remap.Apply(_animalAnimatorController);
    remap.Apply(_posFont);
    remap.Apply(_posBack);
    remap.Apply(_posLeft);
    remap.Apply(_posRight);
}

void MapItem_Animal::OnDestroy() {
    // Slide holds a reference to the transform across frames, so it must not go on once the animal
    // is destroyed.
    _moveCts.Cancel();
    UnsubscribeRandomSound();
}

// Stretches the run to the move duration so that it matches a slide of DoMove. It starts no move
// itself.
void MapItem_Animal::DoAnimRun() {
    PlayOneShot(_audioMove, AnimalAnimationType::Run, _moveDuration);
}

void MapItem_Animal::DoAnimEat() {
    PlayOneShot(_audioEat, AnimalAnimationType::Eat, -1.0f);
}

// The four hit animations share the collide sound and differ only in the clip.
void MapItem_Animal::DoAnimHitFront() {
    PlayOneShot(_audioCollide, AnimalAnimationType::HitFront, -1.0f);
}

void MapItem_Animal::DoAnimHitBack() {
    PlayOneShot(_audioCollide, AnimalAnimationType::HitBack, -1.0f);
}

void MapItem_Animal::DoAnimHitLeft() {
    PlayOneShot(_audioCollide, AnimalAnimationType::HitLeft, -1.0f);
}

void MapItem_Animal::DoAnimHitRight() {
    PlayOneShot(_audioCollide, AnimalAnimationType::HitRight, -1.0f);
}

void MapItem_Animal::DoAnimWin() {
    if (AnimalAnimatorController* driver = _animalAnimatorController.Get()) {
        // Turned off before the win clip, so that random idles do not take over after it. DoInit
        // turns them on again.
        driver->SetIsRandomAnimIdles(false);
    }
    PlayOneShot(nullptr, AnimalAnimationType::Win, -1.0f);
}

void MapItem_Animal::OnMouseUpAsButton() {
    OnAnimalClicked.Invoke(this);
}

// Sorts by the first matching word in the lowered id, so an id like "Eat_Sound" counts as eat, not
// as a random sound. For collide, eat and move the last match wins, while random sounds add up;
// ids with none of the words are dropped.
void MapItem_Animal::SortAudio() {
    if (!_groupAnimalAudio) {
        return;
    }
    for (const AudioEntry& entry : _groupAnimalAudio->audioClipSettings()) {
        if (!entry) {
            continue;
        }
        const std::string id = Lowered(entry->ID());
        if (id.find("collide") != std::string::npos) {
            _audioCollide = entry;
        } else if (id.find("eat") != std::string::npos) {
            _audioEat = entry;
        } else if (id.find("move") != std::string::npos) {
            _audioMove = entry;
        } else if (id.find("sound") != std::string::npos) {
            _audioRandoms.push_back(entry);
        }
    }
}

// Changes only the y angle and keeps x and z. The subs need no turn here, since their offsets
// already follow the facing.
void MapItem_Animal::FaceModel(AdvancedMatrixDirection direction) {
    float yaw = 0.0f;
    Platform::GameObject* renderer = _rendererTF.Get();
    if (renderer == nullptr || !ModelYawFor(direction, yaw)) {
        return;
    }
    Platform::Transform& transform = renderer->GetTransform();
    Platform::Vector3 euler = transform.LocalEulerAngles();
    euler.y = yaw;
    transform.SetLocalEulerAngles(euler);
}

// The sound plays even without a controller, and the caller does not wait for the animation.
void MapItem_Animal::PlayOneShot(const AudioEntry& sound, AnimalAnimationType animationType, float duration) {
    PlaySound(sound);
    if (AnimalAnimatorController* driver = _animalAnimatorController.Get()) {
        driver->PlayAnimOneTime(animationType, duration)
            .Forget("AnimalAnimatorController.PlayAnimOneTime");
    }
}

void MapItem_Animal::PlaySound(const AudioEntry& sound) {
    // A kind with no clip in the group has an empty entry, which is simply silent, as is an animal
    // without audio data.
    if (sound && _audioRuntimeData) {
        _audioRuntimeData->PlaySFX(Tovrik::AudioManager::AudioChannels::Channel_GamePlay, sound);
    }
}

void MapItem_Animal::OnPlayRandomSound() {
    // One random sound alone never plays, and only about every other idle makes a sound.
    if (_audioRandoms.size() < 2 || Platform::Random::Range(0, 100) < 50) {
        return;
    }
    // The size is the upper bound and the result is used directly as an index, so this counts on
    // Range leaving its upper bound out: three sounds give 0, 1 or 2.
    PlaySound(_audioRandoms[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(_audioRandoms.size())))]);
}

// Uses the controller stored with the subscription, not the current one, so it still finds the
// right event after the controller has been replaced. Clearing the record makes a second call do
// nothing.
void MapItem_Animal::UnsubscribeRandomSound() {
    if (AnimalAnimatorController* driver = _randomSound.value.source.Get()) {
        driver->OnPlayRandomAnim.Remove(_randomSound.value.handlerId);
    }
    _randomSound.value = RandomSoundSubscription();
}

} // namespace Pennfold::Gameplay

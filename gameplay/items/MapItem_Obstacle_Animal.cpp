/*
 * Runs the eating state of a food item: an animator clip, a flag and a cancellable delay that
 * clears the flag. DoInit puts the item at rest and connects its click handler to the shared click
 * event; DoAnim_BeingEating starts the clip and the delay together. The flag follows the delay,
 * not the animator, so it holds for the requested duration whatever the clip does.
 */
#include "gameplay/items/MapItem_Obstacle_Animal.h"

#include "gameplay/items/MapItemClickHandler.h"
#include "platform/core/Tasks.h"
#include "platform/motion/Animator.h"
#include "platform/world/Outline.h"

namespace Pennfold::Gameplay {

void MapItem_Obstacle_Animal::SetAnimator(Platform::Animator* animator) {
    _animator = Platform::Ref<Platform::Animator>(animator);
}

void MapItem_Obstacle_Animal::SetClickHandler(MapItemClickHandler* clickHandler) {
    _clickHandler = Platform::Ref<MapItemClickHandler>(clickHandler);
}

void MapItem_Obstacle_Animal::SetOutlines(const std::vector<Platform::Outline*>& outlines) {
    _outlines.clear();
    for (Platform::Outline* outline : outlines) {
        _outlines.emplace_back(outline);
    }
}

void MapItem_Obstacle_Animal::DoInit(RuntimeDataPtr mapItemRuntimeData) {
    MapItemBase::DoInit(std::move(mapItemRuntimeData));
    DoHighLight(false);
    // The first frame of the eating clip, held.
    if (Platform::Animator* animator = _animator.Get()) {
        animator->SetSpeed(0.0f);
        animator->Play(ANIM_BEING_EATING, 0, 0.0f);
    }
    StopEating();
    if (MapItemClickHandler* clickHandler = _clickHandler.Get()) {
        // If DoInit runs again on the same object, the earlier handler goes first; otherwise one
        // click would be reported twice.
        clickHandler->OnMouseUpAsButtonEvent.RemoveOwner(this);
        clickHandler->OnMouseUpAsButtonEvent.Add(this, [self = Platform::Ref<MapItem_Obstacle_Animal>(this)] {
            if (MapItem_Obstacle_Animal* food = self.Get()) {
                OnObstacleAnimalClicked.Invoke(food);
            }
        });
    }
}

void MapItem_Obstacle_Animal::DoAnim_BeingEating(float duration) {
    // Speed is the clip's length over the wanted duration: with the default length of 1 second and
    // a duration of 0.5, the clip runs at speed 2.
    if (Platform::Animator* animator = _animator.Get()) {
        // A zero or negative duration would give no finite speed: the clip then plays at its own pace.
        animator->SetSpeed(duration > 0.0f ? _animEatingLength / duration : 1.0f);
        animator->Play(ANIM_BEING_EATING, 0, 0.0f);
    }
    // Set before the delay starts, so that a delay ending at once still leaves the flag false.
    _isAnimEating = true;
    EndEatingAfter(duration, _animEatingCts.Restart(*this)).Forget("MapItem_Obstacle_Animal.DoAnim_BeingEating");
}

void MapItem_Obstacle_Animal::DoHighLight(bool value) {
    for (const auto& outline : _outlines) {
        if (Platform::Outline* live = outline.Get()) {
            live->SetEnabled(value);
        }
    }
}

void MapItem_Obstacle_Animal::OnPoolCollectedThis() {
    StopEating();
}

void MapItem_Obstacle_Animal::RemapReferences(const Platform::ObjectRemap& remap) {
    MapItemBase::RemapReferences(remap);
    // Each reference field of this class is handed over by name; one added later needs its own
    // line here.
    remap.Apply(_animator);
    remap.Apply(_clickHandler);
    remap.Apply(_outlines);
}

void MapItem_Obstacle_Animal::OnDestroy() {
    _animEatingCts.Cancel();
}

Platform::Task<void> MapItem_Obstacle_Animal::EndEatingAfter(float seconds, Platform::CancellationToken token) {
    co_await Platform::Tasks::Delay(seconds, token);
    _isAnimEating = false;
}

void MapItem_Obstacle_Animal::StopEating() {
    _isAnimEating = false;
    _animEatingCts.Cancel();
}

} // namespace Pennfold::Gameplay

#include "gameplay/ufo/UFOController.h"

#include <utility>

#include "gameplay/items/MapItemBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/motion/Tweens.h"
#include "platform/world/SpriteRenderer.h"

namespace Pennfold::Gameplay {

namespace {

// The look Create gives the UFO: the board's UFO sprite, drawn over every board item.
constexpr const char* UfoSprite = "board/ufo";
constexpr int UfoSortingOrder = 20;
// Clip lengths of the two states at speed 1; both loop (hovering, then the abduction beam).
constexpr double IdleClipLength = 1.0;
constexpr double UfoClipLength = 1.2;

} // namespace

// One flight's own state, shared by the controller, the wait for the landing and (weakly) the
// sequence's calls, so a call of a flight that was stopped never reaches a newer one.
struct UFOController::Flight {
    Platform::TweenSequence sequence;
    Platform::CancellationTokenSource cts;
    Platform::Ref<MapItemBase> target;
    Platform::Vector3 targetLocalPosition;
    Platform::Vector3 targetLocalScale;
    std::function<void()> onDone;
    bool abducted = false; // the callback has run: the target is the rules' business from here
    bool landed = false;
};

UFOController::~UFOController() { StopFlight(); }

std::shared_ptr<const Platform::AnimatorController> UFOController::DefaultAnimatorController() {
    static const std::shared_ptr<const Platform::AnimatorController> controller = [] {
        auto built = std::make_shared<Platform::AnimatorController>();
        built->AddState(ANIM_IDLE, Platform::AnimationClip{ANIM_IDLE, IdleClipLength, true, {}});
        built->AddState(ANIM_UFO, Platform::AnimationClip{ANIM_UFO, UfoClipLength, true, {}});
        built->SetDefaultState(ANIM_IDLE);
        return built;
    }();
    return controller;
}

UFOController* UFOController::Create(Platform::GameObject* parent) {
    Platform::ActivationBatch batch;
    Platform::GameObject* object = Platform::GameObject::Create("UFO", parent);
    auto* animator = object->AddComponent<Platform::Animator>(DefaultAnimatorController());
    auto* sprite = object->AddComponent<Platform::SpriteRenderer>();
    sprite->SetSpriteName(UfoSprite);
    sprite->SetSortingOrder(UfoSortingOrder);
    auto* ufo = object->AddComponent<UFOController>();
    ufo->SetAnimator(animator);
    return ufo;
}

Platform::Task<void> UFOController::DoInit() {
    _ufoDefaultPos = GetTransform().Position();
    PlayState(ANIM_IDLE, 0);
    _isInitialized = true;
    co_await Platform::Tasks::EndOfFrame(Platform::CancellationToken::FromObject(*this));
}

void UFOController::DoUFO(MapItemBase* mapItemBase, std::function<void()> onDone) {
    if (mapItemBase == nullptr) {
        Platform::Log::Warning("[UFOController] DoUFO | no target");
        return;
    }
    StopFlight();
    if (Platform::Animator* live = _animator.Get()) {
        live->SetSpeed(1);
    }
    _isUFOing = true;

    auto flight = std::make_shared<Flight>();
    Platform::Transform& target = mapItemBase->GetTransform();
    flight->target = Platform::Ref<MapItemBase>(mapItemBase);
    flight->targetLocalPosition = target.LocalPosition();
    flight->targetLocalScale = target.LocalScale();
    flight->onDone = std::move(onDone);
    flight->cts = Platform::CancellationTokenSource::CreateLinked({Platform::CancellationToken::FromObject(*this)});

    // Every position is taken now; the target is drawn up to where the UFO starts from.
    Platform::Transform& ufo = GetTransform();
    const Platform::Vector3 ufoStart = ufo.Position();
    const Platform::Vector3 targetPosition = target.Position();
    const Platform::Vector3 home = RestingPlace();
    const Platform::Ref<UFOController> self(this);
    const std::weak_ptr<Flight> weakFlight = flight;

    Platform::TweenSequence sequence = Platform::Tweens::Sequence();
    // Destroying the UFO ends the sequence quietly, so its calls never reach a destroyed controller.
    sequence.SetTarget(&GetGameObject());
    sequence.Then(Platform::Tweens::MoveTo(ufo, targetPosition, _moveInDuration).SetEase(_moveInEase));
    sequence.ThenWait(_moveInDuration);
    sequence.ThenCall([self, offset = _ufoDuration] {
        if (UFOController* live = self.Get()) {
            live->PlayState(ANIM_UFO, offset);
        }
    });
    sequence.Then(Platform::Tweens::ScaleTo(target, 0.0f, _ufoDuration));
    sequence.Then(Platform::Tweens::MoveTo(target, ufoStart, _ufoDuration));
    sequence.ThenWait(_ufoDuration);
    sequence.ThenCall([weakFlight] {
        std::shared_ptr<Flight> live = weakFlight.lock();
        if (live == nullptr || live->abducted) {
            return;
        }
        live->abducted = true;
        // Taken out first: the callback may stop this flight or start another one.
        std::function<void()> callback = std::exchange(live->onDone, nullptr);
        if (callback) {
            callback();
        }
    });
    sequence.Then(Platform::Tweens::MoveTo(ufo, home, _moveOutDuration).SetEase(_moveOutEase));
    sequence.ThenWait(_moveOutDuration * 0.5);
    sequence.ThenCall([weakFlight] {
        if (std::shared_ptr<Flight> live = weakFlight.lock()) {
            live->landed = true;
        }
    });
    flight->sequence = sequence;

    _flight = flight;
    _flightTask = WaitForLanding(flight, flight->cts.Token());
}

Platform::Task<void> UFOController::WaitForLanding(std::shared_ptr<Flight> flight, Platform::CancellationToken token) {
    std::function<bool()> landed = [flight] { return flight->landed; };
    auto wait = Platform::Tasks::WaitUntil(landed, token);
    co_await wait;
    _isUFOing = false;
    if (_flight == flight) {
        _flight.reset();
    }
}

void UFOController::Reset() {
    StopFlight();
    GetTransform().SetPosition(RestingPlace());
    PlayState(ANIM_IDLE, 0);
    _isUFOing = false;
}

void UFOController::OnDestroy() { StopFlight(); }

void UFOController::StopFlight() {
    std::shared_ptr<Flight> flight = std::exchange(_flight, nullptr);
    if (flight == nullptr) {
        return;
    }
    flight->sequence.Kill(false);
    flight->cts.Cancel();
    flight->cts.Dispose();
    flight->onDone = nullptr;
    if (!flight->abducted) {
        flight->abducted = true;
        if (MapItemBase* target = flight->target.Get()) {
            Platform::Transform& transform = target->GetTransform();
            transform.SetLocalPosition(flight->targetLocalPosition);
            transform.SetLocalScale(flight->targetLocalScale);
        }
    }
}

void UFOController::PlayState(const char* state, double secondsIn) {
    Platform::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        return;
    }
    // The animator takes the entry time as a share of the state's clip.
    float normalizedTime = 0.0f;
    if (const Platform::AnimatorController* controller = animator->Controller(); controller != nullptr && secondsIn > 0) {
        const Platform::AnimatorState* found = controller->FindState(state);
        const Platform::AnimationClip* clip = found != nullptr ? controller->ClipOf(*found) : nullptr;
        if (clip != nullptr && clip->length > 0) {
            normalizedTime = static_cast<float>(secondsIn / clip->length);
        }
    }
    animator->Play(state, 0, normalizedTime);
}

Platform::Vector3 UFOController::RestingPlace() const {
    return _isInitialized ? _ufoDefaultPos : GetTransform().Position();
}

} // namespace Pennfold::Gameplay

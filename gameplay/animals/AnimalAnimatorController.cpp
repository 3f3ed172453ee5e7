/*
 * Drives an animal's animator with two cooperating routines: an endless loop of random idles and
 * one-shot animations that interrupt it. They share _isPlayOtherAnim, which a one-shot raises and
 * its timer lowers, while the idle loop waits on it before picking again. DoInit must run before
 * one-shots, because they take their length from the table it builds. Each routine has its own
 * cancellation source, and ResetAll, OnDisable and OnDestroy cancel both.
 */
#include "gameplay/animals/AnimalAnimatorController.h"

#include <functional>

#include "platform/core/Random.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/motion/Animator.h"


namespace {
// Each entry needs a name in _animTypeStateNameRandom, because RandomIdleLoop looks it up with at,
// which throws on a missing key.
constexpr AnimalAnimationType kRandomIdleOrder[] = {
    AnimalAnimationType::Idle_1,
    AnimalAnimationType::Random_1,
    AnimalAnimationType::Random_2,
    AnimalAnimationType::Random_3,
};
} // namespace

// The split decides who may play what: PlayAnimOneTime searches just the first table, so an idle
// type passed to it does nothing.
AnimalAnimatorController::AnimalAnimatorController()
    : _animTypeStateNamePlayOneTime{
          {AnimalAnimationType::Sit, "Sit"},
          {AnimalAnimationType::Run, "Run"},
          {AnimalAnimationType::Walk, "Walk"},
          {AnimalAnimationType::Jump, "Jump"},
          {AnimalAnimationType::Eat, "Eat"},
          {AnimalAnimationType::Death, "Death"},
          {AnimalAnimationType::HitFront, "Hit-Front"},
          {AnimalAnimationType::HitBack, "Hit-Back"},
          {AnimalAnimationType::HitLeft, "Hit-Left"},
          {AnimalAnimationType::HitRight, "Hit-Right"},
          {AnimalAnimationType::Win, "Win"},
      },
      _animTypeStateNameRandom{
          {AnimalAnimationType::Idle_1, "Idle-1"},
          {AnimalAnimationType::Random_1, "Random-1"},
          {AnimalAnimationType::Random_2, "Random-2"},
          {AnimalAnimationType::Random_3, "Random-3"},
      } {}

// Copies the set-up but not the clip lengths, the flags or the running routines, so a clone has to
// go through DoInit itself.
AnimalAnimatorController::AnimalAnimatorController(const AnimalAnimatorController& other)
    : Platform::CloneableComponent<AnimalAnimatorController>(other), Platform::ClipEventReceiver(),
      _animator(other._animator), _randomTimeMinMax(other._randomTimeMinMax),
      _animationSettings(other._animationSettings), _animTypeStateNamePlayOneTime(other._animTypeStateNamePlayOneTime),
      _animTypeStateNameRandom(other._animTypeStateNameRandom) {}

// The copy constructor takes over the source's animator reference; this is where the remap can
// replace it.
void AnimalAnimatorController::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_animator);
}

void AnimalAnimatorController::SetAnimator(Platform::Animator* animator) {
    _animator = Platform::Ref<Platform::Animator>(animator);
}

Platform::Animator* AnimalAnimatorController::animator() const {
    return _animator.Get();
}

// An empty text means the type has no state, which DoInit uses to skip a setting.
std::string AnimalAnimatorController::StateNameOf(AnimalAnimationType animationType) const {
    if (auto it = _animTypeStateNamePlayOneTime.find(animationType); it != _animTypeStateNamePlayOneTime.end()) {
        return it->second;
    }
    if (auto it = _animTypeStateNameRandom.find(animationType); it != _animTypeStateNameRandom.end()) {
        return it->second;
    }
    return {};
}

// Returns -1 for a state without a known length, which is also the answer until DoInit has filled
// the table.
double AnimalAnimatorController::StateClipLength(const std::string& stateName) const {
    auto it = _animStateClipLengthsDict.find(stateName);
    return it != _animStateClipLengthsDict.end() ? it->second : -1.0;
}

// Joins two lookups, clip name to length and animation type to state name, into state name to
// length. The animator and settings must be in place before the first call, since later calls
// return at once.
void AnimalAnimatorController::DoInit() {
    if (_isInitialized) {
        return;
    }
    if (Platform::Animator* animator = _animator.Get()) {
        for (const Platform::AnimationClip& clip : animator->Clips()) {
            // emplace keeps the first entry, so a repeated clip name is logged and its length
            // ignored.
            if (!_animNameClipLengthsDict.emplace(clip.name, clip.length).second) {
                Platform::Log::Error("[AnimalAnimatorController] DoInit | DUPLICATED clip name: " + clip.name);
            }
        }
    }
    for (const AnimationSettings& settings : _animationSettings) {
        const std::string stateName = StateNameOf(settings.animationType());
        auto clip = _animNameClipLengthsDict.find(settings.animName());
        if (stateName.empty() || clip == _animNameClipLengthsDict.end()) {
            continue;
        }
        if (!_animStateClipLengthsDict.emplace(stateName, clip->second).second) {
            Platform::Log::Error("[AnimalAnimatorController] DoInit | DUPLICATED animation type for state: " + stateName);
        }
    }
    _isInitialized = true;
}

// Plays a one-shot stretched or squeezed to duration seconds; zero or less means the clip's own
// length. The task finishes once the end timer is started, not when the animation is over.
Platform::Task<void> AnimalAnimatorController::PlayAnimOneTime(AnimalAnimationType animationType, float duration) {
    auto name = _animTypeStateNamePlayOneTime.find(animationType);
    if (name == _animTypeStateNamePlayOneTime.end()) {
        co_return;
    }
    const std::string stateName = name->second;
    auto length = _animStateClipLengthsDict.find(stateName);
    if (length == _animStateClipLengthsDict.end()) {
        // A template without this clip: the animation is skipped, the flags stay as they are.
        Platform::Log::Error("[AnimalAnimatorController] PlayAnimOneTime | NO CLIP LENGTH | state: " + stateName);
        co_return;
    }
    const double clipLength = length->second;
    const double playTime = duration > 0.0f ? static_cast<double>(duration) : clipLength;
    if (Platform::Animator* animator = _animator.Get()) {
        // A 2 second clip asked to last 0.5 seconds runs at speed 4. The test avoids dividing by
        // zero for a clip of no length.
        animator->SetSpeed(playTime > 0.0 ? static_cast<float>(clipLength / playTime) : 1.0f);
        animator->Play(stateName, 0, 0.0f);
    }
    // Raised before the first suspension, so the idle loop finds it set at its next pass.
    _isPlayOtherAnim = true;
    co_await Platform::Tasks::EndOfFrame(Platform::CancellationToken::FromObject(*this));
    EndOneShotAfter(playTime, _delayDoCts.Restart(*this)).Forget("AnimalAnimatorController.PlayAnimOneTime");
}

// Restores normal speed so the following idles do not inherit the one-shot's, then lowers the flag
// that the idle loop waits on.
Platform::Task<void> AnimalAnimatorController::EndOneShotAfter(double seconds, Platform::CancellationToken token) {
    co_await Platform::Tasks::Delay(seconds, token);
    if (Platform::Animator* animator = _animator.Get()) {
        animator->SetSpeed(1.0f);
    }
    _isPlayOtherAnim = false;
}

// Setting the same value again starts no second loop. Setting false cancels nothing: the running
// loop ends when it next tests its condition.
void AnimalAnimatorController::SetIsRandomAnimIdles(bool value) {
    if (_isRandomAnimIdles == value) {
        return;
    }
    _isRandomAnimIdles = value;
    if (value) {
        StartIdleLoop();
    }
}

// Emptying _randomAnims makes the next loop start with a full round of idles.
void AnimalAnimatorController::ResetAll() {
    _randomAnimCts.Cancel();
    _delayDoCts.Cancel();
    _randomAnims.clear();
    _isRandomAnimIdles = false;
}

// Starting the loop afresh picks the next idle right away, unless a one-shot is playing.
void AnimalAnimatorController::OnIdleAnimEnd() {
    if (_isRandomAnimIdles) {
        StartIdleLoop();
    }
}

bool AnimalAnimatorController::ReceiveClipEvent(const std::string& method) {
    if (method == "OnIdleAnimEnd") {
        OnIdleAnimEnd();
        return true;
    }
    return false;
}

void AnimalAnimatorController::OnDisable() {
    _randomAnimCts.Cancel();
    _delayDoCts.Cancel();
}

void AnimalAnimatorController::OnDestroy() {
    _randomAnimCts.Cancel();
    _delayDoCts.Cancel();
}

// The token comes from _randomAnimCts, so cancelling that source reaches the loop whichever caller
// started it.
void AnimalAnimatorController::StartIdleLoop() {
    RandomIdleLoop(_randomAnimCts.Restart(*this)).Forget("AnimalAnimatorController.RandomIdleLoop");
}

Platform::Task<void> AnimalAnimatorController::RandomIdleLoop(Platform::CancellationToken token) {
    const Platform::Ref<AnimalAnimatorController> self(this);
    while (_isRandomAnimIdles) {
        if (_isPlayOtherAnim) {
            // Named locals: g++ 12 destroys a lambda temporary inside a co_await twice.
            std::function<bool()> otherAnimEnded = [self] {
                const AnimalAnimatorController* driver = self.Get();
                // A component that is gone also ends the wait, so the test never reads its flag
                // through a null pointer.
                return driver == nullptr || !driver->_isPlayOtherAnim;
            };
            auto wait = Platform::Tasks::WaitUntil(otherAnimEnded, token);
            co_await wait;
        }
        // This time runs from the start of one idle to the next pick, not from the end of the
        // clip.
        const float wait = Platform::Random::Range(_randomTimeMinMax.x, _randomTimeMinMax.y);
        // Idles are drawn without replacement and refilled when none are left, so each of the four
        // plays once per round. The last of one round can still be the first of the next.
        if (_randomAnims.empty()) {
            _randomAnims.assign(std::begin(kRandomIdleOrder), std::end(kRandomIdleOrder));
        }
        const int index = Platform::Random::Range(0, static_cast<int>(_randomAnims.size()));
        const AnimalAnimationType type = _randomAnims[static_cast<size_t>(index)];
        _randomAnims.erase(_randomAnims.begin() + index);
        if (Platform::Animator* animator = _animator.Get()) {
            animator->Play(_animTypeStateNameRandom.at(type), 0, 0.0f);
        }
        OnPlayRandomAnim.Invoke();
        co_await Platform::Tasks::Delay(wait, token);
    }
}

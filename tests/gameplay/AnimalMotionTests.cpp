/*
 * Checks how an animal walks, plays its animations, idles at random and picks its sounds, with
 * time moved on by hand, frame by frame. A walk takes the grid cells at once and slides the node
 * over later frames, reporting its end through a task. One-shot animations raise a flag in the
 * animator controller until their timer ends. The idle loop starts when the animal is placed and
 * raises an event for each idle, which the tests use to record states and times.
 */
#include <set>
#include <string>
#include <vector>

#include "audio/AudioClipSettings.h"
#include "audio/AudioDatabaseByGroup.h"
#include "gameplay/animals/AnimalAnimatorController.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/motion/Animator.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;
namespace Settings = MapItemTemplateSettings;
using D = AdvancedMatrixDirection;
using Tovrik::AudioManager::AudioClipSettings;
using Tovrik::AudioManager::AudioDatabaseByGroup;

namespace {

// Gives each test a fresh horse of two cells facing right, not yet placed, so a test can set
// durations, clips or sounds before the placement starts the idle loop.
class AnimalMotionTest : public BoardItemTest {
protected:
    void SetUp() override {
        BoardItemTest::SetUp();
        animal = Make<MapItem_Animal>(MapItemTemplates::AnimalId(MapItem_Animal::AnimalType::Horse, D::LeftToRight, 2));
        driver = animal->animalAnimatorController();
        animator = driver->animator();
    }

    MapItem_Animal* animal = nullptr;
    AnimalAnimatorController* driver = nullptr;
    Platform::Animator* animator = nullptr;
};

// Frames of an exact binary fraction, so the walk's progress adds up exactly.
constexpr double kFrame = 0.125;

TEST_F(AnimalMotionTest, WalkEndsExactlyOnItsTargetAfterItsDuration) {
    // Half a second is exactly four frames of 0.125, so the walk must still be running after three
    // and be done on the fourth.
    animal->SetMoveDuration(0.5f);
    Place(*animal, {0, 0, 0});
    const Platform::Vector3 target(3.0f, 0.0f, 0.0f);
    Platform::Task<void> walk = animal->DoMove({3, 0, 0}, target);
    EXPECT_TRUE(animal->isMoving());
    // The cells are taken at once; the node slides.
    EXPECT_EQ(animal->animalSubs()[0]->curMatrixPosition(), AdvancedMatrixVector(3, 0, 0));
    // The second body cell trails the head by one: 3 - 1 = 2.
    EXPECT_EQ(animal->animalSubs()[1]->curMatrixPosition(), AdvancedMatrixVector(2, 0, 0));
    for (int frame = 1; frame <= 3; ++frame) {
        Platform::FrameLoop::Step(kFrame);
        const float x = animal->GetTransform().LocalPosition().x;
        EXPECT_GT(x, 0.0f) << "frame " << frame;
        EXPECT_LT(x, 3.0f) << "frame " << frame;
        EXPECT_TRUE(animal->isMoving());
    }
    Platform::FrameLoop::Step(kFrame);
    // Compared exactly, without a tolerance: the last frame must put the node on the target itself
    // and not merely near it.
    EXPECT_EQ(animal->GetTransform().LocalPosition(), target);
    EXPECT_FALSE(animal->isMoving());
    EXPECT_TRUE(walk.IsSucceeded());
}

TEST_F(AnimalMotionTest, InstantMoveEndsInTheSameCall) {
    Place(*animal, {0, 0, 0});
    // The last argument asks for an instant move. No frame is stepped before the checks, so the
    // task has to be finished when the call returns. Grid y 2 is local z 2.
    Platform::Task<void> move = animal->DoMove({4, 2, 0}, {4.0f, 0.0f, 2.0f}, true);
    EXPECT_TRUE(move.IsSucceeded());
    EXPECT_FALSE(animal->isMoving());
    EXPECT_EQ(animal->GetTransform().LocalPosition(), Platform::Vector3(4.0f, 0.0f, 2.0f));
}

TEST_F(AnimalMotionTest, NewWalkCancelsTheRunningSlide) {
    animal->SetMoveDuration(0.5f);
    Place(*animal, {0, 0, 0});
    Platform::Task<void> first = animal->DoMove({6, 0, 0}, {6.0f, 0.0f, 0.0f});
    Platform::FrameLoop::Step(kFrame);
    Platform::FrameLoop::Step(kFrame);
    // The first walk is halfway through its half second here. Were it to go on, it would keep
    // pulling the node towards x 6.
    Platform::Task<void> second = animal->DoMove({1, 0, 0}, {1.0f, 0.0f, 0.0f});
    // One second is longer than either walk, so a first slide that had survived would show in the
    // final position.
    Advance(1.0, kFrame);
    EXPECT_TRUE(first.IsCancelled());
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(animal->GetTransform().LocalPosition(), Platform::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(animal->isMoving());
}

TEST_F(AnimalMotionTest, RunIsStretchedToTheMoveAndAHitRestartsTheEndTimer) {
    animal->SetMoveDuration(0.4f);
    Place(*animal, {0, 0, 0});
    // Random idles are off because one starting in between would change the state and speed
    // checked below.
    driver->SetIsRandomAnimIdles(false);
    animal->DoAnimRun();
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // The clip is played at its length divided by the move's duration, so that one run fills the
    // 0.4 seconds of the move.
    EXPECT_FLOAT_EQ(animator->Speed(), static_cast<float>(Settings::ClipRun / 0.4));
    EXPECT_TRUE(driver->isPlayOtherAnim());
    // Stops halfway through the run, so the hit interrupts it while its end timer is still
    // pending.
    Advance(0.2, 0.05);
    animal->DoAnimHitFront();
    EXPECT_EQ(animator->CurrentStateName(), "Hit-Front");
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    // The run's timer would have ended by now; the hit's own length holds the flag.
    Advance(0.35, 0.05);
    // Now 0.55 seconds have passed since the run began, beyond its 0.4, but only 0.35 since the
    // hit. An end timer left over from the run would have cleared the flag.
    EXPECT_TRUE(driver->isPlayOtherAnim());
    Advance(Settings::ClipHit, 0.05);
    EXPECT_FALSE(driver->isPlayOtherAnim());
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
}

TEST_F(AnimalMotionTest, MissingClipIsLoggedAndSkipped) {
    // Only the run gets a clip, which leaves the eat state without a length.
    driver->SetAnimationSettings({{AnimalAnimationType::Run, "HORSE_Run"}});
    Place(*animal, {0, 0, 0});
    driver->SetIsRandomAnimIdles(false);
    // A known state is set first, so the check below can tell that the skipped animation changed
    // nothing.
    animator->Play("Idle-1");
    Platform::LogCapture log;
    animal->DoAnimEat();
    Advance(0.2);
    EXPECT_TRUE(log.Contains("[AnimalAnimatorController] PlayAnimOneTime | NO CLIP LENGTH | state: Eat"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle-1");
    EXPECT_FALSE(driver->isPlayOtherAnim());
    EXPECT_DOUBLE_EQ(driver->StateClipLength("Run"), Settings::ClipRun);
    // A negative length marks a state with no clip, which keeps it apart from a real length.
    EXPECT_LT(driver->StateClipLength("Eat"), 0.0);
}

TEST_F(AnimalMotionTest, EveryCycleOfFourRandomIdlesPlaysEachOnce) {
    // A fixed seed makes the order of the idles the same on each run.
    Platform::Random::InitState(7);
    std::vector<std::string> played;
    std::vector<double> startedAt;
    driver->OnPlayRandomAnim.Add([&] {
        played.push_back(animator->CurrentStateName());
        startedAt.push_back(Platform::Time::TimeSinceStart());
    });
    Place(*animal, {0, 0, 0});
    ASSERT_TRUE(driver->isRandomAnimIdles());
    // Twelve idles make three cycles of four. The limit of 4000 frames, or 200 seconds of game
    // time, ends the loop if the idles stop coming.
    for (int frame = 0; frame < 4000 && played.size() < 12; ++frame) {
        Platform::FrameLoop::Step(0.05);
    }
    ASSERT_EQ(played.size(), 12u);
    const std::set<std::string> all{"Idle-1", "Random-1", "Random-2", "Random-3"};
    for (size_t cycle = 0; cycle < 3; ++cycle) {
        // A set drops duplicates, so four plays can equal the full set of four names only if each
        // was played once.
        const std::set<std::string> states(played.begin() + static_cast<long>(cycle * 4),
                                           played.begin() + static_cast<long>(cycle * 4 + 4));
        EXPECT_EQ(states, all) << "cycle " << cycle;
    }
    for (size_t i = 1; i < startedAt.size(); ++i) {
        const double gap = startedAt[i] - startedAt[i - 1];
        EXPECT_GE(gap, Settings::AnimalRandomIdleTime.x - 1e-6);
        // A wait can end only on a frame, so it may run over by up to one step of 0.05. The 1e-6
        // covers rounding.
        EXPECT_LE(gap, Settings::AnimalRandomIdleTime.y + 0.05 + 1e-6);
    }
}

TEST_F(AnimalMotionTest, IdleLoopWaitsForAOneShotAndStopsOnWinAndReturn) {
    int idles = 0;
    driver->OnPlayRandomAnim.Add([&] { ++idles; });
    Place(*animal, {0, 0, 0});
    // Placing the animal plays the first idle at once, before any frame is stepped.
    EXPECT_EQ(idles, 1);
    // Win switches the loop off; nothing idles any more.
    animal->DoAnimWin();
    EXPECT_FALSE(driver->isRandomAnimIdles());
    Advance(30.0, 0.25);
    EXPECT_EQ(idles, 1);

    // Reused: the loop starts again; returned to the pool, it stops.
    Place(*animal, {1, 0, 0});
    EXPECT_TRUE(driver->isRandomAnimIdles());
    animal->OnPoolPreCollectedThis();
    EXPECT_FALSE(driver->isRandomAnimIdles());
    // The second placement has added an idle of its own, so the count is taken again before
    // checking that it stays still.
    const int before = idles;
    Advance(30.0, 0.25);
    EXPECT_EQ(idles, before);
}

TEST_F(AnimalMotionTest, SoundsAreSortedOnceByTheirIds) {
    // Each entry uses its id as its clip's name too, with a clip of one second.
    auto entry = [](const char* id) {
        return std::make_shared<AudioClipSettings>(id, id, Platform::AudioClip::Create(id, 1.0));
    };
    auto firstMove = entry("GAMEPLAY_ANIMAL_X_MOVE_1");
    // The lower-case id shows that the match ignores case. It is also the later of two move
    // sounds, and the later one is kept.
    auto lastMove = entry("gameplay_animal_x_move_2");
    auto collide = entry("GAMEPLAY_ANIMAL_X_Collide");
    auto eat = entry("GAMEPLAY_ANIMAL_X_Eat");
    auto sound1 = entry("GAMEPLAY_ANIMAL_X_Sound_1");
    auto sound2 = entry("GAMEPLAY_ANIMAL_X_SOUND_2");
    auto group = std::make_shared<AudioDatabaseByGroup>(
        "X", std::vector<AudioDatabaseByGroup::Entry>{firstMove, collide, entry("GAMEPLAY_ANIMAL_X_Other"), sound1,
                                                      lastMove, eat, sound2});
    // The group is handed over before the first placement, after which the sorted sounds are read.
    animal->SetAudio(nullptr, group);
    Place(*animal, {0, 0, 0});
    EXPECT_EQ(animal->audioCollide(), collide);
    EXPECT_EQ(animal->audioEat(), eat);
    EXPECT_EQ(animal->audioMove(), lastMove);
    // The random sounds keep the order they have in the group, and the entry ending in "Other" is
    // not among them.
    EXPECT_EQ(animal->audioRandoms(), (std::vector<MapItem_Animal::AudioEntry>{sound1, sound2}));

    // Sorted once per object: a reused animal keeps its sounds, and its random-sound handler is
    // subscribed once however often it is placed.
    Place(*animal, {1, 0, 0});
    Place(*animal, {2, 0, 0});
    EXPECT_EQ(animal->audioRandoms().size(), 2u);
    EXPECT_EQ(driver->OnPlayRandomAnim.Count(), 1);
    animal->OnPoolPreCollectedThis();
    // Going back to the pool removes the subscription, so the next placement can add it again
    // without doubling it.
    EXPECT_EQ(driver->OnPlayRandomAnim.Count(), 0);
    // Without an audio manager the plays do nothing, and nothing breaks.
    animal->DoAnimRun();
    animal->DoAnimEat();
}

} // namespace

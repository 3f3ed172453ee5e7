// A soak of random play: the whole game, headless, plays the shipped maps over and over with
// random taps, undos and helps, and checks after every settled step what must always hold.
#include "LevelFlowFixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "modules/help/HelpModel.h"
#include "modules/tutorial/TutorialManager.h"
#include "platform/core/Random.h"
#include "platform/sdk/haptics/FakeHaptics.h"
#include "shell/screens/UIChest.h"
#include "shell/screens/UIChestReward.h"
#include "shell/screens/UIGameWin.h"
#include "shell/screens/UIHelp_GetHelp.h"
#include "shell/screens/UIPopupRevive.h"
#include "tests/support/BoardInvariants.h"

namespace LevelFlowTest {
namespace {

using Pennfold::Gameplay::MapItem_Attachable_Key;
using Pennfold::Gameplay::MapItem_Booster_Base;
using Pennfold::Gameplay::MapItem_Obstacle_Animal;
using Pennfold::Gameplay::MapItemBase;

// How long the soak plays (PENNFOLD_SOAK_SECONDS) and with which seed (PENNFOLD_SOAK_SEED).
double SoakSeconds() {
    const char* text = std::getenv("PENNFOLD_SOAK_SECONDS");
    // With the variable unset the soak plays for 30 seconds. Text that is no number reads as 0, so
    // the deadline has passed at the start and the loop below goes on only until each shipped map
    // has been seen.
    return text != nullptr ? std::atof(text) : 30.0;
}
unsigned SoakSeed() {
    const char* text = std::getenv("PENNFOLD_SOAK_SEED");
    // The seed is read as a decimal number; text without leading digits gives 0, which is a usable
    // seed too.
    return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 27u;
}

// Holds the running game together with what the checks must remember between steps. One seed feeds
// both the test's own picks and the game's random numbers, so the seed printed with a failure can
// be set again to repeat the same draws.
class Soak : public LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        // A phone that has haptics, as the players' phones do.
        Platform::Haptics::SetCurrent(std::make_shared<Platform::FakeHaptics>());
        // Seeded before the game starts, so that numbers drawn during the start follow the seed as
        // well.
        Platform::Random::InitState(static_cast<int>(_seed));
        // The empty list asks for no test levels, which leaves the shipped ones in play.
        StartToHome(std::vector<TestLevel>{});
        GameObject* object = GameObject::Create("TutorialManager");
        DontDestroyOnLoad(*object);
        auto* tutorial = object->AddComponent<Pennfold::ModuleTutorial::TutorialManager>();
        // The three help lessons are marked as given before the assets get the manager. The loop
        // of the test has no branch that closes a tutorial overlay.
        tutorial->SetIsTutorialed_Help_Undo(true);
        tutorial->SetIsTutorialed_Help_Freeze(true);
        tutorial->SetIsTutorialed_Help_UFO(true);
        Assets().tutorialRuntimeData->SetTutorialManager(tutorial);
        PlayFromHome();
    }

    void TearDown() override {
        // The game is torn down first and the haptics go after it, so code that still runs while
        // it ends finds them in place.
        LevelFlowFixture::TearDown();
        Platform::Haptics::SetCurrent(nullptr);
    }

    // Both ends of the range count: Pick(3) gives 0, 1 or 2. The count must be at least 1, because
    // an empty range is not allowed here.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(_random); }

    // A player's tap on one of the board's animals, keys, food or boosters.
    void TapSomething() {
        // Collects one closure for each listed item and then runs a single one, so each item has
        // the same chance whatever its kind. With 6 animals, 2 keys, 1 food and 1 booster, an
        // animal is tapped 6 times in 10. The controller must exist.
        const auto* generator = Controller()->mapGenerator();
        std::vector<std::function<void()>> taps;
        for (const auto& animal : generator->mapItem_Animals()) {
            // The handle is copied into the closure, which then no longer depends on the list. If
            // it holds no item when the pick falls on it, the tap does nothing.
            taps.push_back([item = animal] {
                if (item.Get() != nullptr) {
                    Pennfold::Gameplay::MapItem_Animal::OnAnimalClicked.Invoke(item.Get());
                }
            });
        }
        for (const auto& key : generator->mapItem_Attachables_Keys()) {
            taps.push_back([item = key] {
                if (item.Get() != nullptr) {
                    MapItem_Attachable_Key::OnKeyClicked.Invoke(item.Get());
                }
            });
        }
        for (const auto& food : generator->mapItem_Obstacle_Animals()) {
            taps.push_back([item = food] {
                if (item.Get() != nullptr) {
                    MapItem_Obstacle_Animal::OnObstacleAnimalClicked.Invoke(item.Get());
                }
            });
        }
        for (const auto& booster : generator->mapItem_Booster_UFOs()) {
            taps.push_back([item = booster] {
                if (item.Get() != nullptr) {
                    MapItem_Booster_Base::OnBoosterClicked.Invoke(item.Get());
                }
            });
        }
        // A board without any of these items gets no tap; Pick must not be called with 0.
        if (!taps.empty()) {
            taps[static_cast<std::size_t>(Pick(static_cast<int>(taps.size())))]();
        }
    }

    // One random move of a player: mostly taps, sometimes a help (undo among them).
    void RandomStep() {
        // Rolls 0 to 14 tap (75%), 15 to 17 undo (15%), 18 freezes the time (5%) and 19 removes an
        // item (5%).
        const int roll = Pick(20);
        if (roll < 15) {
            TapSomething();
        } else if (roll < 18) {
            Help(HelpType::undo)->UseHelp();
        } else if (roll < 19) {
            Help(HelpType::freezeTime)->UseHelp();
        } else {
            // This help can leave the game in waitForUFO, which is why the main loop goes on
            // making moves in that state as well as in playing.
            Help(HelpType::removeItem)->UseHelp();
        }
        // One frame always passes, then the wait runs until no board steps are pending, because
        // the invariants are meant for a settled board. A controller that has gone away ends the
        // wait too.
        FrameLoop::Step(Frame);
        StepUntil([] { return Controller() == nullptr || !Controller()->HasPendingBoardSteps(); }, 1000);
    }

    // What must hold after every settled step; the first fault, empty when all hold.
    std::string CheckStep() {
        // Random play is still play: nothing in it may log an error.
        for (const LogCapture::Line& line : _log.Lines()) {
            // The store wrapper writes every report at error level, its successes too.
            if (line.level == LogLevel::Error && line.text.rfind("[IAP] ", 0) != 0) {
                // The search is held to position 0, so only a line that begins with the prefix is
                // let through; one that has it further on still counts as an error.
                return "an error was logged: " + line.text;
            }
        }
        // Cleared only after the look, so a line is judged once. What was logged while the loop
        // was tapping through screens is judged at the next check.
        _log.Clear();
        if (Coins() < 0) {
            return "coins fell to " + std::to_string(Coins());
        }
        for (HelpType type : {HelpType::undo, HelpType::freezeTime, HelpType::removeItem, HelpType::revive}) {
            if (auto model = Help(type); model != nullptr && model->helpCount() < 0) {
                return "help " + std::to_string(static_cast<int>(type)) + " fell to " +
                       std::to_string(model->helpCount());
            }
        }
        // The generation ties the rule to the very board that was won: once another board is up,
        // its state is free again. A value of 0 means that no win is noted.
        if (_wonBoard != 0 && Controller() != nullptr && Controller()->boardGeneration() == _wonBoard &&
            State() != GameController_State::finish) {
            return "a won map left finish for state " + std::to_string(static_cast<int>(State()));
        }
        // Without a controller or matrix data there is no board to look at, but the log, coins and
        // helps above have been checked all the same.
        if (Controller() == nullptr || Controller()->mapGenerator()->advancedMatrixItemData() == nullptr) {
            return {};
        }
        return _invariants.Check(*Controller());
    }

    // Must stay declared before _random, since members are initialised in order of declaration and
    // the generator reads the seed.
    const unsigned _seed = SoakSeed();
    std::mt19937 _random{_seed};
    BoardInvariants _invariants;
    // Generation of the board that was seen in finish, or 0 while the current board has not been
    // won.
    std::uint64_t _wonBoard = 0;
    LogCapture _log;
};

TEST_F(Soak, RandomPlayOfEveryShippedMapKeepsTheBoardAndTheCountsSound) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(SoakSeconds());
    std::set<std::string> mapsSeen;
    int mapsPlayed = 0;
    int levelsPlayed = 0;
    int steps = 0;
    int stepsOnThisMap = 0;
    int stepsBeforeForcedWin = 0;
    std::uint64_t board = 0;
    // Each level has two maps, so 10 levels would make 20. The names collected in mapsSeen, such
    // as "Level 1-2", tell the two apart.
    const std::size_t shippedMaps = 2 * Assets().levelModelRuntimeData->allLevelModels().size();
    ASSERT_GT(shippedMaps, 0u);

    // Plays until the time is up and every shipped map has been played at least once.
    int roundsPastTheTime = 0;
    while (std::chrono::steady_clock::now() < deadline || mapsSeen.size() < shippedMaps) {
        // Once the time is up, rounds are counted, those spent on screens or waiting included. A
        // game stuck on one screen thus fails the test after 100000 rounds instead of running
        // forever.
        if (std::chrono::steady_clock::now() >= deadline) {
            ASSERT_LT(roundsPastTheTime++, 100000) << "the soak made no progress through the maps";
        }
        // Screens come before the board, and each branch taps once and starts a new round, so
        // whatever the tap opened is looked for afresh.
        if (Shown(GUIName::UIGameWinHandler)) {
            // A tap on the won board changes nothing; then on to the next map.
            if (Controller() != nullptr && Pick(2) == 0) {
                TapSomething();
                Steps(2);
                const std::string fault = CheckStep();
                ASSERT_TRUE(fault.empty()) << "seed " << _seed << ", " << LevelName() << ": " << fault;
            }
            TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
            Steps(5);
            continue;
        }
        if (Shown(GUIName::UIChestHandler)) {
            // The chest takes two taps in two rounds: the open button while it is active, then the
            // continue button.
            TapOn<UIChest>(GUIName::UIChestHandler, IsActive<UIChest>(GUIName::UIChestHandler, "Panel/BtnOpen")
                                                        ? "Panel/BtnOpen"
                                                        : "Panel/BtnContinue");
            Steps(5);
            continue;
        }
        if (Shown(GUIName::UIChestRewardHandler)) {
            TapOn<UIChestReward>(GUIName::UIChestRewardHandler, "BtnNext");
            Steps(5);
            continue;
        }
        if (Shown(GUIName::UIPopupReviveHandler)) {
            // One time in three the player pays to go on, otherwise the map is replayed. If the
            // popup is still there in the next round, the pick is made again.
            TapOn<UIPopupRevive>(GUIName::UIPopupReviveHandler,
                                 Pick(3) == 0 ? "Panel/BtnBuyWithCoin" : "Panel/BtnReplay");
            Steps(5);
            continue;
        }
        if (Shown(GUIName::UIHelp_GetHelpHandler)) {
            TapOn<UIHelp_GetHelp>(GUIName::UIHelp_GetHelpHandler,
                                  Pick(2) == 0 ? "Panel/BtnBuyWithCoin" : "Panel/BtnClose");
            Steps(5);
            continue;
        }
        const GameController_State state = State();
        // While a map is loading or ending there is nothing to tap, so a single frame passes and
        // no check is made.
        if (Controller() == nullptr ||
            (state != GameController_State::playing && state != GameController_State::waitForUFO)) {
            Steps(1);
            continue;
        }
        // A changed generation means a fresh board, so all that was remembered about the last one,
        // the invariants' state and the noted win included, must be reset before the first move.
        if (Controller()->boardGeneration() != board) {
            board = Controller()->boardGeneration();
            _invariants.StartBoard();
            _wonBoard = 0;
            ++mapsPlayed;
            // A level is counted when its first map comes up; its second map adds only to
            // mapsPlayed.
            levelsPlayed += Data().curLevelSubNumber() == 1 ? 1 : 0;
            mapsSeen.insert(LevelName());
            stepsOnThisMap = 0;
            // Gives each board 5 to 34 random steps before it is won by force.
            stepsBeforeForcedWin = 5 + Pick(30);
        }
        // The count is compared before it goes up: with a limit of 5, steps 0 to 4 are random and
        // the sixth forces the win.
        if (stepsOnThisMap++ >= stepsBeforeForcedWin) {
            // Random taps seldom solve a map: after a while it is won, so the soak moves on.
            Controller()->DoForceWin();
        } else {
            RandomStep();
        }
        // Noted before the check, so from this step on the board is held to staying in finish,
        // whether it was won by play or by force.
        if (State() == GameController_State::finish) {
            _wonBoard = Controller()->boardGeneration();
        }
        ++steps;
        const std::string fault = CheckStep();
        ASSERT_TRUE(fault.empty()) << "seed " << _seed << ", step " << steps << ", " << LevelName() << ": "
                                   << fault;
    }
    std::printf("soak: seed %u, %d levels and %d maps played (%zu of %zu shipped maps), %d steps checked\n",
                _seed, levelsPlayed, mapsPlayed, mapsSeen.size(), shippedMaps, steps);
    // The counts also go into the test framework's report, where they can be read without the
    // printed line.
    RecordProperty("levels_played", levelsPlayed);
    RecordProperty("maps_played", mapsPlayed);
    RecordProperty("steps_checked", steps);
}

} // namespace
} // namespace LevelFlowTest

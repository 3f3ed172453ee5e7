// The UFO flying for the rules on a simulated board: the removal comes with the flight's callback,
// and a board built anew mid-flight is left alone.
#include <gtest/gtest.h>

#include "gameplay/generator/MapGenerator.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "gameplay/ufo/UFOController.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "tests/gameplay/rules/RulesTestSupport.h"

namespace {

using namespace RulesTest;
using Pennfold::Gameplay::BoardSimulator;
using Pennfold::Gameplay::GameController_State;
using Pennfold::Gameplay::UFOController;

const Platform::Vector3 UfoRest{2.0f, 6.0f, 9.0f};

class UFOOnBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Start().ok);
        ufo = UFOController::Create();
        ufo->GetTransform().SetPosition(UfoRest);
        // DoInit takes the current position as the resting place, so the UFO has to be moved to
        // UfoRest first.
        ufo->DoInit().Forget();
        session.controller().SetUFOController(ufo);
        // googletest runs TearDown even when an ASSERT ends SetUp early. The flag keeps TearDown
        // from reaching for the controller of a session that did not start.
        wired = true;
        ASSERT_TRUE(session.Build(board.Json()).ok);
    }
    void TearDown() override {
        if (wired) {
            session.controller().SetUFOController(nullptr);
        }
    }

    void RunFrames(double seconds) {
        // Adding 0.5 rounds to the nearest frame; a quotient of 125.999 would otherwise be cut to
        // 125 and lose a frame.
        const int frames = static_cast<int>(seconds / BoardSimulator::FrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            Platform::FrameLoop::Step(BoardSimulator::FrameSeconds);
        }
    }

    // Picks the board booster, then the pig as its target.
    void SendTheUFOToThePig() {
        // The order matters: the first tap brings the rules to waitForUFO, and only in that state
        // does the second tap name a target.
        session.Tap(3, 2);
        ASSERT_EQ(session.controller().curGameControllerState(), GameController_State::waitForUFO);
        session.Tap(1, 3);
        ASSERT_TRUE(ufo->isUFOing());
    }

    std::size_t Animals() const { return session.generator().mapItem_Animals().size(); }
    std::size_t Boosters() const { return session.generator().mapItem_Booster_UFOs().size(); }

    // Declared before the session, so it is destroyed after it and also captures what the session
    // logs on its way down.
    Platform::LogCapture quiet;
    BoardSimulator::Session session;
    const Board board = Board(5, 6).Parked().Item(3, 2, Id::Ufo).Item(1, 3, Id::Pig(Id::Down, 1));
    UFOController* ufo = nullptr;
    bool wired = false;
};

TEST_F(UFOOnBoard, TheBoardChangesAtTheCallbackAndPlayGoesOnWhenTheUFOIsHome) {
    ASSERT_EQ(Animals(), 2u);
    SendTheUFOToThePig();

    // Callback at 2 x 0.5 + 3 x 0.4 = 2.2 s: until then the pig and the booster stay.
    RunFrames(2.1);
    EXPECT_EQ(Animals(), 2u);
    EXPECT_EQ(Boosters(), 1u);
    EXPECT_EQ(session.controller().curGameControllerState(), GameController_State::waitForUFO);

    // Runs on past the callback and the flight home, so the removal, the return to playing and the
    // landing can be checked together.
    session.Settle();
    EXPECT_EQ(Animals(), 1u);
    EXPECT_EQ(Boosters(), 0u);
    EXPECT_EQ(session.controller().curGameControllerState(), GameController_State::playing);
    EXPECT_FALSE(ufo->isUFOing());
    const Platform::Vector3 at = ufo->GetTransform().Position();
    EXPECT_NEAR(at.x, UfoRest.x, 1e-4f);
    EXPECT_NEAR(at.y, UfoRest.y, 1e-4f);
    EXPECT_NEAR(at.z, UfoRest.z, 1e-4f);
}

TEST_F(UFOOnBoard, ABoardBuiltMidFlightKeepsItsItems) {
    SendTheUFOToThePig();
    // 1.5 s lies between the end of the hover at 1.0 s and the callback at 2.2 s, so the new board
    // arrives during the abduction.
    RunFrames(1.5);
    ASSERT_TRUE(session.Build(board.Json()).ok);
    EXPECT_FALSE(ufo->isUFOing());

    // This reaches 6.5 s after the start of the flight, well past 2.2 s. A callback left over from
    // the stopped flight would have removed an animal or the booster by now.
    RunFrames(5.0);
    EXPECT_EQ(Animals(), 2u);
    EXPECT_EQ(Boosters(), 1u);
    EXPECT_EQ(session.controller().curGameControllerState(), GameController_State::playing);
    // A stopped flight that kept shrinking its target would leave an animal with a scale below 1.
    for (const auto& animal : session.generator().mapItem_Animals()) {
        ASSERT_TRUE(animal);
        EXPECT_FLOAT_EQ(animal->GetTransform().LocalScale().x, 1.0f) << animal->GetGameObject().Path();
    }
}

} // namespace

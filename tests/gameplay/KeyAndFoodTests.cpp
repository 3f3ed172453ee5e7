/*
 * Checks the timed behaviour of keys and food after placement, and the taps that keys, food and
 * the UFO booster report through their click handler. Showing a hidden key starts its scale at
 * zero and grows it to one, while hiding it freezes the scale. Food rests on its eating clip at
 * speed zero until DoAnim_BeingEating starts the clip and a timer that ends the eating state.
 * Items are placed again on purpose, because a reuse must not add a second tap binding or keep an
 * old timer.
 */
#include "gameplay/items/MapItemClickHandler.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Booster_UFO.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/templates/MapItemTemplateSettings.h"
#include "platform/core/Log.h"
#include "platform/motion/Animator.h"
#include "platform/world/Outline.h"
#include "tests/gameplay/GameplayTestSupport.h"

using namespace Pennfold::Gameplay;
using namespace GameplayTest;
namespace Ids = MapItemTemplateSettings::Ids;

namespace {

class KeyTest : public BoardItemTest {
protected:
    void SetUp() override {
        BoardItemTest::SetUp();
        key = Make<MapItem_Attachable_Key>(Ids::KeyFirst + 2);
        Place(*key, {1, 1, 2});
    }
    float Scale() const { return key->GetTransform().LocalScale().x; }

    MapItem_Attachable_Key* key = nullptr;
};

TEST_F(KeyTest, HidesAndPopsInWhenShownAgain) {
    EXPECT_EQ(key->keyType(), MapItem_Attachable_Key::KeyType::yellow);
    key->DoActive(false);
    EXPECT_FALSE(key->GetGameObject().ActiveSelf());

    key->DoActive(true);
    EXPECT_TRUE(key->GetGameObject().ActiveSelf());
    // Read before any frame has run, so the pop-in must set the zero scale itself rather than wait
    // for its first step.
    EXPECT_EQ(Scale(), 0.0f);
    Advance(MapItemTemplateSettings::KeyPopInDuration + 0.1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(KeyTest, ShowingAShownKeyDoesNotRestartItsPopIn) {
    key->DoActive(false);
    key->DoActive(true);
    Advance(MapItemTemplateSettings::KeyPopInDuration / 2);
    const float midway = Scale();
    // A restart would put the scale back to zero, so the comparison below proves something only if
    // midway is above zero.
    EXPECT_GT(midway, 0.0f);
    key->DoActive(true);
    EXPECT_EQ(Scale(), midway);
    Advance(MapItemTemplateSettings::KeyPopInDuration);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(KeyTest, HidingStopsThePopInWhereItStands) {
    key->DoActive(false);
    key->DoActive(true);
    Advance(MapItemTemplateSettings::KeyPopInDuration / 2);
    key->DoActive(false);
    const float stopped = Scale();
    Advance(MapItemTemplateSettings::KeyPopInDuration);
    EXPECT_EQ(Scale(), stopped);
}

TEST_F(KeyTest, TapReportsTheKeyOnceAfterReuse) {
    EventRecorder<MapItem_Attachable_Key> clicked(MapItem_Attachable_Key::OnKeyClicked);
    Place(*key, {2, 2, 2});
    // With the placement in SetUp this makes three, so a handler bound once per placement would
    // report the tap three times.
    Place(*key, {3, 2, 2});
    Platform::LogCapture log;
    key->GetGameObject().GetComponent<MapItemClickHandler>()->OnMouseUpAsButton();
    ASSERT_EQ(clicked.Count(), 1);
    EXPECT_EQ(clicked.raised[0], key);
    EXPECT_TRUE(log.Contains(key->GetGameObject().Name()));
}

class FoodTest : public BoardItemTest {
protected:
    void SetUp() override {
        BoardItemTest::SetUp();
        food = Make<MapItem_Obstacle_Animal>(Ids::FoodBag);
        food->SetAnimEatingLength(2.0f);
        Place(*food, {0, 0, 0});
        animator = food->GetGameObject().GetComponent<Platform::Animator>();
        ASSERT_NE(animator, nullptr);
    }

    MapItem_Obstacle_Animal* food = nullptr;
    Platform::Animator* animator = nullptr;
};

TEST_F(FoodTest, RestsOnTheFirstFrameOfItsEatingClip) {
    EXPECT_EQ(food->animalType(), MapItem_Animal::AnimalType::Pig);
    EXPECT_EQ(animator->CurrentStateName(), MapItem_Obstacle_Animal::ANIM_BEING_EATING);
    EXPECT_EQ(animator->Speed(), 0.0f);
    Advance(1.0);
    EXPECT_EQ(animator->StateTime(), 0.0);
    EXPECT_FALSE(food->isAnimEating());
}

TEST_F(FoodTest, EatingLastsItsDurationAndARestartExtendsIt) {
    food->DoAnim_BeingEating(1.0f);
    // The 2 s clip set in SetUp has to fit into 1 s of eating, so it plays at 2.0 / 1.0 = 2 times
    // its speed.
    EXPECT_EQ(animator->Speed(), 2.0f);
    EXPECT_TRUE(food->isAnimEating());
    Advance(0.5);
    food->DoAnim_BeingEating(1.0f);
    // 1.3 s after the first start its own end at 1.0 s is past, but the restart at 0.5 s moved the
    // end to 1.5 s; the next 0.3 s reach 1.6 s.
    Advance(0.8);
    EXPECT_TRUE(food->isAnimEating());
    Advance(0.3);
    EXPECT_FALSE(food->isAnimEating());
}

TEST_F(FoodTest, ReturnToPoolOrReinitClearsEatingForGood) {
    food->DoAnim_BeingEating(1.0f);
    food->OnPoolCollectedThis();
    EXPECT_FALSE(food->isAnimEating());

    food->DoAnim_BeingEating(1.0f);
    Place(*food, {1, 0, 0});
    EXPECT_FALSE(food->isAnimEating());
    EXPECT_EQ(animator->Speed(), 0.0f);
    // The cancelled timer of the earlier eating never fires later.
    food->DoAnim_BeingEating(3.0f);
    // 1.5 s lies past the 1 s of the cancelled eating and short of the 3 s of the new one, so a
    // leftover timer would clear the state here.
    Advance(1.5);
    EXPECT_TRUE(food->isAnimEating());
}

TEST_F(FoodTest, HighlightSwitchesItsOutlinesAndTapsReportTheFood) {
    auto* outline = food->GetGameObject().GetComponent<Platform::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->Enabled());
    food->DoHighLight(true);
    EXPECT_TRUE(outline->Enabled());
    food->DoHighLight(false);
    EXPECT_FALSE(outline->Enabled());

    EventRecorder<MapItem_Obstacle_Animal> clicked(MapItem_Obstacle_Animal::OnObstacleAnimalClicked);
    Place(*food, {0, 1, 0});
    food->GetGameObject().GetComponent<MapItemClickHandler>()->OnMouseUpAsButton();
    ASSERT_EQ(clicked.Count(), 1);
    EXPECT_EQ(clicked.raised[0], food);
}

TEST_F(FoodTest, BoosterTapIsLoggedAndReportedOnce) {
    auto* ufo = Make<MapItem_Booster_UFO>(Ids::BoosterUfo);
    EXPECT_EQ(ufo->boosterType(), MapItem_Booster_Base::BoosterType::Remove_Obstacle_Or_Animal);
    EventRecorder<MapItem_Booster_Base> clicked(MapItem_Booster_Base::OnBoosterClicked);
    Place(*ufo, {4, 4, 0});
    // Placed twice at the same cell to stand for reuse; the single count below shows the binding
    // did not double.
    Place(*ufo, {4, 4, 0});
    Platform::LogCapture log;
    ufo->GetGameObject().GetComponent<MapItemClickHandler>()->OnMouseUpAsButton();
    ASSERT_EQ(clicked.Count(), 1);
    EXPECT_EQ(clicked.raised[0], ufo);
    EXPECT_TRUE(log.Contains("[MapItem_Booster_Base] OnClicked | " + ufo->GetGameObject().Name()));
}

} // namespace

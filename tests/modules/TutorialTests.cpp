/*
 * Checks the tutorial flags along three ways of reading them: the manager's getters, the saved
 * section of the user data, and the runtime data that the gameplay asks. A table of member
 * function pointers lets one loop cover all the flags. The skip switch changes what the getters
 * answer but not what is saved, and the runtime data reports a flag as done only once it has a
 * manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ModulesTestSupport.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/tutorial/SkipTutorialSwitch.h"
#include "modules/tutorial/TutorialManager.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/core/GameObject.h"

namespace ModulesTesting {
namespace {

using Pennfold::ModuleTutorial::TutorialManager;
using Pennfold::ModuleTutorial::TutorialRuntimeData;
using Pennfold::ModuleTutorial::TutorialUserData;

// Every flag with its getter and setter, in the save section's order.
struct Flag {
    // This is the manager's answer, which the skip switch can turn to true.
    bool (TutorialManager::*get)() const;
    void (TutorialManager::*set)(bool);
    // This reads the stored value without going through the manager, so it shows what was really
    // saved.
    bool (TutorialUserData::*saved)() const;
};
// The three pointers of a row must belong to the same flag; a mix-up shows when the flags are set
// one after another. A new flag needs a row here to be covered by the loops.
constexpr Flag Flags[] = {
    {&TutorialManager::isTutorialed_UIGameWin, &TutorialManager::SetIsTutorialed_UIGameWin,
     &TutorialUserData::isTutorialed_UIGameWin},
    {&TutorialManager::isTutorialed_Help_UFO, &TutorialManager::SetIsTutorialed_Help_UFO,
     &TutorialUserData::isTutorialed_Help_UFO},
    {&TutorialManager::isTutorialed_Help_Freeze, &TutorialManager::SetIsTutorialed_Help_Freeze,
     &TutorialUserData::isTutorialed_Help_Freeze},
    {&TutorialManager::isTutorialed_Help_Undo, &TutorialManager::SetIsTutorialed_Help_Undo,
     &TutorialUserData::isTutorialed_Help_Undo},
    {&TutorialManager::isTutorialed_Animal_Reversed, &TutorialManager::SetIsTutorialed_Animal_Reversed,
     &TutorialUserData::isTutorialed_Animal_Reversed},
    {&TutorialManager::isTutorialed_Animal_Pig_Food, &TutorialManager::SetIsTutorialed_Animal_Pig_Food,
     &TutorialUserData::isTutorialed_Animal_Pig_Food},
    {&TutorialManager::isTutorialed_Animal_Cow_Food, &TutorialManager::SetIsTutorialed_Animal_Cow_Food,
     &TutorialUserData::isTutorialed_Animal_Cow_Food},
    {&TutorialManager::isTutorialed_Animal_Horse_Food, &TutorialManager::SetIsTutorialed_Animal_Horse_Food,
     &TutorialUserData::isTutorialed_Animal_Horse_Food},
    {&TutorialManager::isTutorialed_New_Obstacles_Pig_Food,
     &TutorialManager::SetIsTutorialed_New_Obstacles_Pig_Food,
     &TutorialUserData::isTutorialed_New_Obstacles_Pig_Food},
    {&TutorialManager::isTutorialed_New_Obstacles_Cow_Food,
     &TutorialManager::SetIsTutorialed_New_Obstacles_Cow_Food,
     &TutorialUserData::isTutorialed_New_Obstacles_Cow_Food},
    {&TutorialManager::isTutorialed_New_Obstacles_Horse_Food,
     &TutorialManager::SetIsTutorialed_New_Obstacles_Horse_Food,
     &TutorialUserData::isTutorialed_New_Obstacles_Horse_Food},
    {&TutorialManager::isTutorialed_Lock, &TutorialManager::SetIsTutorialed_Lock,
     &TutorialUserData::isTutorialed_Lock},
};

class Tutorials : public ModulesFixture {
protected:
    void SetUp() override {
        ModulesFixture::SetUp();
        manager = Platform::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
        // This only hands the manager the object. The manager registers itself there when a test
        // calls Start.
        manager->SetTutorialRuntimeData(runtimeData);
        manager->SetGameControllerRuntimeData(
            std::make_shared<Pennfold::Gameplay::GameControllerRuntimeData>());
    }
    void TearDown() override {
        // The reader is static and outlives the fixture, so leaving it in place would make flags
        // read as done in the next test.
        Pennfold::ModuleTutorial::SkipTutorialSwitch::SetReader(nullptr);
        ModulesFixture::TearDown();
    }
    // The debug tool's switch, as the opened tool reads it.
    static void SetSkipTutorial(bool value) {
        // The value is captured by copy because the reader is called long after this function has
        // returned.
        Pennfold::ModuleTutorial::SkipTutorialSwitch::SetReader([value] { return value; });
    }

    std::shared_ptr<TutorialRuntimeData> runtimeData = std::make_shared<TutorialRuntimeData>();
    TutorialManager* manager = nullptr;
};

TEST_F(Tutorials, EachFlagIsSavedAtOnceInItsOwnField) {
    TutorialManager& tutorials = *manager;
    int set = 0;
    for (const Flag& flag : Flags) {
        SCOPED_TRACE(set);
        const int saves = userData->saves;
        (tutorials.*flag.set)(true);
        // Raised before the checks, so it is the number of flags set so far, the current one
        // included.
        ++set;
        EXPECT_EQ(userData->saves, saves + 1);
        int checked = 0;
        for (const Flag& other : Flags) {
            // Flags are set in table order, so the first ones must read true and the rest false.
            // With two set, positions 0 and 1 give true and 2 to 11 give false. A setter that
            // wrote to another flag's field would break this pattern.
            const bool isSet = checked++ < set;
            EXPECT_EQ((userData->tutorialUserData().*other.saved)(), isSet) << checked;
            EXPECT_EQ((tutorials.*other.get)(), isSet) << checked;
        }
    }
    // The file holds the section with its twelve keys in declaration order.
    EXPECT_NE(SavedText().find(
                  R"("_tutorialUserData":{"_isTutorialed_UIGameWin":true,"_isTutorialed_Help_UFO":true,)"),
              std::string::npos);
}

TEST_F(Tutorials, TheSkipSwitchReadsEveryFlagDoneAndLeavesTheSavedOnesAlone) {
    // One flag is truly done before the switch goes on, so that the last loop can tell saved flags
    // from skipped ones.
    manager->SetIsTutorialed_Lock(true);
    const int saves = userData->saves;
    SetSkipTutorial(true);
    for (const Flag& flag : Flags) {
        EXPECT_TRUE((manager->*flag.get)());
    }
    // The gameplay reads the help flags through the runtime data, and sees them done too.
    runtimeData->SetTutorialManager(manager);
    EXPECT_TRUE(runtimeData->isTutorialed_Help_Undo());
    EXPECT_TRUE(runtimeData->isTutorialed_Help_UFO());
    EXPECT_EQ(userData->saves, saves);
    // The getter has just answered true for this flag, yet the saved value is still false.
    EXPECT_FALSE(userData->tutorialUserData().isTutorialed_Help_Undo());

    SetSkipTutorial(false);
    for (const Flag& flag : Flags) {
        // With the switch off again the saved values return: true for Lock alone, whose row is
        // recognised by its getter pointer.
        EXPECT_EQ((manager->*flag.get)(), flag.get == &TutorialManager::isTutorialed_Lock);
    }
}

TEST_F(Tutorials, RegistersItselfAndReadsNothingBeforeIt) {
    // The flag is set before registration, so the false read below comes from the absent manager
    // and not from the flag.
    manager->SetIsTutorialed_Help_Undo(true);
    EXPECT_EQ(runtimeData->tutorialManager(), nullptr);
    EXPECT_FALSE(runtimeData->isTutorialed_Help_Undo());
    TutorialManager* announced = nullptr;
    // Subscribed before Start, since the manager announces itself while it loads.
    runtimeData->OnTutorialManagerChanged.Add([&announced](TutorialManager* value) { announced = value; });
    Start(*manager);
    EXPECT_EQ(runtimeData->tutorialManager(), manager);
    EXPECT_EQ(announced, manager);
    EXPECT_FLOAT_EQ(manager->GetProgress(), 1.0f);
    EXPECT_TRUE(runtimeData->isTutorialed_Help_Undo());
}

} // namespace
} // namespace ModulesTesting

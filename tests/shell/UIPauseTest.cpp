/*
 * Taps the buttons of the pause popup and checks what it picks, grants and asks of other parts of
 * the game. Tests prepare advertising, helps or a controller first, show the popup, and press. A
 * show draws one help for each reward icon, a successful video adds one to each pick and lists
 * them on the reward screen, and a hide forgets the picks. Expected results are mostly built from
 * the picks read back from the popup, so they hold for whatever the draw gives. Double presses
 * check that one show leads to one action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InLevelPopupFixture.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/app/GameManager.h"
#include "shell/screens/UIPause.h"
#include "shell/screens/UIReward_General.h"

namespace ShellTest {
namespace {

using Pennfold::Gameplay::GameController_State;
using Velloc::GUI::GUIParameter;
using Velloc::GUI::GUIStatus;

// Offers the same picks through separate views: the sprites and labels on the icon objects, and
// the popup's own list. Tests compare one view with another to see that the screen matches the
// list.
class PausePopup : public InLevelPopupFixture {
protected:
    static constexpr int Index = GUIName::UIPauseHandler;
    static constexpr int RewardIndex = GUIName::UIReward_GeneralHandler;
    // With four helps started, three are picked and exactly one is left out on each show.
    static constexpr int Icons = 3;

    // The four helps of the game, each with its own icon ("icon_<type>") and no helps left.
    void StartFourHelps() {
        // Starting from zero makes a grant visible in the count alone: after one video a picked
        // help has 1 and the one left out still has 0.
        StartHelps({{HelpType::undo, 0}, {HelpType::freezeTime, 0}, {HelpType::removeItem, 0}, {HelpType::revive, 0}});
    }
    // Shown with a short hide, so a second press lands while the popup is still going away.
    void ShowWithHideTransition() {
        UseHideTransition(Index);
        // A failed ASSERT leaves only this helper, which is why it returns void; the test that
        // called it carries on.
        ASSERT_TRUE(manager->ShowGUI(Index));
        Steps(1);
    }
    UIPause* Screen() { return manager->GetGUI<UIPause>(Index); }
    GameObject& At(const std::string& path) { return Part<UIPause>(Index, "Panel/" + path); }
    void Press(const std::string& path) { TapOn<UIPause>(Index, "Panel/" + path); }
    std::vector<std::string> IconSprites() {
        std::vector<std::string> sprites;
        // The icon objects are numbered from 1, so entry 0 of the result belongs to RewardIcon1.
        for (int i = 1; i <= Icons; ++i) {
            sprites.push_back(At("RewardIcon" + std::to_string(i)).GetComponent<Image>()->Sprite());
        }
        return sprites;
    }
    std::vector<std::string> IconNames() {
        std::vector<std::string> names;
        for (int i = 1; i <= Icons; ++i) {
            names.push_back(At("RewardIcon" + std::to_string(i) + "/Name").GetComponent<Text>()->GetText());
        }
        return names;
    }
    std::vector<std::string> PickedNames() {
        std::vector<std::string> names;
        // The list is optional and is dereferenced unchecked here, so call this only while the
        // popup is up with picks, not after a hide or with too few helps.
        for (const auto& help : *Screen()->listHelpRewards()) {
            names.push_back(help->helpName());
        }
        return names;
    }
    std::vector<std::string> PickedIcons() {
        std::vector<std::string> icons;
        // Needs a held list, like PickedNames. Pick order and repeated icons are kept, which the
        // shared icon test depends on.
        for (const auto& help : *Screen()->listHelpRewards()) {
            icons.push_back(help->icon());
        }
        return icons;
    }
    std::vector<int> Counts() {
        std::vector<int> counts;
        for (HelpType type : {HelpType::undo, HelpType::freezeTime, HelpType::removeItem, HelpType::revive}) {
            counts.push_back(HelpCount(type));
        }
        return counts;
    }
    // The reward screen's rows, or none while it is not shown.
    UIReward_General::Data::IconAmountDict RewardRows() {
        // Checked before the record is read, so that rows left from an earlier show could not pass
        // for current ones. A shown screen without a record gives an empty list too.
        if (!manager->IsShowed(RewardIndex)) {
            return {};
        }
        auto data = manager->GetGUI<UIReward_General>(RewardIndex)->data();
        return data ? data->iconAmountDict() : UIReward_General::Data::IconAmountDict{};
    }
};

TEST_F(PausePopup, ShowPicksDistinctHelpsOneForEachIconAndHideForgetsThem) {
    StartFourHelps();
    // Fixed seeds make each draw repeatable, and several of them make it unlikely that distinct
    // picks are just luck.
    for (std::uint32_t seed : {1u, 2u, 3u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        // Seeding has to come before the show, because the picks already exist when ShowGUI
        // returns.
        Random::InitState(seed);
        ASSERT_TRUE(manager->ShowGUI(Index));
        ASSERT_TRUE(Screen()->listHelpRewards().has_value());
        std::vector<std::string> picked = PickedIcons();
        ASSERT_EQ(picked.size(), static_cast<std::size_t>(Icons));
        EXPECT_EQ(IconSprites(), picked);
        EXPECT_EQ(IconNames(), PickedNames()); // each icon is labelled with its help
        // Sorting a copy brings equal icons side by side, so finding no equal neighbours proves
        // them all different. Since each help has its own icon here, the helps differ as well. The
        // original keeps its pick order.
        std::vector<std::string> sorted = picked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << ::testing::PrintToString(picked);
        manager->HideGUI(Index);
        EXPECT_FALSE(Screen()->listHelpRewards().has_value());
    }
}

TEST_F(PausePopup, WithFewerHelpsThanIconsNothingIsPickedAndAVideoGrantsNothing) {
    ScriptedAds* ads = InstallAds();
    // Two helps cannot fill three icons, and the popup then picks none at all instead of filling
    // two.
    StartHelps({{HelpType::undo, 0}, {HelpType::freezeTime, 0}});
    ASSERT_TRUE(manager->ShowGUI(Index));
    EXPECT_FALSE(Screen()->listHelpRewards().has_value());
    EXPECT_EQ(IconSprites(), std::vector<std::string>(Icons, ""));
    Steps(1);
    Press("BtnAds");
    // The video is still asked for, but without picks its success adds nothing, opens no reward
    // screen and leaves the popup up.
    EXPECT_EQ(ads->placements, std::vector<std::string>{UIPause::AdsPlacement});
    EXPECT_EQ(HelpCount(HelpType::undo), 0);
    EXPECT_EQ(HelpCount(HelpType::freezeTime), 0);
    EXPECT_FALSE(manager->IsShowed(RewardIndex));
    EXPECT_TRUE(manager->IsShowed(Index));
}

TEST_F(PausePopup, BeforeTheHelpServiceStartsNothingIsPicked) {
    // StartHelps was not called, yet the popup must open; only the picking is skipped.
    ASSERT_TRUE(manager->ShowGUI(Index));
    EXPECT_FALSE(Screen()->listHelpRewards().has_value());
}

TEST_F(PausePopup, ASuccessfulVideoGrantsOneOfEachPickAndListsThemOnTheRewardScreen) {
    ScriptedAds* ads = InstallAds();
    StartFourHelps();
    Random::InitState(5);
    ASSERT_TRUE(manager->ShowGUI(Index));
    // Read before the video, so that later checks can show the picks did not change.
    std::vector<std::string> picked = PickedIcons();
    Steps(1);
    Press("BtnAds");
    EXPECT_EQ(ads->placements, std::vector<std::string>{"UIPause"});

    UIReward_General::Data::IconAmountDict expected;
    for (const std::string& icon : picked) {
        // One row for each pick with amount 1, in pick order; the comparison below is sensitive to
        // that order.
        expected.emplace_back(icon, 1);
    }
    EXPECT_EQ(RewardRows(), expected);
    // Exactly the picked helps went up by one; the one left out did not.
    std::vector<int> counts = Counts();
    // The counts might read 1, 1, 0, 1. Three ones and one zero account for all four helps, so a
    // help granted twice would fail here.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), Icons) << ::testing::PrintToString(counts);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 1) << ::testing::PrintToString(counts);
    for (const auto& help : *Screen()->listHelpRewards()) {
        EXPECT_EQ(help->helpCount(), 1) << help->icon();
    }
    // The popup stays below the reward screen with its picks; another video grants them again.
    EXPECT_TRUE(manager->IsShowed(Index));
    EXPECT_EQ(PickedIcons(), picked);
    // The reward screen lies above the popup, so it is put away before the button underneath is
    // tapped again.
    manager->HideGUI(RewardIndex);
    Press("BtnAds");
    for (const auto& help : *Screen()->listHelpRewards()) {
        EXPECT_EQ(help->helpCount(), 2) << help->icon();
    }
    // Rows show what this video gave, still 1 each, while the help counts have reached 2.
    EXPECT_EQ(RewardRows(), expected);
}

TEST_F(PausePopup, HelpsSharingAnIconAreBothGrantedAndListedOnceWithTheirSum) {
    ScriptedAds* ads = InstallAds();
    using Pennfold::ModuleHelp::HelpConfig;
    std::vector<HelpConfig> configs;
    // Three helps for three icons means all are picked whatever the draw, so no seed is needed;
    // only their order can vary.
    configs.emplace_back(HelpType::undo, "Undo", "icon_shared", 0, true);
    configs.emplace_back(HelpType::freezeTime, "Freeze", "icon_shared", 0, true);
    configs.emplace_back(HelpType::removeItem, "UFO", "icon_ufo", 0, true);
    StartHelps(std::move(configs));
    ASSERT_TRUE(manager->ShowGUI(Index));
    std::vector<std::string> picked = PickedIcons();
    Steps(1);
    Press("BtnAds");
    ASSERT_EQ(ads->placements.size(), 1u);
    for (HelpType type : {HelpType::undo, HelpType::freezeTime, HelpType::removeItem}) {
        EXPECT_EQ(HelpCount(type), 1);
    }
    // Listed in the order of their first pick.
    UIReward_General::Data::IconAmountDict expected;
    for (const std::string& icon : picked) {
        // For picks in the order shared, ufo, shared, the third is skipped because its row exists,
        // giving shared 2 and then ufo 1.
        if (std::none_of(expected.begin(), expected.end(), [&icon](const auto& row) { return row.first == icon; })) {
            expected.emplace_back(icon, icon == "icon_shared" ? 2 : 1);
        }
    }
    EXPECT_EQ(RewardRows(), expected);
}

TEST_F(PausePopup, AFailedVideoOrNoAdvertisingChangesNothing) {
    StartFourHelps();
    // The pass with advertising comes first and removes its object at the end, so the second pass
    // truly runs without one.
    for (bool withAds : {true, false}) {
        SCOPED_TRACE(withAds);
        ScriptedAds* ads = withAds ? InstallAds() : nullptr;
        if (ads != nullptr) {
            ads->succeed = false;
        }
        ASSERT_TRUE(manager->ShowGUI(Index));
        std::vector<std::string> picked = PickedIcons();
        Steps(1);
        Press("BtnAds");
        EXPECT_EQ(Counts(), std::vector<int>(4, 0));
        EXPECT_FALSE(manager->IsShowed(RewardIndex));
        EXPECT_TRUE(manager->IsShowed(Index));
        // The picks survive a failed video, so the player can try again for the same helps.
        EXPECT_EQ(PickedIcons(), picked);
        manager->HideGUI(Index);
        if (ads != nullptr) {
            Object::DestroyImmediate(&ads->GetGameObject());
        }
    }
}

TEST_F(PausePopup, AVideoStillRunningIsNotAskedForAgainAndGrantsOnce) {
    ScriptedAds* ads = InstallAds();
    // The request stays open until Answer is called, which lets the second press land while the
    // video is running.
    ads->holdAnswers = true;
    StartFourHelps();
    ASSERT_TRUE(manager->ShowGUI(Index));
    Steps(1);
    PressTwice(At("BtnAds"));
    EXPECT_EQ(ads->placements.size(), 1u);
    ads->Answer(true);
    std::vector<int> counts = Counts();
    // A second grant from the same video would leave counts of 2, and fewer than three ones.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), Icons) << ::testing::PrintToString(counts);
    // Once answered, the button asks again.
    manager->HideGUI(RewardIndex);
    Press("BtnAds");
    EXPECT_EQ(ads->placements.size(), 2u);
}

TEST_F(PausePopup, AVideoEndingAfterThePopupHidGrantsNothing) {
    ScriptedAds* ads = InstallAds();
    ads->holdAnswers = true;
    StartFourHelps();
    ASSERT_TRUE(manager->ShowGUI(Index));
    Steps(1);
    Press("BtnAds");
    // Hiding comes before the answer, so the late success finds a popup that has already forgotten
    // its picks.
    manager->HideGUI(Index);
    ads->Answer(true);
    EXPECT_EQ(Counts(), std::vector<int>(4, 0));
    EXPECT_FALSE(manager->IsShowed(RewardIndex));
}

TEST_F(PausePopup, ContinueHidesAndPlaysOnPressedTwiceOnce) {
    std::vector<GameController_State> states;
    // Done before the listener is added, so this first pause is not recorded.
    controller->DoPause();
    // Paused again at once, so a second resume would show as a second change to playing.
    state->OnGameControllerStateChanged.Add([this, &states](GameController_State value) {
        // Recorded before pausing again, because DoPause calls this listener from within itself.
        // One resume therefore gives playing, pause; a second one would append the same pair
        // again.
        states.push_back(value);
        if (value == GameController_State::playing) {
            controller->DoPause();
        }
    });
    ShowWithHideTransition();
    PressTwice(At("BtnContinue"));
    EXPECT_EQ(states, (std::vector<GameController_State>{GameController_State::playing, GameController_State::pause}));
    Steps(10);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
}

TEST_F(PausePopup, ReplayHidesAndAsksTheControllerToReplayPressedTwiceOnce) {
    ShowWithHideTransition();
    // Capture starts after the show, so only lines caused by the presses are counted.
    LogCapture log;
    PressTwice(At("BtnReplay"));
    // The controller has no level here, so its replay reports just that.
    EXPECT_EQ(log.Count("[GameplayController] DoReplay | _curLevelModel == null"), 1) << Dump(log);
    Steps(10);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
}

TEST_F(PausePopup, WithoutAControllerReplayAndContinueOnlyHide) {
    Object::DestroyImmediate(&controller->GetGameObject());
    for (const char* button : {"BtnReplay", "BtnContinue"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(manager->ShowGUI(Index));
        Steps(1);
        LogCapture log;
        Press(button);
        EXPECT_EQ(Problems(log), 0) << Dump(log);
        // No hide transition is set in this test, so the popup is hidden without further steps.
        EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    }
}

TEST_F(PausePopup, HomeHidesAndGoesHomePressedTwiceOnce) {
    GameManager* game = nullptr;
    {
        // Disabled before it starts: the start-up sequence stays out of this test.
        ActivationBatch batch;
        GameObject* object = GameObject::Create("GameManager");
        game = object->AddComponent<GameManager>();
        // Has to happen inside the block, before the batch ends and the component gets its chance
        // to start.
        game->SetEnabled(false);
    }
    // A disabled manager is still registered as the instance, which the Home button needs.
    ASSERT_EQ(GameManager::instance(), game);
    ShowWithHideTransition();
    LogCapture log;
    PressTwice(At("BtnHome"));
    EXPECT_EQ(log.Count("[GameManager]DoGoHome"), 1) << Dump(log);
    // No ignored line may appear either: the second press has to stop at the popup and not reach
    // the manager.
    EXPECT_EQ(log.Count("[GameManager]DoGoHome|ignored"), 0) << Dump(log);
    // The limit of 100 frames turns a scene change that never ends into a failed check below
    // instead of an endless loop.
    for (int frame = 0; frame < 100 && game->IsChangingScene(); ++frame) {
        Steps(1);
    }
    EXPECT_FALSE(game->IsChangingScene());
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    EXPECT_TRUE(manager->IsShowed(GUIName::UIHomeHandler));
}

} // namespace
} // namespace ShellTest

/*
 * Checks when the stored debug switches take effect: they count only while the tool's panel is
 * open, whether it was opened by a call, by the stored always-show flag or by a typed tap code.
 * The fixture points storage at a temporary folder and empties the world and the frame time around
 * each test. MakeHostWithPanel then makes a host with a closed FakePanel, whose first build loads
 * the stored record. Preferences that matter at creation are written before that call, because the
 * host reads the flag as it wakes. Other systems see the switches through readers the host
 * installs, and later tests check those as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "debug/ComboToShowGMTool.h"
#include "debug/GMDataCacher.h"
#include "debug/GMTool2.h"
#include "debug/IGMToolPanel.h"
#include "debug/XolGMData.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "foundation/services/RemoteConfigSwitch.h"
#include "foundation/time/LocalTimeSwitch.h"
#include "modules/tutorial/TutorialManager.h"
#include "platform/ui/Button.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Preferences.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace {

using Platform::GameObject;
using Platform::Preferences;
using Tovrik::ModuleGMTool2::GMDataCacher;
using Tovrik::ModuleGMTool2::GMTool2;
using Tovrik::ModuleGMTool2::IGMToolPanel;
using Tovrik::ModuleGMTool2::XolGMData;

// Turns on every field that AnySwitchOn looks at, so a single switch leaking through a closed
// panel fails the check.
constexpr const char* AllOn =
    R"({"isAllwayShowGMTool":true,"isSkipTutorial":true,"isUseLocalTime":true,"isRemoteConfig":true})";

// A switch added to XolGMData has to be added here and to AllOn too, or the "all off" tests will
// not notice it.
bool AnySwitchOn(const XolGMData& data) {
    return data.isAllwayShowGMTool || data.isSkipTutorial || data.isUseLocalTime || data.isRemoteConfig;
}

// Stands in for the generated panel: its build loads the stored record, as the real one does.
class FakePanel : public Platform::Component, public IGMToolPanel {
public:
    GameObject& PanelObject() override { return GetGameObject(); }
    // Counts every call but loads only on the first, so opening the panel again does not overwrite
    // changes made to the record since.
    void DoUIInit() override {
        ++builds;
        if (builds == 1) {
            GMDataCacher::ApplyLocalData(record);
        }
    }
    std::shared_ptr<XolGMData> PanelData() const override { return record; }

    // ApplyLocalData takes the pointer itself and can fill in a null one, so read the record
    // through this member after a build instead of keeping an earlier copy of the pointer.
    std::shared_ptr<XolGMData> record = std::make_shared<XolGMData>();
    int builds = 0;
};

class GMTool2Test : public ::testing::Test {
protected:
    // The folder is redirected first and the shared preferences dropped after it, so that their
    // next use opens the temporary folder and not real user data.
    void SetUp() override {
        Platform::DataFolder::SetOverride(_folder.Path() / "data");
        Preferences::ResetShared();
        Reset();
    }
    // Runs the other way round: the world is emptied while the temporary store is still in place,
    // and the folder override is lifted last.
    void TearDown() override {
        Reset();
        Preferences::ResetShared();
        Platform::DataFolder::SetOverride({});
    }
    static void Reset() {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }

    // A host with a (closed) panel under it, made the way a scene builder makes it.
    static GMTool2* MakeHostWithPanel(FakePanel** panelOut) {
        // Holds back waking until the end of this function, when the host already has its panel.
        // Without the batch the host would wake inside AddComponent, and a stored always-show flag
        // would find no panel to open.
        Platform::ActivationBatch batch;
        GameObject* root = GameObject::Create("GMTool2");
        auto* host = root->AddComponent<GMTool2>();
        GameObject* panelObject = GameObject::Create("EditorGMTool", root);
        // Switched off before the component is added, so the panel starts closed.
        panelObject->SetActive(false);
        auto* panel = panelObject->AddComponent<FakePanel>();
        host->SetEditorGMTool(panel);
        *panelOut = panel;
        return host;
    }

    Pennfold::IoTesting::TemporaryFolder _folder;
};

TEST_F(GMTool2Test, FreshInstallReadsEverySwitchOffEvenWithStoredTrueValues) {
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, AllOn);

    GMTool2* host = GMTool2::instance();

    ASSERT_NE(host, nullptr);
    // The name of a host that instance() made for itself; the scene host of MakeHostWithPanel is
    // called "GMTool2" instead.
    EXPECT_EQ(host->GetGameObject().Name(), "[@GMTool2]");
    EXPECT_EQ(GMTool2::instance(), host);
    ASSERT_NE(host->gmData(), nullptr);
    // The store holds four true values, but with no panel open they are not handed out.
    EXPECT_FALSE(AnySwitchOn(*host->gmData()));
    EXPECT_FALSE(host->isPanelOpen());
}

TEST_F(GMTool2Test, InstanceFindsTheSceneHostBeforeMakingOne) {
    FakePanel* panel = nullptr;
    GMTool2* sceneHost = MakeHostWithPanel(&panel);

    EXPECT_EQ(GMTool2::instance(), sceneHost);
    // The panel sits under the host, so one root means that instance() added no second host.
    EXPECT_EQ(Platform::World::Instance().Roots().size(), 1u);
}

TEST_F(GMTool2Test, ClosedPanelWithStoredSwitchesStillReadsOff) {
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, AllOn);
    FakePanel* panel = nullptr;
    GMTool2* host = MakeHostWithPanel(&panel);

    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    // A closed panel is not even built, so the stored record has not been loaded at this point.
    EXPECT_EQ(panel->builds, 0);
    EXPECT_FALSE(AnySwitchOn(*GMTool2::instance()->gmData()));
    EXPECT_FALSE(host->isPanelOpen());
}

TEST_F(GMTool2Test, OpeningInTheRunAppliesTheStoredSwitchesFromThatMoment) {
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA,
                                    R"({"isSkipTutorial":true,"isRemoteConfig":false})");
    FakePanel* panel = nullptr;
    GMTool2* host = MakeHostWithPanel(&panel);
    // Confirms the switch is off before opening, so the true value below can only come from
    // ActiveGMTool2.
    ASSERT_FALSE(GMTool2::instance()->gmData()->isSkipTutorial);

    host->ActiveGMTool2(true);

    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(host->isPanelOpen());
    EXPECT_TRUE(GMTool2::instance()->gmData()->isSkipTutorial);
    EXPECT_FALSE(GMTool2::instance()->gmData()->isRemoteConfig);
    // The host hands out the panel's own record, so a change in the panel applies at once.
    panel->record->isUseLocalTime = true;
    EXPECT_TRUE(GMTool2::instance()->gmData()->isUseLocalTime);

    host->ActiveGMTool2(false);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    // Two switches were on just before, and the test has changed neither since, so closing alone
    // turns the answers off.
    EXPECT_FALSE(AnySwitchOn(*GMTool2::instance()->gmData()));
}

TEST_F(GMTool2Test, StoredAlwaysShowFlagOpensThePanelAtCreation) {
    // Has to be stored before the host is made, because the flag is acted on at creation.
    Preferences::Shared().SetInt(GMTool2::Key, 1);
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, R"({"isRemoteConfig":true})");
    FakePanel* panel = nullptr;
    MakeHostWithPanel(&panel);

    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    // Opening at creation builds the panel once, and that build is what loads isRemoteConfig.
    EXPECT_EQ(panel->builds, 1);
    EXPECT_TRUE(GMTool2::instance()->gmData()->isRemoteConfig);
}

TEST_F(GMTool2Test, StoredAlwaysShowFlagWithoutAPanelKeepsEverySwitchOff) {
    Preferences::Shared().SetInt(GMTool2::Key, 1);
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, AllOn);
    // Starts before the first instance() call, since that call creates the host, which then tries
    // to open and logs the missing panel.
    Platform::LogCapture log;

    EXPECT_FALSE(AnySwitchOn(*GMTool2::instance()->gmData()));
    EXPECT_TRUE(log.Contains("[GMTool2] ActiveGMTool2 | no panel"));
    EXPECT_FALSE(GMTool2::IsOpen());
}

TEST_F(GMTool2Test, AlwaysShowSwitchStoresTheFlagWithoutSavingByItself) {
    XolGMData data;
    data.isAllwayShowGMTool = true;
    data.SetAlwayShowGMTool();
    EXPECT_EQ(Preferences::Shared().GetInt(GMTool2::Key), 1);
    // The temporary folder starts without a preferences file, so its absence shows that the flag
    // has been changed in memory only. Writing it to disk is left to whoever saves next.
    EXPECT_FALSE(std::filesystem::exists(Preferences::Shared().File()));

    data.isAllwayShowGMTool = false;
    data.SetAlwayShowGMTool();
    EXPECT_EQ(Preferences::Shared().GetInt(GMTool2::Key), 0);
}

TEST_F(GMTool2Test, RecordRoundTripsThroughTheStoreAndReadsMissingFieldsAsOff) {
    XolGMData data;
    data.isSkipTutorial = true;
    data.isUseLocalTime = true;
    // Fields that are off are written too, in a fixed order, so the stored text can be compared as
    // a whole.
    EXPECT_EQ(
        data.ToJson(),
        R"({"isAllwayShowGMTool":false,"isSkipTutorial":true,"isUseLocalTime":true,"isRemoteConfig":false})");

    GMDataCacher::Save(data);
    Preferences::ResetShared(); // read back from the file, as the next run does
    // Starts as null on purpose: ApplyLocalData has to create the record as well as fill it.
    std::shared_ptr<XolGMData> loaded;
    GMDataCacher::ApplyLocalData(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isSkipTutorial);
    EXPECT_TRUE(loaded->isUseLocalTime);
    EXPECT_FALSE(loaded->isRemoteConfig);

    // The record has two switches on at this point. An object without fields turns them off, so
    // SetData replaces the old values and does not merge into them.
    GMDataCacher::SetData(loaded, "{}");
    EXPECT_FALSE(AnySwitchOn(*loaded));
}

TEST_F(GMTool2Test, UnreadableStoredRecordGivesAnAllOffRecordAndSaysWhy) {
    Platform::LogCapture log;
    std::shared_ptr<XolGMData> loaded;
    // The text breaks off inside "true" and has no closing brace, so it cannot be parsed. The
    // caller still gets a record and needs no null check.
    GMDataCacher::SetData(loaded, R"({"isSkipTutorial":tru)");

    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(AnySwitchOn(*loaded));
    EXPECT_TRUE(log.Contains("[GMDataCacher] SetData"));
}

// The opener with four buttons, typed by their digits in frames of 0.1 s.
class TapCodeTest : public GMTool2Test {
protected:
    Tovrik::ModuleGMTool2::ComboToShowGMTool* MakeOpener(FakePanel** panel) {
        MakeHostWithPanel(panel);
        GameObject* opener = GameObject::Create("GMCombo");
        // The buttons are children of the opener and exist before its component is added, so they
        // are there when Start looks for them.
        for (int i = 1; i <= 4; ++i) {
            _buttons.push_back(GameObject::Create("Btn" + std::to_string(i), opener)->AddComponent<Platform::Button>());
        }
        auto* combo = opener->AddComponent<Tovrik::ModuleGMTool2::ComboToShowGMTool>();
        combo->SetPassWord("32413142");
        Platform::FrameLoop::Step(0.1); // Start binds the buttons
        return combo;
    }
    // Frames of 0.1 s: one long step would be cut to the frame loop's longest frame.
    static void Wait(double seconds) {
        // The small margin absorbs rounding: ten additions of 0.1 give 0.9999999999999999, and
        // without it Wait(1.0) would run an eleventh step.
        for (double waited = 0; waited < seconds - 1e-9; waited += 0.1) {
            Platform::FrameLoop::Step(0.1);
        }
    }
    void Type(const std::string& digits) {
        for (char digit : digits) {
            // Buttons are stored in digit order, so '3' gives index 2. Only the digits 1 to 4 have
            // a button.
            _buttons[static_cast<std::size_t>(digit - '1')]->Click();
            Platform::FrameLoop::Step(0.1);
        }
    }
    std::vector<Platform::Button*> _buttons;
};

TEST_F(TapCodeTest, TheCodeOpensTheToolAndAWrongDigitSpoilsTheAttemptUntilTheTimeout) {
    struct Case {
        const char* name;
        const char* typed;
        double waitAfter; // seconds before typing the code again
        bool opens;
    };
    // A match needs the whole input to be the code, not just its end: half the code followed by
    // the full code reads 324132413142, which ends in the code but opens nothing.
    const Case cases[] = {
        {"the code", "32413142", 0, true},
        {"a wrong digit, then the code at once", "4", 0, false},
        {"a wrong digit, then the code after the timeout", "4", 7.0, true},
        {"half the code, then the whole code at once", "3241", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the world so that instance() cannot return the host of the previous case. The
        // button list is cleared with it, because its pointers refer to destroyed buttons.
        Reset();
        _buttons.clear();
        FakePanel* panel = nullptr;
        MakeOpener(&panel);
        Type(c.typed);
        if (std::string(c.typed) != "32413142") {
            // For the 7.0 case, the frame after the wrong digit plus 70 steps make 7.1 s, by which
            // time the input has been cleared.
            Wait(c.waitAfter);
            Type("32413142");
        }
        EXPECT_EQ(GMTool2::instance()->isPanelOpen(), c.opens);
        EXPECT_EQ(panel->GetGameObject().ActiveSelf(), c.opens);
    }
}

TEST_F(TapCodeTest, EachDigitIsLoggedAndTheInputClearsAfterTheTimeout) {
    Platform::LogCapture log;
    FakePanel* panel = nullptr;
    auto* combo = MakeOpener(&panel);
    // Each click is followed by one frame, so two digits take 0.2 s; the 6.5 s wait below then
    // gives 6.7 s.
    Type("32");
    EXPECT_TRUE(log.Contains("[ComboToShowGMTool] OnButtonClick | 3"));
    EXPECT_TRUE(log.Contains("[ComboToShowGMTool] OnButtonClick | 2"));
    EXPECT_EQ(combo->input(), "32");
    Wait(6.5); // 6.7 s since the first digit
    EXPECT_EQ(combo->input(), "32");
    Wait(0.4); // 7.1 s
    EXPECT_EQ(combo->input(), "");
    EXPECT_FLOAT_EQ(combo->counter(), 0);
}

// Reads the use-local-time switch when it is created, as the time manager does.
class LocalTimeProbe : public Platform::Component {
public:
    // Reads the switch once and keeps the answer, so it records whether the host was ready at that
    // moment. A later opening would not change it.
    void Awake() override { sawLocalTime = LocalTimeSwitch::IsOn(); }
    bool sawLocalTime = false;
};

TEST_F(GMTool2Test, StoredAlwaysShowOpensBeforeDefaultOrderComponentsSoTheyReadTheSwitchesFromTheStart) {
    Preferences::Shared().SetInt(GMTool2::Key, 1);
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, R"({"isUseLocalTime":true})");
    LocalTimeProbe* probe = nullptr;
    {
        // This outer batch keeps the probe asleep until the host exists as well. Without it the
        // probe would wake inside AddComponent, before any reader was installed, and see the
        // switch off.
        Platform::ActivationBatch batch;
        // Made first, but created after the host (order -1).
        probe = GameObject::Create("TimeManager")->AddComponent<LocalTimeProbe>();
        FakePanel* panel = nullptr;
        MakeHostWithPanel(&panel);
    }
    EXPECT_TRUE(probe->sawLocalTime);

    // The host's going takes its readers with it.
    Reset();
    // The always-show flag is still stored, so the switch is off because the host is gone, not
    // because a setting changed.
    EXPECT_FALSE(LocalTimeSwitch::IsOn());
}

// The time code, the cloud-configured services and the tutorials read the switches through
// readers the host installs: off while closed, the panel's values once open, off again when closed.
TEST_F(GMTool2Test, TheInstalledReadersFollowTheOpenPanelsSwitches) {
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, AllOn);
    FakePanel* panel = nullptr;
    GMTool2* host = MakeHostWithPanel(&panel);
    auto* tutorials = GameObject::Create("TutorialManager")->AddComponent<Pennfold::ModuleTutorial::TutorialManager>();
    // Asks every reader again on each call. The last entry is the tutorial manager's own answer:
    // with skipping on it reports both tutorials as done, although the test finished neither.
    auto readers = [&] {
        return std::vector<bool>{LocalTimeSwitch::IsOn(), Tovrik::GameInitializer::RemoteConfigSwitch::IsOn(),
                                 Pennfold::ModuleTutorial::SkipTutorialSwitch::IsOn(),
                                 tutorials->isTutorialed_Help_UFO() && tutorials->isTutorialed_UIGameWin()};
    };
    EXPECT_EQ(readers(), (std::vector<bool>{false, false, false, false}));
    host->ActiveGMTool2(true);
    EXPECT_EQ(readers(), (std::vector<bool>{true, true, true, true}));
    panel->record->isRemoteConfig = false; // a change in the panel applies at once
    EXPECT_FALSE(Tovrik::GameInitializer::RemoteConfigSwitch::IsOn());
    host->ActiveGMTool2(false);
    EXPECT_EQ(readers(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(GMTool2Test, OpeningAndClosingIsAnnouncedAndIsOpenMakesNoHost) {
    EXPECT_FALSE(GMTool2::IsOpen());
    // Asking IsOpen leaves the world empty, whereas instance() would have made a host.
    EXPECT_TRUE(Platform::World::Instance().Roots().empty());
    std::vector<bool> announced;
    // Added before the host is made, to catch the announcement at creation. The event is shared by
    // all tests and the handler refers to a local vector, so it has to be removed before this test
    // ends.
    const int handler = GMTool2::OnActiveChanged().Add([&](bool open) { announced.push_back(open); });
    FakePanel* panel = nullptr;
    GMTool2* host = MakeHostWithPanel(&panel);
    host->ActiveGMTool2(true);
    EXPECT_TRUE(GMTool2::IsOpen());
    host->ActiveGMTool2(false);
    GMTool2::OnActiveChanged().Remove(handler);
    // The first false is the closed state announced when the host is made; the other two come from
    // opening and closing.
    EXPECT_EQ(announced, (std::vector<bool>{false, true, false}));
}

} // namespace

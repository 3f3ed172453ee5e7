/*
 * Builds a debug panel from members registered with marks and checks what comes out: which widgets
 * appear, in what order, with which labels, and what is logged for the members that are refused.
 * BuildPanel makes the objects, sets the container and runs DoUIInit; the tests then find widgets
 * by their shown label and drive them as a user would. Buttons and console commands leave their
 * trace in the calls list of ProbePanel, while field widgets read and write a ProbeRecord kept in
 * the shared preferences. Anything the panel should load or miss, such as stored text or a removed
 * template, therefore has to be arranged before BuildPanel runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "debug/GMDataCacher.h"
#include "debug/panel/DropdownOptionsActionable.h"
#include "debug/panel/GMAttributes.h"
#include "debug/panel/GMToUI.h"
#include "debug/panel/GmCommandActionable.h"
#include "debug/panel/InputFieldActionable.h"
#include "debug/panel/ToggleActionable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/debug/DebugTestSupport.h"

namespace Probe {

using Tovrik::ModuleGMTool2::GMDataCacher;

// A switches record with one field per widget kind, and two fields the panel must refuse.
class ProbeRecord : public GMDataCacher {
public:
    bool isFast = false;
    // Differs from the 4 that the storage test writes, so that test can tell a loaded value from
    // this default.
    int level = 1;
    // Second entry of Modes, so a stored text without this field makes the drop-down show index 1.
    std::string mode = "Hard";
    float speed = 1;          // marked as a toggle: not a bool
    bool isOther = false;     // a mark without a widget
    std::vector<int> history; // a drop-down on a list: not a text or number

    std::string ToJson() const override;
    std::vector<std::string> Modes() const { return {"Easy", "Hard"}; }
    void OnLevelChanged() { ++levelCallbacks; }

    // Shared by all records, because the panel makes its own record. A test that counts callbacks
    // has to zero it first.
    static inline int levelCallbacks = 0;
};

// Callback and Validate name their methods as text, so renaming OnLevelChanged or Modes has to be
// carried into these strings as well as into the METHOD entries.
PLATFORM_RECORD(ProbeRecord, "Probe.ProbeRecord", FIELD(isFast).Mark("GMToogle"),
                FIELD(level).Mark("GMInputField").Callback("OnLevelChanged"),
                FIELD(mode).Mark("GMDropdownOptions").Validate("Modes"), FIELD(speed).Mark("GMToogle"),
                FIELD(isOther).Mark("GMSlider"), FIELD(history).Mark("GMDropdownOptions"), METHOD(Modes),
                METHOD(OnLevelChanged))

std::string ProbeRecord::ToJson() const { return Platform::JsonRecord::ToText(*this); }

// A panel whose buttons test the order rules: defaults first (the largest order), then 10, then
// 5; a command declared among them goes to the console after every button.
class ProbePanel : public Tovrik::ModuleGMTool2::GMToUI<ProbeRecord> {
public:
    void Five() { calls.push_back("Five"); }
    void DoTenFirst() { calls.push_back("DoTenFirst"); }
    void Jump(int level) { calls.push_back("Jump " + std::to_string(level)); }
    void Plain() { calls.push_back("Plain"); }
    void AlsoPlain() { calls.push_back("AlsoPlain"); }
    // Carries a mark that has no widget, so building logs it and moves on; Unmarked below has no
    // mark and gets no widget either.
    void Unknown() {}
    void Unmarked() {}

    // Collects each run in order, with the converted argument for Jump, so a test can compare both
    // which methods ran and what they received.
    std::vector<std::string> calls;

protected:
    std::vector<Tovrik::ModuleGMTool2::GMMethod> PanelMethods() override;
};

// The second argument of Mark replaces the label derived from the method name: Plain shows as
// "Plain One", while AlsoPlain falls back to "Also Plain". Order is left out on these two, which
// is what puts them ahead of 10 and 5.
PLATFORM_RECORD(ProbePanel, "Probe.ProbePanel", METHOD(Five).Mark("GMButton").Order(5),
                METHOD(DoTenFirst).Mark("GMButton").Order(10), METHOD(Jump).Param("level").Mark("GMCommand", "Jump To"),
                METHOD(Plain).Mark("GMButton", "Plain One"), METHOD(AlsoPlain).Mark("GMButton"),
                METHOD(Unknown).Mark("GMSlider"), METHOD(Unmarked))

std::vector<Tovrik::ModuleGMTool2::GMMethod> ProbePanel::PanelMethods() {
    // Called from ProbePanel itself so that the argument has the type whose registration lists the
    // marked methods.
    return Tovrik::ModuleGMTool2::GMMethodsOf(*this);
}

} // namespace Probe

namespace {

using Platform::GameObject;
using Probe::ProbePanel;
using Probe::ProbeRecord;
using Tovrik::ModuleGMTool2::GMAttributes;
using Tovrik::ModuleGMTool2::GMDataCacher;
using Tovrik::ModuleGMTool2::GmCommandActionable;

class GMPanelTest : public DebugTesting::DebugFixture {
protected:
    // The container has to be set before DoUIInit, because the widgets are created under it during
    // that call. Content is a child of the panel's own object, so clearing the root clears the
    // widgets too.
    ProbePanel* BuildPanel() {
        GameObject* root = GameObject::Create("Panel");
        GameObject* content = GameObject::Create("Content", root);
        auto* panel = root->AddComponent<ProbePanel>();
        panel->SetContaner(content);
        panel->DoUIInit();
        return panel;
    }
    // Takes the label as shown, not the member name: the widget for isFast is found as "is Fast".
    static GameObject& Widget(ProbePanel& panel, const std::string& name) {
        GameObject* found = panel.GetContainer().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST(GMAttributesTest, LabelsSpaceCapitalsInsideWordsUnlessTheMarkNamesOne) {
    struct Case {
        const char* member;
        const char* markLabel;
        const char* shown;
    };
    // An empty mark label means the text is derived from the member name. A capital after a
    // letter, digit or underscore gets a space before it, so "level2Up" becomes "level2 Up" and
    // "ShowAds_Interstitial" becomes "Show Ads_ Interstitial". A label given by the mark is shown
    // exactly as written.
    const Case cases[] = {
        {"isUseLocalTime", "", "is Use Local Time"},
        {"isSkipTutorial", "", "is Skip Tutorial"},
        {"DoPlayLevel", "", "Do Play Level"},
        {"ShowAds_Interstitial", "", "Show Ads_ Interstitial"},
        {"HideAds_Banner", "", "Hide Ads_ Banner"},
        {"isAllwayShowGMTool", "Alway Show GMTool2", "Alway Show GMTool2"},
        {"OnBtnForceWinClicked", "Gameplay-ForceWin", "Gameplay-ForceWin"},
        {"level", "", "level"},
        {"Gameplay-Replay", "", "Gameplay-Replay"}, // after a hyphen a capital starts a word
        {"level2Up", "", "level2 Up"},
    };
    for (const Case& c : cases) {
        Platform::MemberMark mark;
        mark.label = c.markLabel;
        EXPECT_EQ(GMAttributes::LableName(c.member, mark), c.shown) << c.member;
    }
}

TEST(GMAttributesTest, TemplatePathsComeFromTheMarkOrItsKind) {
    Platform::MemberMark mark;
    mark.kind = GMAttributes::GMButton;
    EXPECT_EQ(GMAttributes::GetModulePath(mark), "GMTool2/GMButton");
    mark.modulePath = "GMTool2/BigButton";
    EXPECT_EQ(GMAttributes::GetModulePath(mark), "GMTool2/BigButton");
    mark.kind = GMAttributes::GMCommand; // the one shared console, whatever the mark says
    EXPECT_EQ(GMAttributes::GetModulePath(mark), "GMTool2/GMCommand");
    // Clears the module path set above, which would otherwise win over the default path of the
    // drop-down kind.
    mark = {};
    mark.kind = GMAttributes::GMDropdownOptions;
    EXPECT_EQ(GMAttributes::GetModulePath(mark), "GMTool2/GMDropdownOptions");
}

TEST_F(GMPanelTest, ButtonsByGroupAndOrderThenTheConsoleThenFieldsAndRefusedMembersAreLogged) {
    // Has to exist before the panel is built, since refused members are logged during the build.
    Platform::LogCapture log;
    ProbePanel* panel = BuildPanel();

    // The two buttons without an order keep their declaration order, then 10 comes before 5, then
    // the console, then the accepted fields as declared. The fields speed, isOther and history are
    // absent.
    EXPECT_EQ(ChildNames(panel->GetContainer()),
              (std::vector<std::string>{"Plain One", "Also Plain", "Do Ten First", "Five", "Jump To", "is Fast",
                                        "level", "mode"}));
    // This line comes from the method Unknown and the next from the field isOther. Both have the
    // same unsupported mark, but methods and fields are reported with different texts.
    EXPECT_TRUE(log.Contains("GMAttributes not found ::Tovrik.ModuleGMTool2.GMSlider"));
    EXPECT_TRUE(log.Contains("Field Attributes not found ::Tovrik.ModuleGMTool2.GMSlider"));
    EXPECT_TRUE(log.Contains("Field type name : speed must be boolean"));
    EXPECT_TRUE(log.Contains("Field type name : history must be string or number"));

    // A button runs its method; its label is the member's label.
    GameObject& five = Widget(*panel, "Five");
    EXPECT_EQ(five.Find("Text")->GetComponent<Platform::Text>()->GetText(), "Five");
    five.GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Five"}));

    // Built once: a second call adds nothing.
    panel->DoUIInit();
    // Four buttons, one console and three fields make eight.
    EXPECT_EQ(panel->GetContainer().ChildCount(), 8);
}

TEST_F(GMPanelTest, AMissingWidgetTemplateIsLoggedAndItsMembersSkipped) {
    // Removed before the build because templates are looked up while widgets are made. Only "is
    // Fast" needs this one, so "level" still appears.
    Platform::Templates::Unregister(GMAttributes::TogglePath);
    Platform::LogCapture log;
    ProbePanel* panel = BuildPanel();

    EXPECT_TRUE(log.Contains("GMTool2 :: not found prefab : GMTool2/GMToggle"));
    EXPECT_EQ(panel->GetContainer().Find("is Fast"), nullptr);
    EXPECT_NE(panel->GetContainer().Find("level"), nullptr);
}

TEST_F(GMPanelTest, TheConsoleRunsTheChosenCommandWithConvertedArgumentsOrShowsError) {
    ProbePanel* panel = BuildPanel();
    GmCommandActionable* console = GmCommandActionable::GMCommandParent();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetGameObject().Name(), "Jump To");
    Platform::Dropdown* commands = console->dropdown();
    Platform::InputField* input = console->inputField();
    // NONE takes index 0 and commands are numbered from 1, so the number in the text is also the
    // index to choose.
    EXPECT_EQ(commands->Options(), (std::vector<std::string>{"NONE", "1. Jump To"}));

    struct Case {
        int option;
        const char* typed;
        const char* shownAfter;
        std::vector<std::string> calls;
    };
    // On success the typed text stays as it was, spaces included: " 4  " is trimmed to "4" for the
    // conversion and calls Jump with 4, yet the field still shows " 4  ". On failure the field is
    // overwritten with "Error" and no method runs.
    const Case cases[] = {
        {0, "3", "Error", {}},           // NONE names no command
        {1, "3", "3", {"Jump 3"}},       // converted to an int
        {1, " 4  ", " 4  ", {"Jump 4"}}, // trimmed first
        {1, "", "Error", {}},            // the empty text is not a number
        {1, "3 7", "3 7", {"Jump 3"}},   // pieces beyond the parameters are not used
        {1, "x", "Error", {}},           // never evaluated, only converted
        {1, "99999999999", "Error", {}}, // out of the int range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case so that the comparison sees only the calls of this click.
        panel->calls.clear();
        commands->Choose(c.option);
        input->SetText(c.typed);
        // Created inside the loop, so the count covers this click alone and ties a log line to the
        // "Error" cases and to no others.
        Platform::LogCapture log;
        console->button()->Click();
        EXPECT_EQ(input->GetText(), c.shownAfter);
        EXPECT_EQ(panel->calls, c.calls);
        EXPECT_EQ(log.Count("[GmCommandActionable]") > 0, std::string(c.shownAfter) == "Error");
    }
    // Choosing a command shows its parameter names as the placeholder.
    EXPECT_EQ(input->Placeholder(), "level");
}

TEST_F(GMPanelTest, FieldWidgetsShowTheStoredRecordAndStoreEachChangeAtOnce) {
    // Written before the panel is built, and without "mode", so that field has to keep its default
    // "Hard".
    Platform::Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, R"({"isFast":true,"level":4})");
    ProbeRecord::levelCallbacks = 0;
    ProbePanel* panel = BuildPanel();

    auto* toggle = Widget(*panel, "is Fast").GetComponent<Tovrik::ModuleGMTool2::ToggleActionable>()->toggle();
    EXPECT_TRUE(toggle->IsOn());
    auto* level = Widget(*panel, "level").GetComponent<Tovrik::ModuleGMTool2::InputFieldActionable>()->inputField();
    EXPECT_EQ(level->GetText(), "4");
    auto* mode = Widget(*panel, "mode").GetComponent<Tovrik::ModuleGMTool2::DropdownOptionsActionable>()->dropdown();
    // The validation method's list follows the mark's (absent) parameters; the stored value is picked.
    EXPECT_EQ(mode->Options(), (std::vector<std::string>{"Easy", "Hard"}));
    EXPECT_EQ(mode->Value(), 1);

    toggle->Tap();
    mode->Choose(0);
    // Focus, typing and EndEdit follow the order of a real edit; the new value is checked only
    // after the edit has ended.
    level->Focus();
    level->SetUserText("12");
    level->EndEdit();
    // Exactly one call: filling the widget with the stored 4 does not count as a change, and
    // neither do the toggle and the drop-down.
    EXPECT_EQ(ProbeRecord::levelCallbacks, 1);
    EXPECT_FALSE(panel->gmData()->isFast);
    EXPECT_EQ(panel->gmData()->mode, "Easy");

    // A text that does not convert: logged, "Error" shown, the field and the store unchanged.
    Platform::LogCapture log;
    level->Focus();
    level->SetUserText("twelve");
    level->EndEdit();
    EXPECT_EQ(level->GetText(), "Error");
    // Still the 12 from the last good edit, although the widget now shows "Error".
    EXPECT_EQ(panel->gmData()->level, 12);
    EXPECT_TRUE(log.Contains("[InputFieldActionable] level"));

    // Stored on disk at once: a new run's panel shows the changed values.
    Platform::Preferences::ResetShared();
    Reset();
    ProbePanel* rebuilt = BuildPanel();
    EXPECT_FALSE(Widget(*rebuilt, "is Fast").GetComponent<Tovrik::ModuleGMTool2::ToggleActionable>()->toggle()->IsOn());
    EXPECT_EQ(Widget(*rebuilt, "level").GetComponent<Tovrik::ModuleGMTool2::InputFieldActionable>()->inputField()->GetText(),
              "12");
    EXPECT_EQ(rebuilt->gmData()->mode, "Easy");
}

TEST_F(GMPanelTest, AFieldWidgetWithoutARecordSaysSoAndBindsNothing) {
    GameObject* made = Platform::Templates::Instantiate(GMAttributes::TogglePath);
    auto* widget = made->GetComponent<Tovrik::ModuleGMTool2::ToggleActionable>();
    // The field itself is usable: its getter returns "true" and its setter accepts any text. The
    // refusal can therefore only come from the null record passed to Binding.
    Tovrik::ModuleGMTool2::GMField field{"isFast", std::nullopt, Platform::FieldKind::Bool, "bool",
                                         [] { return std::string("true"); },
                                         [](std::string_view) { return Platform::Result{}; }};
    widget->Binding("is Fast", nullptr, field, std::nullopt, {});
    EXPECT_EQ(widget->uiLable()->GetText(), "Error cast value");
    widget->toggle()->Tap(); // nothing bound: nothing stored
    // The key was never written in this test, so its absence shows that the tap stored nothing.
    EXPECT_FALSE(Platform::Preferences::Shared().HasKey(GMDataCacher::LOCAL_CACHE_DATA));
}

} // namespace

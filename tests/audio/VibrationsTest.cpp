/*
 * Follows haptic requests from the runtime data through the registered manager to a fake device
 * that records what it was asked to play. StartService wires a manager to the fixture's runtime
 * data and save record and starts it; before that, a request is refused with a log line. Start-up
 * restores the on/off switch from the record, so a test must store its value and add its listeners
 * before calling StartService.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/VibrationsManager.h"
#include "audio/VibrationsRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/haptics/FakeHaptics.h"
#include "tests/modules/ModulesTestSupport.h"

namespace {

using namespace Pennfold::ModuleVibrations;
using Platform::FakeHaptics;
using Platform::HapticType;
using Platform::LogCapture;

class VibrationsTest : public ModulesTesting::ModulesFixture {
protected:
    void SetUp() override {
        ModulesFixture::SetUp();
        Platform::Haptics::SetCurrent(haptics);
    }
    void TearDown() override {
        // The current device is set statically and would otherwise carry this test's fake over
        // into the next test.
        Platform::Haptics::SetCurrent(nullptr);
        ModulesFixture::TearDown();
    }
    VibrationsManager* StartService() {
        auto* manager = Platform::GameObject::Create("VibrationsManager")->AddComponent<VibrationsManager>();
        manager->SetVibrationsRuntimeData(runtime);
        // The empty deleter keeps the record owned by the fixture, which frees it.
        manager->SetUserData(std::shared_ptr<Pennfold::UserData>(userData.get(), [](Pennfold::UserData*) {}));
        Start(*manager);
        return manager;
    }

    std::shared_ptr<FakeHaptics> haptics = std::make_shared<FakeHaptics>();
    std::shared_ptr<VibrationsRuntimeData> runtime = std::make_shared<VibrationsRuntimeData>();
};

TEST_F(VibrationsTest, BeforeStartUpARequestIsRefusedWithItsLine) {
    LogCapture log;
    runtime->DoHaptic(HapticType::LightImpact);
    EXPECT_TRUE(log.Contains(VibrationsRuntimeData::NoManagerLine));
    EXPECT_TRUE(haptics->Played().empty());
}

TEST_F(VibrationsTest, ANewPlayerFeelsImpactsAndSwitchingOffIsSavedOnce) {
    VibrationsManager* manager = StartService();
    EXPECT_EQ(runtime->curVibrationsManager(), manager);
    EXPECT_TRUE(runtime->isVibrationsActive());
    EXPECT_EQ(userData->saves, 0) << "restoring saves nothing";
    runtime->DoHaptic(HapticType::LightImpact);
    runtime->DoHaptic(HapticType::HeavyImpact);
    EXPECT_EQ(haptics->Played(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::HeavyImpact}));

    std::vector<bool> changes;
    runtime->OnIsVibrationsActiveChanged.Add([&changes](bool value) { changes.push_back(value); });
    // The first call turns on into off, with one event and one save; the repeat does neither.
    manager->SetIsVibrationsActive(false);
    manager->SetIsVibrationsActive(false);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(userData->saves, 1);
    EXPECT_NE(SavedText().find(R"("_vibrationsSettingsData":{"_isVibrationsActive":false})"), std::string::npos);

    haptics->ClearPlayed();
    // A request while switched off is dropped silently: no pulse and no line, unlike a request
    // without a manager.
    LogCapture log;
    runtime->DoHaptic(HapticType::MediumImpact);
    EXPECT_TRUE(haptics->Played().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VibrationsTest, SavedOffStaysOffAfterARestart) {
    userData->vibrationsSettingsData().SetIsVibrationsActive(false);
    std::vector<bool> changes;
    runtime->OnIsVibrationsActiveChanged.Add([&changes](bool value) { changes.push_back(value); });
    StartService();
    EXPECT_FALSE(runtime->isVibrationsActive());
    // The runtime data starts switched on, so restoring the saved off counts as one change.
    EXPECT_EQ(changes, std::vector<bool>{false});
    runtime->DoHaptic(HapticType::LightImpact);
    EXPECT_TRUE(haptics->Played().empty());
}

TEST_F(VibrationsTest, WithoutHapticsSupportEveryRequestWhileOnSaysSo) {
    haptics->SetSupported(false);
    VibrationsManager* manager = StartService();
    LogCapture log;
    runtime->DoHaptic(HapticType::LightImpact);
    runtime->DoHaptic(HapticType::MediumImpact);
    // The line comes once per request, not once per session, so two requests give two.
    EXPECT_EQ(log.Count(VibrationsManager::NotSupportedLine), 2);
    manager->SetIsVibrationsActive(false);
    log.Clear();
    // The switch is decided before support: while off, even a device without haptics causes no
    // line.
    runtime->DoHaptic(HapticType::LightImpact);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VibrationsTest, OnlyTheRegisteredManagerChangesTheSwitch) {
    StartService();
    auto* other = Platform::GameObject::Create("Other")->AddComponent<VibrationsManager>();
    LogCapture log;
    // This manager was never started on the runtime data, so it is not the registered one. It and
    // null are turned away alike, each with a line, and the switch stays on.
    runtime->SetIsVibrationsActive(other, false);
    runtime->SetIsVibrationsActive(nullptr, false);
    EXPECT_EQ(log.Count(VibrationsRuntimeData::ManagerNotValidLine), 2);
    EXPECT_TRUE(runtime->isVibrationsActive());
}

} // namespace

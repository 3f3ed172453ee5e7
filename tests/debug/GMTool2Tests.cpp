#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "debug/GMDataCacher.h"
#include "debug/GMTool2.h"
#include "debug/IGMToolPanel.h"
#include "debug/XolGMData.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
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

constexpr const char* AllOn =
    R"({"isAllwayShowGMTool":true,"isSkipTutorial":true,"isUseLocalTime":true,"isRemoteConfig":true})";

bool AnySwitchOn(const XolGMData& data) {
    return data.isAllwayShowGMTool || data.isSkipTutorial || data.isUseLocalTime || data.isRemoteConfig;
}

// Stands in for the generated panel: its build loads the stored record, as the real one does.
class FakePanel : public Platform::Component, public IGMToolPanel {
public:
    GameObject& PanelObject() override { return GetGameObject(); }
    void DoUIInit() override {
        ++builds;
        if (builds == 1) {
            GMDataCacher::ApplyLocalData(record);
        }
    }
    std::shared_ptr<XolGMData> PanelData() const override { return record; }

    std::shared_ptr<XolGMData> record = std::make_shared<XolGMData>();
    int builds = 0;
};

class GMTool2Test : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DataFolder::SetOverride(_folder.Path() / "data");
        Preferences::ResetShared();
        Reset();
    }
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
        Platform::ActivationBatch batch;
        GameObject* root = GameObject::Create("GMTool2");
        auto* host = root->AddComponent<GMTool2>();
        GameObject* panelObject = GameObject::Create("EditorGMTool", root);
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
    EXPECT_EQ(host->GetGameObject().Name(), "[@GMTool2]");
    EXPECT_EQ(GMTool2::instance(), host);
    ASSERT_NE(host->gmData(), nullptr);
    EXPECT_FALSE(AnySwitchOn(*host->gmData()));
    EXPECT_FALSE(host->isPanelOpen());
}

TEST_F(GMTool2Test, InstanceFindsTheSceneHostBeforeMakingOne) {
    FakePanel* panel = nullptr;
    GMTool2* sceneHost = MakeHostWithPanel(&panel);

    EXPECT_EQ(GMTool2::instance(), sceneHost);
    EXPECT_EQ(Platform::World::Instance().Roots().size(), 1u);
}

TEST_F(GMTool2Test, ClosedPanelWithStoredSwitchesStillReadsOff) {
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, AllOn);
    FakePanel* panel = nullptr;
    GMTool2* host = MakeHostWithPanel(&panel);

    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->builds, 0);
    EXPECT_FALSE(AnySwitchOn(*GMTool2::instance()->gmData()));
    EXPECT_FALSE(host->isPanelOpen());
}

TEST_F(GMTool2Test, OpeningInTheRunAppliesTheStoredSwitchesFromThatMoment) {
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA,
                                    R"({"isSkipTutorial":true,"isRemoteConfig":false})");
    FakePanel* panel = nullptr;
    GMTool2* host = MakeHostWithPanel(&panel);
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
    EXPECT_FALSE(AnySwitchOn(*GMTool2::instance()->gmData()));
}

TEST_F(GMTool2Test, StoredAlwaysShowFlagOpensThePanelAtCreation) {
    Preferences::Shared().SetInt(GMTool2::Key, 1);
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, R"({"isRemoteConfig":true})");
    FakePanel* panel = nullptr;
    MakeHostWithPanel(&panel);

    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->builds, 1);
    EXPECT_TRUE(GMTool2::instance()->gmData()->isRemoteConfig);
}

TEST_F(GMTool2Test, StoredAlwaysShowFlagWithoutAPanelKeepsEverySwitchOff) {
    Preferences::Shared().SetInt(GMTool2::Key, 1);
    Preferences::Shared().SetString(GMDataCacher::LOCAL_CACHE_DATA, AllOn);

    EXPECT_FALSE(AnySwitchOn(*GMTool2::instance()->gmData()));
}

TEST_F(GMTool2Test, AlwaysShowSwitchStoresTheFlagWithoutSavingByItself) {
    XolGMData data;
    data.isAllwayShowGMTool = true;
    data.SetAlwayShowGMTool();
    EXPECT_EQ(Preferences::Shared().GetInt(GMTool2::Key), 1);
    EXPECT_FALSE(std::filesystem::exists(Preferences::Shared().File()));

    data.isAllwayShowGMTool = false;
    data.SetAlwayShowGMTool();
    EXPECT_EQ(Preferences::Shared().GetInt(GMTool2::Key), 0);
}

TEST_F(GMTool2Test, RecordRoundTripsThroughTheStoreAndReadsMissingFieldsAsOff) {
    XolGMData data;
    data.isSkipTutorial = true;
    data.isUseLocalTime = true;
    EXPECT_EQ(
        data.ToJson(),
        R"({"isAllwayShowGMTool":false,"isSkipTutorial":true,"isUseLocalTime":true,"isRemoteConfig":false})");

    GMDataCacher::Save(data);
    Preferences::ResetShared(); // read back from the file, as the next run does
    std::shared_ptr<XolGMData> loaded;
    GMDataCacher::ApplyLocalData(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isSkipTutorial);
    EXPECT_TRUE(loaded->isUseLocalTime);
    EXPECT_FALSE(loaded->isRemoteConfig);

    GMDataCacher::SetData(loaded, "{}");
    EXPECT_FALSE(AnySwitchOn(*loaded));
}

TEST_F(GMTool2Test, UnreadableStoredRecordGivesAnAllOffRecordAndSaysWhy) {
    Platform::LogCapture log;
    std::shared_ptr<XolGMData> loaded;
    GMDataCacher::SetData(loaded, R"({"isSkipTutorial":tru)");

    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(AnySwitchOn(*loaded));
    EXPECT_TRUE(log.Contains("[GMDataCacher] SetData"));
}

} // namespace

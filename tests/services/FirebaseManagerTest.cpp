/*
 * Runs the manager against fake analytics and remote config kits and checks which configuration
 * text it ends up serving. A test sets the preferences, the shipped content and the fakes' answers
 * first; Started then creates the manager, calls Init and steps frames so that the kits can
 * answer. ParseConfig, the stored preference and the captured log show the outcome. Tests that
 * start several managers call Clean between them, which removes the old manager but leaves the
 * preferences as they were.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "services/firebase/FirebaseConfig.h"
#include "services/firebase/FirebaseManager.h"

namespace ServicesTest {
namespace {

using Velloc::Services::FirebaseManager;

class FirebaseManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The shipped keys are read once a run: before a test points the content elsewhere.
        Velloc::Services::ServiceKeySettings::Shipped();
    }
    void TearDown() override {
        // The callback is static, and one test sets it to a lambda holding a reference to a local
        // variable. It is cleared before the base TearDown, which still runs work queued for the
        // main thread.
        FirebaseManager::onRemoteConfigFetchComplete = nullptr;
        ServicesFixture::TearDown();
    }
    // A manager whose Init has run and whose kits have answered.
    FirebaseManager* Started() {
        auto* firebase = Make<FirebaseManager>();
        firebase->Init();
        // Init only starts the work: the dependency check and the fetch answer over the following
        // frames. A kit that is held stays unanswered however many frames pass.
        Steps(3);
        return firebase;
    }
    static std::string Stored() { return Preferences::Shared().GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, "<none>"); }
    // Content with a shipped configuration of the given text (none: no file).
    void ShipConfig(const std::optional<std::string>& text) {
        std::filesystem::create_directories(content.Path() / "configs");
        if (text) {
            ASSERT_TRUE(Files::WriteAtomic(content.Path() / "configs" / "firebaseconfig.json", *text));
        }
        // The root moves even when no file was written, so that the project's own shipped
        // configuration cannot answer instead. The base TearDown puts the root back.
        ContentFolder::SetRoot(content.Path());
    }

    Pennfold::IoTesting::TemporaryFolder content;
};

TEST_F(FirebaseManagerTest, TheSnapshotIsEachKeyWithItsTextInsertedAsItIsInTheServicesOrder) {
    // The values are texts, yet they go into the snapshot without added quotes: "30" becomes the
    // number 30, which is what lets it read into a numeric field.
    remoteConfig->fetchAnswer.values = {{"AB_inter_capping", "30"}, {"AB_inter_start_level", "3"}};
    LogCapture log;
    FirebaseManager* firebase = Started();
    ASSERT_TRUE(firebase->IsRemoteConfigFetchComplete());
    EXPECT_EQ(firebase->GetRemoteConfigJson(), R"({"AB_inter_capping":30,"AB_inter_start_level":3})");
    EXPECT_EQ(firebase->DefaultsRemoteConfig(), firebase->GetRemoteConfigJson());
    EXPECT_EQ(Stored(), firebase->GetRemoteConfigJson());
    EXPECT_TRUE(log.Contains(R"(ShowAllConfigs::: {"AB_inter_capping":30,"AB_inter_start_level":3})"));

    auto config = firebase->ParseConfig<FirebaseConfig>();
    EXPECT_EQ(config->AB_inter_capping, 30);
    EXPECT_EQ(config->AB_inter_start_level, 3);
    // Comparing the JSON texts checks the serialised fields of the block in one go; the fetch
    // brought no such block, so it must equal a default one.
    EXPECT_EQ(JsonRecord::ToText(config->IronsourceAdsData), JsonRecord::ToText(Velloc::Services::AdsData{}));
    EXPECT_EQ(config->UpdateVersion.iOSUrl, Velloc::Services::UpdateVersionConfig::DefaultIOSUrl);
    EXPECT_FALSE(config->EnableUMP);

    // The order is the service's, not a sorted one; objects and texts go in as they are.
    auto reversed = std::make_shared<FakeRemoteConfig>();
    reversed->fetchAnswer.values = {{"b", R"({"x":[1,2]})"}, {"a", R"("text")"}};
    RemoteConfig::SetCurrent(reversed);
    // Fetch and Activate are called on the kit itself with empty callbacks, so the manager is not
    // told. The new snapshot below therefore has to come from the kit that is current at the time
    // of the call, not from a text kept since Init.
    reversed->Fetch(0, {});
    reversed->Activate({});
    Steps(2);
    EXPECT_EQ(firebase->GetRemoteConfigJson(), R"({"b":{"x":[1,2]},"a":"text"})");
}

TEST_F(FirebaseManagerTest, TheStoredTextBeatsTheShippedOneWhichBeatsTheDefaults) {
    const struct {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> shipped;
        int startLevel;
        float capping;
    } cases[] = {
        {"stored", R"({"AB_inter_start_level":7})", R"({"AB_inter_start_level":2,"AB_inter_capping":5})", 7, 20},
        {"stored empty text beats shipped", "", R"({"AB_inter_start_level":2})", 1, 20},
        {"no stored key: shipped", std::nullopt, R"({"AB_inter_start_level":2,"AB_inter_capping":5})", 2, 5},
        {"neither: defaults", std::nullopt, std::nullopt, 1, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        // Each run stores its text again at the end, so without this the cases with no stored key
        // would find the one from the case before.
        Preferences::Shared().DeleteAll();
        if (c.stored) {
            Preferences::Shared().SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, *c.stored);
        }
        // ShipConfig leaves an old file in place when it gets no text. Without this removal the
        // last case would read 2 and 5 from the case before it instead of the defaults 1 and 20.
        std::filesystem::remove_all(content.Path() / "configs");
        ShipConfig(c.shipped);
        // A fetch that brings nothing keeps the loaded text.
        FirebaseManager* firebase = Started();
        ASSERT_TRUE(firebase->IsRemoteConfigFetchComplete());
        auto config = firebase->ParseConfig<FirebaseConfig>();
        // The winning text is used whole and not merged with the next source. In the first case
        // the stored text gives level 7 and says nothing of capping, so capping is the default 20
        // and not the shipped 5.
        EXPECT_EQ(config->AB_inter_start_level, c.startLevel);
        EXPECT_EQ(config->AB_inter_capping, c.capping);
        // ... and stores it again.
        EXPECT_EQ(Stored(), c.stored ? *c.stored : c.shipped.value_or(""));
    }
}

TEST_F(FirebaseManagerTest, NestedRecordsAndListsInTheTextReplaceTheDefaultsAndANullCountsAsAbsent) {
    remoteConfig->fetchAnswer.values = {
        {"UpdateVersion", R"({"NotifyUpdate":{"configs":[{"version":"1.2","value":true}]},"ForceUpdate":{"AndroidUrl":"x"}})"},
        {"IronsourceAdsData", "null"},
        {"AppsflyerInfo", R"({"AppId":"app"})"},
    };
    FirebaseManager* firebase = Started();
    auto config = firebase->ParseConfig<FirebaseConfig>();
    // A fatal check, because the next lines index the first entry.
    ASSERT_EQ(config->UpdateVersion.NotifyUpdate.configs.size(), 1u);
    EXPECT_EQ(config->UpdateVersion.NotifyUpdate.configs[0].version, "1.2");
    EXPECT_TRUE(config->UpdateVersion.NotifyUpdate.configs[0].value);
    // Each block present is made anew: what it leaves out has its own type's defaults (a bare
    // BoolConfigByVersion has no entries), not the ones the enclosing record gave it.
    EXPECT_EQ(config->UpdateVersion.ForceUpdate.AndroidUrl, "x");
    EXPECT_TRUE(config->UpdateVersion.ForceUpdate.configs.empty());
    EXPECT_EQ(config->UpdateVersion.iOSUrl, Velloc::Services::UpdateVersionConfig::DefaultIOSUrl);
    // The null leaves the block as the enclosing record set it up, so its default key is still
    // there.
    EXPECT_EQ(config->IronsourceAdsData.KeyAndroid, "7d2c9e1f3");
    EXPECT_EQ(config->AppsflyerInfo.AppId, "app");
    // The AppsflyerInfo block was sent with an AppId only; the key it leaves out is filled from
    // the defaults.
    EXPECT_EQ(config->AppsflyerInfo.AppKey, "Qe7WiMn3mFl3OdFk7YsUiT");
}

TEST_F(FirebaseManagerTest, EachWayAFetchEndsIsLoggedAndOnlyASuccessReplacesTheStoredText) {
    using Info = RemoteConfigInfo;
    // Two different times, so that the log lines show which one was used: the last fetch on
    // success, the end of the wait when throttled.
    const DateTime fetched{2026, 1, 2, 3, 4, 5, 0};
    const DateTime throttled{2026, 1, 2, 4, 0, 0, 0};
    const struct {
        const char* name;
        // How the task ended, which is separate from the fetch status in info: a task can complete
        // while its fetch failed, was throttled or is still pending. The log then has the
        // "completed successfully" line first and the real outcome after it.
        KitTaskResult result;
        Info info;
        std::vector<std::string> lines;
        // No value means that the callback must not be called at all, which differs from being
        // called with false. Only the cancelled and faulted tasks report false.
        std::optional<bool> callback;
        bool complete;
    } cases[] = {
        {"cancelled", KitTaskResult::Cancelled(), {}, {"[RemoteConfig] Fetch canceled."}, false, false},
        {"faulted", KitTaskResult::Faulted("no network"), {}, {"[RemoteConfig] Fetch encountered an error."}, false,
         false},
        {"success",
         KitTaskResult::Completed(),
         {RemoteConfigFetchStatus::Success, RemoteConfigFailureReason::Invalid, fetched, {}},
         {"[RemoteConfig] Fetch completed successfully!",
          "[RemoteConfig] Remote data loaded and ready (last fetch time 01/02/2026 03:04:05).",
          R"(ShowAllConfigs::: {"AB_inter_capping":30})"},
         true,
         true},
        {"throttled",
         KitTaskResult::Completed(),
         {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Throttled, {}, throttled},
         {"[RemoteConfig] Fetch completed successfully!", "[RemoteConfig] Fetch throttled until 01/02/2026 04:00:00"},
         std::nullopt,
         false},
        {"failed",
         KitTaskResult::Completed(),
         {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Error, {}, {}},
         {"[RemoteConfig] Fetch completed successfully!", "[RemoteConfig] Fetch failed for unknown reason"},
         std::nullopt,
         false},
        {"pending",
         KitTaskResult::Completed(),
         {RemoteConfigFetchStatus::Pending, RemoteConfigFailureReason::Invalid, {}, {}},
         {"[RemoteConfig] Fetch completed successfully!", "[RemoteConfig] Latest Fetch call still pending."},
         std::nullopt,
         false},
        {"failed for another reason",
         KitTaskResult::Completed(),
         {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Invalid, {}, {}},
         {"[RemoteConfig] Fetch completed successfully!"},
         std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        // The stored 12 and the fetched 30 differ, so the last checks of the loop tell which text
        // was kept.
        Preferences::Shared().SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AB_inter_capping":12})");
        // A new fake for each case starts its counts of fetches and defaults at zero. It has to be
        // current before Started, as Init is what leads to the fetch.
        remoteConfig = std::make_shared<FakeRemoteConfig>();
        // Every case carries the value 30, including those that fail. Keeping 12 then proves that
        // the value was ignored, not that none was on offer.
        remoteConfig->fetchAnswer = {c.result, c.info, {{"AB_inter_capping", "30"}}};
        RemoteConfig::SetCurrent(remoteConfig);
        std::optional<bool> called;
        FirebaseManager::onRemoteConfigFetchComplete = [&called](bool success) { called = success; };
        LogCapture log;
        FirebaseManager* firebase = Started();

        EXPECT_TRUE(log.Contains("Load EnableRemoteConfigModule"));
        ASSERT_EQ(remoteConfig->Fetches(), std::vector<double>{0});
        EXPECT_EQ(remoteConfig->SetDefaultsCount(), 1);
        // The kit is given an empty set of defaults; the fallback values come from the stored
        // text, the shipped text or the record instead.
        EXPECT_TRUE(remoteConfig->DefaultsGiven().empty());
        std::vector<std::string> remoteLines;
        // Only the lines about the remote configuration are kept, in the order logged. Other
        // messages do not matter here, but an extra, missing or reordered line among these fails
        // the comparison.
        for (const LogCapture::Line& line : log.Lines()) {
            if (line.text.starts_with("[RemoteConfig]") || line.text.starts_with("ShowAllConfigs")) {
                remoteLines.push_back(line.text);
            }
        }
        EXPECT_EQ(remoteLines, c.lines);
        EXPECT_EQ(called, c.callback);
        EXPECT_EQ(firebase->IsRemoteConfigFetchComplete(), c.complete);
        EXPECT_EQ(Stored(), c.complete ? R"({"AB_inter_capping":30})" : R"({"AB_inter_capping":12})");
        EXPECT_EQ(firebase->ParseConfig<FirebaseConfig>()->AB_inter_capping, c.complete ? 30 : 12);
    }
}

TEST_F(FirebaseManagerTest, ARemoteTextThatDoesNotReadIsLoggedAndNotStoredOverTheLastGoodOne) {
    Preferences::Shared().SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AB_inter_start_level":4})");
    // A text value without quotes, and a number where a text belongs.
    const std::vector<RemoteConfigValues> broken = {{{"AppId", "unquoted"}}, {{"AB_inter_start_level", R"("four")"}}};
    // The first text turns into {"AppId":unquoted}, which is not JSON at all. The second is valid
    // JSON and fails only when the text "four" meets a numeric field. Both must be caught before
    // the storing step.
    for (const RemoteConfigValues& values : broken) {
        SCOPED_TRACE(values[0].second);
        Clean();
        remoteConfig->fetchAnswer.values = values;
        LogCapture log;
        FirebaseManager* firebase = Started();
        // Completion speaks of the fetch and not of its content, so it is true even though the
        // content was rejected.
        EXPECT_TRUE(firebase->IsRemoteConfigFetchComplete());
        EXPECT_TRUE(log.Contains("ShowAllConfigs: the fetched configuration does not read as FirebaseConfig"));
        // Preferences are not reset inside the loop, so the second round also depends on the first
        // having left this text alone.
        EXPECT_EQ(Stored(), R"({"AB_inter_start_level":4})");
        EXPECT_EQ(firebase->ParseConfig<FirebaseConfig>()->AB_inter_start_level, 4);
    }
    // A stored text that does not read (a copy from an older build) gives the defaults, logged.
    Clean();
    Preferences::Shared().SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AB_inter_start_level":"x"})");
    // With the fetch faulted, the stored text is the only one in play, and the logged error must
    // come from reading it.
    remoteConfig->fetchAnswer.result = KitTaskResult::Faulted("offline");
    LogCapture log;
    auto config = Started()->ParseConfig<FirebaseConfig>();
    EXPECT_EQ(config->AB_inter_start_level, 1);
    EXPECT_TRUE(log.Contains("ParseConfig: error: "));
}

TEST_F(FirebaseManagerTest, AFailedDependencyCheckStillLoadsTheKnownConfiguration) {
    Preferences::Shared().SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AB_inter_capping":45})");
    // Has to be set before Started, as the check is made during Init and the frames after it.
    analytics->dependencyStatus = DependencyStatus::UnavailableUpdateRequired;
    LogCapture log;
    FirebaseManager* firebase = Started();
    EXPECT_FALSE(firebase->IsInitialized());
    EXPECT_EQ(firebase->dependencyStatus(), DependencyStatus::UnavailableUpdateRequired);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableUpdateRequired"));
    // A failed check stops the manager before any fetch, yet the stored 45 is still served below.
    EXPECT_TRUE(remoteConfig->Fetches().empty());
    EXPECT_EQ(firebase->ParseConfig<FirebaseConfig>()->AB_inter_capping, 45);

    // Until the check answers, nothing is initialised.
    Clean();
    // Held keeps the answer back until ReleaseHeld, so the frames stepped by Started pass without
    // one.
    analytics->dependencyTiming = KitTiming::Held();
    analytics->dependencyStatus = DependencyStatus::Available;
    FirebaseManager* waiting = Started();
    EXPECT_FALSE(waiting->IsInitialized());
    // This is the status before any answer; the Available set on the fake has not arrived yet.
    EXPECT_EQ(waiting->dependencyStatus(), DependencyStatus::UnavailableOther);
    analytics->ReleaseHeld();
    // The released answer still needs frames in which the manager can take it up.
    Steps(3);
    EXPECT_TRUE(waiting->IsInitialized());
    EXPECT_TRUE(FirebaseManager::isFirebaseAnalyticInitSuccess);
}

TEST_F(FirebaseManagerTest, TheConfigurationLogMasksTheKeys) {
    remoteConfig->fetchAnswer.values = {
        {"IronsourceAdsData", R"({"KeyAndroid":"7d2c9e1f3","KeyiOS":""})"},
        {"AppsflyerInfo", R"({"AppKey":"Qe7RtLw2bNx9KpVd3HsJcY","AppId":"id"})"},
        {"AB_inter_capping", "30"},
    };
    LogCapture log;
    Started();
    // Masking keeps the first two characters and turns each later one into an asterisk, so the
    // length stays visible. An empty key stays empty, and AppId, which is not treated as a key, is
    // left readable.
    EXPECT_TRUE(log.Contains(R"(ShowAllConfigs::: {"IronsourceAdsData":{"KeyAndroid":"7d*******","KeyiOS":""},)"
                             R"("AppsflyerInfo":{"AppKey":"Qe********************","AppId":"id"},"AB_inter_capping":30})"));
    // These look through all captured lines, so a key written by another message during the start
    // would fail here too.
    EXPECT_FALSE(log.Contains("7d2c9e1f3"));
    EXPECT_FALSE(log.Contains("Qe7WiMn3mFl3OdFk7YsUiT"));
    // Bare values, and a text that is not JSON at all.
    EXPECT_EQ(FirebaseManager::MaskKeys(R"({"mediationAppKey": 123456, "name":"keep"})"),
              R"({"mediationAppKey": 12****, "name":"keep"})");
    // The value has no closing quote, so masking runs to the end of the text. It works on plain
    // text and does not need the JSON to parse.
    EXPECT_EQ(FirebaseManager::MaskKeys(R"(broken "AppKey":"abcdef)"), R"(broken "AppKey":"ab****)");
    EXPECT_EQ(FirebaseManager::MaskKeys(R"("AppKey":"abcdef", oops)"), R"("AppKey":"ab****", oops)");
}

TEST_F(FirebaseManagerTest, TheShippedConfigurationIsTheRecordsDefaults) {
    auto shipped = ContentFolder::LoadText(FirebaseManager::ShippedConfigPath);
    ASSERT_TRUE(shipped.ok) << shipped.message;
    auto read = FirebaseManager::ReadConfig<FirebaseConfig>(shipped.value);
    ASSERT_TRUE(read.ok) << read.message;
    // This comparison cannot notice a field missing from the shipped file, since reading fills it
    // with the very default it is compared to. The count of top-level keys below catches that
    // case.
    EXPECT_EQ(JsonRecord::ToText(read.value), JsonRecord::ToText(FirebaseConfig{}));
    auto text = JsonText::Parse(shipped.value);
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text.value.size(), JsonRecord::ToJson(FirebaseConfig{}).size()) << "every field is shipped";
}

} // namespace
} // namespace ServicesTest

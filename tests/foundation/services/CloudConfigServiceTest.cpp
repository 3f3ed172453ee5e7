/*
 * Runs a cloud configuration service through its initialisation against a scripted transport, so
 * no request needs a network. The transport holds one answer per address and records what it was
 * asked for, while TableService notes which tables it held, its progress and the time when its own
 * initialisation began. The fixture installs the transport and two temporary folders in global
 * slots and empties those slots afterwards. A request copies its answer when it is made, so
 * answers must be scripted before the load starts. Tests then step frames, often one second long,
 * and compare the two sets of notes.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/services/GameServicesCloudConfigBase.h"
#include "foundation/services/RemoteConfigSwitch.h"
#include "foundation/storage/StorageReactive.h"
#include "foundation/storage/StorageTransport.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "tests/foundation/services/ServicesTestSupport.h"

using namespace Platform;
using Kirra3::ContentLoader::StorageOption;
using Kirra3::ContentLoader::StorageReactive;
using Kirra3::ContentLoader::StorageRequest;
using Kirra3::ContentLoader::StorageResponse;
using Kirra3::ContentLoader::StorageTransport;
using Tovrik::GameInitializer::GameServicesCloudConfigBase;
using Tovrik::GameInitializer::RemoteConfigSwitch;
using CloudConfig = GameServicesCloudConfigBase::CloudConfig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Answers table requests from a script. Answers come at the request's second poll (one frame
// after it started); a timed-out request fails once its time limit has passed in real time; a
// silent one never ends.
class ScriptedTransport : public StorageTransport {
public:
    enum class Kind { Succeed, Fail, TimeOut, Silent };
    struct Answer {
        // Failing is the default, so an address without a script behaves like a table that cannot
        // be fetched.
        Kind kind = Kind::Fail;
        std::string body;
    };

    void Script(const std::string& url, Kind kind, std::string body = {}) {
        // Scripting an address again replaces its answer for later requests; a request already
        // running keeps its own copy.
        _answers[url] = {kind, std::move(body)};
    }
    // The three lists grow together in Get, so the same index in each belongs to the same request.
    std::vector<std::string> requested;
    std::vector<int> timeouts;
    std::vector<std::int64_t> maxBytes;

    std::unique_ptr<StorageRequest> Get(const std::string& url, int timeoutSeconds, std::int64_t limit) override {
        requested.push_back(url);
        timeouts.push_back(timeoutSeconds);
        maxBytes.push_back(limit);
        auto found = _answers.find(url);
        return std::make_unique<Request>(found != _answers.end() ? found->second : Answer{}, timeoutSeconds);
    }

private:
    class Request : public StorageRequest {
    public:
        Request(Answer answer, int timeout) : _kind(answer.kind) {
            // The limit runs on the real-time clock from the moment the request is made, so tests
            // reach it by stepping long frames.
            _deadline = Time::RealtimeSinceStartup() + timeout;
            _response.ok = _kind == Kind::Succeed;
            _response.bytes.assign(answer.body.begin(), answer.body.end());
            _response.error =
                _kind == Kind::TimeOut ? "the request timed out" : (_response.ok ? "" : "HTTP 503");
        }
        bool IsDone() const override {
            // IsDone is const in the interface, which is why the counter is mutable. The first
            // poll returns false and the second true for both success and failure.
            ++_polls;
            switch (_kind) {
            case Kind::Succeed:
            case Kind::Fail:
                return _polls >= 2;
            case Kind::TimeOut:
                return Time::RealtimeSinceStartup() >= _deadline;
            case Kind::Silent:
                return false;
            }
            return false;
        }
        // A constant half makes overshoot visible: three running loads add up to 1.5, so a service
        // that merely summed them would report more than 1.
        float Progress() const override { return 0.5f; }
        const StorageResponse& Response() const override { return _response; }
        // Cancelling changes nothing, so a silent request stays unfinished even after the service
        // has stopped waiting for it.
        void Cancel() override {}

    private:
        Kind _kind;
        double _deadline = 0;
        mutable int _polls = 0;
        StorageResponse _response;
    };

    // The key is the whole address with its query part, so the same table with another version
    // number counts as a different entry.
    std::map<std::string, Answer> _answers;
};

// A cloud service that notes what its tables held when its initialisation began. Gated, it
// downloads only while the remote-configuration switch is on, as the game's cloud services do.
class TableService : public GameServicesCloudConfigBase {
public:
    bool gated = false;
    std::vector<std::string>* journal = nullptr;
    // One entry per configured table, in the same order. No value means the table was not held,
    // which differs from an empty string for a table held without content.
    std::vector<std::optional<std::string>> tablesAtInit;
    std::optional<std::string> firstTableAtInit;
    // Minus one lies outside the valid range of progress and time, so it shows that TaskInit has
    // not run.
    float progressAtInit = -1;
    double realtimeAtInit = -1;
    int initCount = 0;

    using GameServicesCloudConfigBase::FirstTableData;

protected:
    Task<void> TaskDownLoadCloudConfig(CancellationToken cancelToken) override {
        // Chooses between two download routes of the base class. Only the gated one asks the
        // remote-configuration switch, so ungated tests need no reader.
        if (gated) {
            return TaskDownLoadCloudConfigWhileRemoteConfig(std::move(cancelToken));
        }
        return GameServicesCloudConfigBase::TaskDownLoadCloudConfig(std::move(cancelToken));
    }
    Task<void> TaskInit(CancellationToken) override {
        ++initCount;
        if (journal != nullptr) {
            journal->push_back(ServicesTesting::Stamp() + ": init " + serviceName());
        }
        progressAtInit = GetProgress();
        realtimeAtInit = Time::RealtimeSinceStartup();
        // A service can be initialised twice in one test, and without this the second run would
        // append its tables to those of the first.
        tablesAtInit.clear();
        for (const auto& config : cloudConfigs()) {
            const auto& data = config.dataDownloaded();
            tablesAtInit.push_back(data ? std::optional<std::string>(std::string(data->begin(), data->end()))
                                        : std::nullopt);
        }
        if (const auto* first = FirstTableData()) {
            firstTableAtInit = std::string(first->begin(), first->end());
        }
        // Nothing is awaited above, so all the notes are taken at one moment. This statement is
        // what makes the function a coroutine.
        co_return;
    }
};

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& tag) {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and leaves
        // the real folder name in it.
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("pennfold-" + tag + "-XXXXXX")).string();
        // On failure the path stays empty, which the fixture checks before it uses the folder.
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TemporaryFolder() {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

const std::string LevelsUrl = "https://tables.example/levels.tsv?v=2";
const std::string ChestsUrl = "https://tables.example/chests.tsv?v=1";
const std::string RewardsUrl = "https://tables.example/rewards.tsv";

class CloudConfigService : public ServicesTesting::ServicesFixture {
protected:
    void SetUp() override {
        ServicesTesting::ServicesFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty folder path.
        ASSERT_FALSE(_data.Path().empty());
        ASSERT_FALSE(_content.Path().empty());
        DataFolder::SetOverride(_data.Path());
        ContentFolder::SetRoot(_content.Path());
        StorageTransport::SetCurrent(_transport);
    }
    void TearDown() override {
        // The base class is torn down while the transport and folders are still installed, and the
        // global slots are emptied after that. The folders are members, so they are deleted only
        // once TearDown has finished.
        ServicesTesting::ServicesFixture::TearDown();
        StorageTransport::SetCurrent(nullptr);
        ContentFolder::SetRoot({});
        DataFolder::SetOverride({});
        // A reader left in place would keep the switch on for later tests that expect it to be
        // off.
        RemoteConfigSwitch::SetReader(nullptr);
    }

    TableService* AddTableService(const std::string& name, std::vector<CloudConfig> configs) {
        auto* service = GameObject::Create(name, _root)->AddComponent<TableService>();
        service->SetServiceName(name);
        service->SetOrder(1);
        service->SetCloudConfigs(std::move(configs));
        // Points at the fixture's journal, so table services and plain services write into one
        // list and their order can be compared.
        service->journal = &journal;
        return service;
    }
    // The copy of a table shipped with the game, where the loader looks for it.
    void Ship(const std::string& url, const std::string& text) {
        // The loader's own function gives the file name, so the shipped copy lands where it will
        // be looked for and the test does not repeat how ids are formed.
        auto id = StorageReactive::GetStorageId(GameServicesCloudConfigBase::ConfigStoragePrefix, url);
        // ASSERT leaves only this helper, not the calling test, which then goes on without a
        // shipped copy.
        ASSERT_TRUE(id.ok) << id.message;
        std::filesystem::path path = _content.Path() / (id.value + ".bytes");
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Files::WriteAtomic(path, text).ok);
    }

    TemporaryFolder _data{"services-data"};
    TemporaryFolder _content{"services-content"};
    // Shared between the global slot and the fixture, so a test can still read the records while
    // the service uses the transport.
    std::shared_ptr<ScriptedTransport> _transport = std::make_shared<ScriptedTransport>();
};

TEST_F(CloudConfigService, FailedTableKeepsNothingAndInitialisationWaitsForEveryLoad) {
    LogCapture log;
    auto* initializer = MakeInitializer();
    auto* service =
        AddTableService("Chests", {CloudConfig("chests", ChestsUrl, ""), CloudConfig("levels", LevelsUrl, ""),
                                   CloudConfig("rewards", RewardsUrl, "")});
    _transport->Script(ChestsUrl, ScriptedTransport::Kind::Succeed, "chest rows");
    _transport->Script(LevelsUrl, ScriptedTransport::Kind::Fail);
    _transport->Script(RewardsUrl, ScriptedTransport::Kind::Succeed, "reward rows");

    // Nothing awaits the task; the frames stepped below drive it on.
    initializer->DoInit().Forget("test run");
    float highest = service->GetProgress();
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        // Progress is sampled after each frame, because an overshoot in the middle of the loads
        // would no longer show at the end.
        highest = std::max(highest, service->GetProgress());
        EXPECT_GE(service->GetProgress(), 0.0f);
    }
    EXPECT_THAT(_transport->requested, ElementsAre(ChestsUrl, LevelsUrl, RewardsUrl));
    // The time-out tests further down count their one-second frames against these 20 seconds.
    EXPECT_THAT(_transport->timeouts, ElementsAre(20, 20, 20));
    EXPECT_EQ(service->initCount, 1);
    // The failed table leaves a gap at its own place, so the third table does not move up to
    // second.
    EXPECT_THAT(service->tablesAtInit, ElementsAre("chest rows", std::nullopt, "reward rows"));
    EXPECT_EQ(service->firstTableAtInit, "chest rows");
    // A failed load counts as finished. Otherwise progress would stop at two thirds here.
    EXPECT_FLOAT_EQ(service->progressAtInit, 1.0f);
    EXPECT_LE(highest, 1.0f); // every load reports progress each frame; the sum would pass 1
    EXPECT_TRUE(service->isInitialized());
    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_TRUE(log.Contains("Chests | levels was not loaded: Can't Download the file"));
}

// Each table is asked for with the size limit the download settings give it by name; a table
// without an entry of its own takes the common limit.
TEST_F(CloudConfigService, EachTableIsAskedForWithItsOwnSizeLimit) {
    std::filesystem::create_directories(_content.Path() / "configs");
    // "chests" has no entry and takes the common 300, while "levels" has its own 100. The file is
    // written before DoInit, so it is there when the requests are made.
    ASSERT_TRUE(Files::WriteAtomic(_content.Path() / "configs" / "downloads.json",
                                   R"({"tableMaxBytes":300,"tables":[{"name":"levels","maxBytes":100}]})")
                    .ok);
    auto* initializer = MakeInitializer();
    AddTableService("Chests", {CloudConfig("chests", ChestsUrl, ""), CloudConfig("levels", LevelsUrl, "")});
    // No answers are scripted, so both requests fail. That does not matter here, as the limits are
    // recorded when the requests are made.
    initializer->DoInit().Forget("test run");
    Frames(2);
    EXPECT_THAT(_transport->requested, ElementsAre(ChestsUrl, LevelsUrl));
    EXPECT_THAT(_transport->maxBytes, ElementsAre(300, 100));
}

TEST_F(CloudConfigService, InitialisationStartsOnlyAfterTheWaitListAndTheDownloads) {
    auto* initializer = MakeInitializer();
    auto* before = AddService("Before", 0);
    // Three frames last longer than the download, so it is the wait list that holds the table
    // service back until frame 4.
    before->initFrames = 3;
    auto* service = AddTableService("Levels", {CloudConfig("levels", LevelsUrl, "")});
    service->SetWaitForServices({Ref<Tovrik::GameInitializer::GameServicesBase>(before)});
    _transport->Script(LevelsUrl, ScriptedTransport::Kind::Succeed, "level rows");

    initializer->DoInit().Forget("test run");
    Frames(6);
    // The table arrived in frame 1, but the service waits for Before, done in frame 3.
    EXPECT_THAT(journal, ElementsAre("f0 outside: init Before", "f3 update: done Before", "f3 end: ok Before",
                                     "f4 update: init Levels", "f4 end: ok Levels"));
    EXPECT_EQ(service->firstTableAtInit, "level rows");
}

TEST_F(CloudConfigService, TimedOutRequestCountsAsFinishedAndStillFallsBackToTheShippedCopy) {
    auto* initializer = MakeInitializer();
    auto* service = AddTableService(
        "Levels", {CloudConfig("levels", LevelsUrl, ""), CloudConfig("chests", ChestsUrl, "")});
    _transport->Script(LevelsUrl, ScriptedTransport::Kind::TimeOut);
    _transport->Script(ChestsUrl, ScriptedTransport::Kind::TimeOut);
    // Only the levels table gets a shipped copy. After the same time-out it is read from there,
    // while chests ends up with no data.
    Ship(LevelsUrl, "shipped level rows");

    initializer->DoInit().Forget("test run");
    // Nineteen seconds have passed, one short of the request limit, so the service must still be
    // waiting.
    Frames(19, 1.0);
    EXPECT_EQ(service->initCount, 0);
    EXPECT_LT(service->GetProgress(), 1.0f);
    // These frames bring the clock to 22 seconds. The requests end at 20, which leaves time to
    // read the shipped copy and initialise.
    Frames(3, 1.0);
    EXPECT_EQ(service->initCount, 1);
    // Starting before the limit plus the margin shows that the time-out itself ended the wait, not
    // the service giving up.
    EXPECT_LT(service->realtimeAtInit, 20.0 + GameServicesCloudConfigBase::GiveUpMarginSeconds);
    EXPECT_THAT(service->tablesAtInit, ElementsAre("shipped level rows", std::nullopt));
    // One more frame lets the initializer take note that the service is done.
    Frames(1, 1.0);
    EXPECT_TRUE(initializer->isInitialized());
}

TEST_F(CloudConfigService, LoadThatNeverAnswersIsGivenUpAfterItsLimit) {
    LogCapture log;
    auto* initializer = MakeInitializer();
    auto* service = AddTableService("Levels", {CloudConfig("levels", LevelsUrl, "")});
    _transport->Script(LevelsUrl, ScriptedTransport::Kind::Silent);

    initializer->DoInit().Forget("test run");
    // The transport never ends this request, so only the service's own limit can. At 24 seconds it
    // still waits and at 26 it has given up, so the request limit plus the margin falls between
    // the two.
    Frames(24, 1.0);
    EXPECT_EQ(service->initCount, 0);
    Frames(2, 1.0);
    EXPECT_EQ(service->initCount, 1);
    EXPECT_THAT(service->tablesAtInit, ElementsAre(std::nullopt));
    // A load that was given up counts as finished, just like a failed one.
    EXPECT_FLOAT_EQ(service->progressAtInit, 1.0f);
    EXPECT_TRUE(log.Contains("Levels | levels gave no answer in time"));
    Frames(1, 1.0);
    EXPECT_TRUE(initializer->isInitialized());
}

TEST_F(CloudConfigService, RemoteConfigSwitchOffMeansNoDownload) {
    auto* initializer = MakeInitializer();
    auto* service = AddTableService("Levels", {CloudConfig("levels", LevelsUrl, "")});
    service->gated = true;
    _transport->Script(LevelsUrl, ScriptedTransport::Kind::Succeed, "level rows");
    // With no reader set the switch is off.
    EXPECT_FALSE(RemoteConfigSwitch::IsOn());

    initializer->DoInit().Forget("test run");
    EXPECT_EQ(service->initCount, 1); // nothing to wait for: initialised within DoInit
    Frames(2);
    EXPECT_THAT(_transport->requested, IsEmpty());
    EXPECT_EQ(service->firstTableAtInit, std::nullopt);
    EXPECT_TRUE(initializer->isInitialized());

    bool switchOn = true;
    RemoteConfigSwitch::SetReader([&] { return switchOn; });
    // The service is already initialised at this point. That this load does fetch the table shows
    // that the switch is asked again for each load and not remembered from the first.
    service->DoLoadService(nullptr, nullptr, {}, true).Forget("with the switch on");
    Frames(3);
    // The list covers both runs, so a single entry also proves that the first one requested
    // nothing.
    EXPECT_THAT(_transport->requested, ElementsAre(LevelsUrl));
    EXPECT_EQ(service->firstTableAtInit, "level rows");
    EXPECT_TRUE(service->isInitialized());
}

TEST_F(CloudConfigService, EmptyTableListDownloadsNothingAndReadsNoTable) {
    // The switch is on and the service gated, so the empty list is the only reason why nothing is
    // requested.
    RemoteConfigSwitch::SetReader([] { return true; });
    auto* initializer = MakeInitializer();
    auto* service = AddTableService("Chests", {});
    service->gated = true;

    initializer->DoInit().Forget("test run");
    EXPECT_EQ(service->initCount, 1);
    // Without tables the result is a null pointer, so callers have to test it before reading, as
    // TaskInit does.
    EXPECT_EQ(service->FirstTableData(), nullptr);
    // With no loads to average, progress has to count as complete and not as 0.
    EXPECT_FLOAT_EQ(service->GetProgress(), 1.0f);
    Frames(1);
    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_THAT(_transport->requested, IsEmpty());
}

TEST_F(CloudConfigService, UrlChoiceFollowsDebugThenRemoteThenNormalAddress) {
    MakeInitializer();
    auto* service = AddTableService("Levels", {});
    struct Case {
        bool useDebug;
        std::string urlFirebase;
        std::string expectedUrl;
        StorageOption expectedOption;
    };
    // The debug address wins even when a remote one is set, and its option leaves out the embedded
    // copy. Without debug, a remote address replaces the normal one if it is not empty, and the
    // option stays the same.
    const std::vector<Case> cases = {
        {false, "", "https://a.example/normal", StorageOption::CloudPrioritizedAndEmbed},
        {false, "https://a.example/remote", "https://a.example/remote",
         StorageOption::CloudPrioritizedAndEmbed},
        {true, "", "https://a.example/debug", StorageOption::CloudPrioritized},
        {true, "https://a.example/remote", "https://a.example/debug", StorageOption::CloudPrioritized},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a remote address from the case before cannot carry over. The
        // service is shared, which is why its debug setting is written every time.
        CloudConfig config("levels", "https://a.example/normal", "https://a.example/debug");
        config.SetUrlFireBase(c.urlFirebase);
        service->SetUseDebug(c.useDebug);
        auto [url, option] = service->GetUrlConfig(config);
        EXPECT_EQ(url, c.expectedUrl) << "debug " << c.useDebug << ", remote '" << c.urlFirebase << "'";
        EXPECT_TRUE(option == c.expectedOption)
            << "debug " << c.useDebug << ", remote '" << c.urlFirebase << "'";
    }
}

} // namespace

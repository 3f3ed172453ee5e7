/*
 * Runs whole loads against the scripted transport and checks which source wins, what ends up in
 * the cache, and when progress and completion are reported. Most tests go through RunLoad, which
 * subscribes, starts the load and steps frames until it completes. Tests about timing, ownership
 * or joins drive the load themselves. Results are read from the load object, and the side effects
 * from the transport's records and the data folder.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/storage/BytesStorageReactive.h"
#include "foundation/storage/ObservableReactive.h"
#include "foundation/storage/TextStorageReactive.h"
#include "platform/core/Log.h"
#include "tests/foundation/storage/StorageLoaderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace Kirra3::ContentLoader;
using Platform::LogCapture;

constexpr const char* Url = "https://cdn.test/maps/m1.json?v=2";
// Must stay in step with the address above: prefix "default", last segment "m1.json" and version
// 2. Otherwise the copies placed by the tests would not be found by the loader.
constexpr const char* Id = "storages/default/m1.json_v2";

// Broken means that a folder stands where the cached file should be, so the copy exists but cannot
// be read.
enum class Local { None, Good, Broken };

// One row of the source table: the option and the state of the three sources, followed by the
// expected kind, message, text, number of requests and cache content.
struct SourceCase {
    const char* label;
    StorageOption option;
    bool embedded;
    Local local;
    bool cloudOk;
    LoadType type;
    const char* message;
    const char* text;
    int requests;
    // What the local copy holds afterwards; nothing: no file.
    std::optional<std::string> cacheAfter;
};

class StorageReactiveTest : public StorageTesting::LoaderFixture {
protected:
    // Starts a text load and steps frames until it completes; gives whether it completed before
    // the start returned.
    bool RunLoad(TextStorageReactive& load, const std::string& url, StorageOption option, int& completions) {
        // Subscribed before the start, because a load may complete inside it and the event would
        // be missed. The listener keeps a reference to the caller's counter, which has to outlive
        // the load and be 0 on entry.
        load.OnCompletedLoadData.Add([&](StorageReactive&) { ++completions; });
        load.OnStartLoadData(*_owner, url, 20, option);
        // Read before the first frame, so it tells a completion inside the start from one on a
        // later frame.
        bool atOnce = completions == 1;
        // Ten frames are more than the scripted answers need. The limit turns a load that never
        // completes into a failed check instead of an endless loop.
        for (int frame = 0; frame < 10 && completions == 0; ++frame) {
            Frames(1);
        }
        return atOnce;
    }
};

TEST_F(StorageReactiveTest, EachOptionTriesItsSourcesInOrder) {
    // Normal tries the shipped copy, then the cached one, then the download. CloudPrioritized
    // downloads first and falls back to the cached copy, then the shipped one. CloudOnly and
    // NeedEmBed have no fallback and pass on the request's own error, while the others report a
    // general message. Of these two, NeedEmBed writes the download to the cache and CloudOnly does
    // not. A cached copy reports "DONE" when it is chosen directly, but an empty message after a
    // failed download.
    const std::vector<SourceCase> cases = {
        {"normal: shipped copy first", StorageOption::Normal, true, Local::Good, true, LoadType::Embed, "", "embedded",
         0, "local"},
        {"normal: cached copy next", StorageOption::Normal, false, Local::Good, true, LoadType::Local, "DONE", "local",
         0, "local"},
        {"normal: download, cached", StorageOption::Normal, false, Local::None, true, LoadType::Cloud, "DONE", "cloud",
         1, "cloud"},
        {"normal: download fails", StorageOption::Normal, false, Local::None, false, LoadType::Error,
         "Can't Download the file", "", 1, std::nullopt},
        {"prioritized: download first", StorageOption::CloudPrioritized, true, Local::Good, true, LoadType::Cloud,
         "DONE", "cloud", 1, "cloud"},
        {"prioritized: cached copy on failure", StorageOption::CloudPrioritized, true, Local::Good, false,
         LoadType::Local, "", "local", 1, "local"},
        {"prioritized: shipped copy on failure", StorageOption::CloudPrioritized, true, Local::None, false,
         LoadType::Embed, "Can't Download the file", "embedded", 1, std::nullopt},
        {"prioritized: nothing at all", StorageOption::CloudPrioritized, false, Local::None, false, LoadType::Error,
         "Can't Download the file", "", 1, std::nullopt},
        {"prioritized: broken cache then shipped copy", StorageOption::CloudPrioritized, true, Local::Broken, false,
         LoadType::Embed, "Can't Download the file", "embedded", 1, std::nullopt},
        {"prioritized and embed: shipped copy on failure", StorageOption::CloudPrioritizedAndEmbed, true, Local::None,
         false, LoadType::Embed, "Can't Download the file", "embedded", 1, std::nullopt},
        {"cloud only: not cached", StorageOption::CloudOnly, true, Local::None, true, LoadType::Cloud, "DONE", "cloud",
         1, std::nullopt},
        {"cloud only: the request's own error", StorageOption::CloudOnly, true, Local::Good, false, LoadType::Error,
         "HTTP 503", "", 1, "local"},
        {"need embed: cached", StorageOption::NeedEmBed, true, Local::None, true, LoadType::Cloud, "DONE", "cloud", 1,
         "cloud"},
        {"need embed: the request's own error", StorageOption::NeedEmBed, true, Local::Good, false, LoadType::Error,
         "HTTP 503", "", 1, "local"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.label);
        // Each row starts with empty folders and a fresh transport, so the request count and cache
        // content belong to that row alone.
        StartOver();
        if (entry.embedded) {
            ShipEmbedded(Id, "embedded");
        }
        if (entry.local == Local::Good) {
            CacheLocal(Id, "local");
        } else if (entry.local == Local::Broken) {
            BreakLocal(Id);
        }
        if (entry.cloudOk) {
            _transport->Succeed(Url, "cloud");
        } else {
            _transport->Fail(Url, "HTTP 503");
        }

        auto load = std::make_shared<TextStorageReactive>();
        int completions = 0;
        bool atOnce = RunLoad(*load, Url, entry.option, completions);
        // Runs past the end of the load, so that a second completion would show in the count
        // below.
        Frames(2);

        EXPECT_EQ(completions, 1);
        // A shipped copy used without a request is the one source in the table that completes
        // inside the start. A cached copy takes at least one frame, even though nothing is
        // downloaded.
        EXPECT_EQ(atOnce, entry.type == LoadType::Embed && entry.requests == 0);
        EXPECT_EQ(load->ReceiveData().loadType, entry.type);
        EXPECT_EQ(load->ReceiveData().message, entry.message);
        EXPECT_EQ(load->text(), entry.text);
        EXPECT_EQ(static_cast<int>(_transport->Requested().size()), entry.requests);
        fs::path cache = _data.Path() / Id;
        // The row with the broken copy is left out of the file check, because there the path is
        // still occupied by the folder.
        if (entry.cacheAfter) {
            EXPECT_EQ(ReadFile(cache), *entry.cacheAfter);
        } else if (entry.local != Local::Broken) {
            EXPECT_FALSE(fs::exists(cache));
        }
    }
}

TEST_F(StorageReactiveTest, ABrokenCachedCopyIsReplacedByAFreshDownload) {
    _transport->Succeed(Url, "cloud");
    CacheLocal(Id, "stale");
    fs::path cache = _data.Path() / Id;
    // An unreadable cached copy (a folder where the file should be).
    fs::remove(cache);
    // The file placed above has to be gone by now, since a folder cannot be created where a file
    // stands.
    BreakLocal(Id);

    LogCapture log;
    auto load = std::make_shared<TextStorageReactive>();
    int completions = 0;
    RunLoad(*load, Url, StorageOption::Normal, completions);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(load->ReceiveData().loadType, LoadType::Cloud);
    EXPECT_EQ(load->text(), "cloud");
    EXPECT_EQ(load->absoluteUrl(), Url);
    // The unreadable copy leads to one download, not to an error or repeated attempts.
    ASSERT_EQ(_transport->Requested().size(), 1u);
    // The folder in the way cannot be replaced; that is logged, and the load still succeeded.
    EXPECT_TRUE(log.Contains("[FileHelper] could not write"));

    // With a readable file again the next download caches normally.
    fs::remove_all(cache);
    CacheLocal(Id, "broken");
    _transport->Succeed("https://cdn.test/maps/m1.json?v=2", "fresh");
    auto again = std::make_shared<TextStorageReactive>();
    int againCompletions = 0;
    // The download has to be preferred here: under Normal the readable cached copy would be served
    // and nothing would be written.
    RunLoad(*again, Url, StorageOption::CloudPrioritized, againCompletions);
    EXPECT_EQ(ReadFile(cache), "fresh");
}

TEST_F(StorageReactiveTest, AFailedCacheWriteLeavesThePreviousCopyWhole) {
    CacheLocal(Id, "previous");
    _transport->Succeed(Url, "newer");
    // The fault applies to the whole process, so it covers just this load and is set back to None
    // before the results are checked. Left on, it would make later writes fail, in other tests
    // too.
    Platform::Files::InjectWriteFaultForTests(Platform::Files::WriteFault::Rename);
    LogCapture log;
    auto load = std::make_shared<TextStorageReactive>();
    int completions = 0;
    RunLoad(*load, Url, StorageOption::CloudPrioritized, completions);
    Platform::Files::InjectWriteFaultForTests(Platform::Files::WriteFault::None);

    // Caching is secondary to the load: the caller still receives the downloaded text as a
    // success, and the failed write appears in the log alone.
    EXPECT_EQ(load->ReceiveData().loadType, LoadType::Cloud);
    EXPECT_EQ(load->text(), "newer");
    EXPECT_TRUE(log.Contains("[FileHelper] could not write"));
    EXPECT_EQ(ReadFile(_data.Path() / Id), "previous");
}

TEST_F(StorageReactiveTest, AddressesThatNameNothingEndAsErrorsAtOnce) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "URL is Empty"},
        {"  \t", "URL is Empty"},
        {"maps/m1.json", "is malformed"},
        {"/maps/m1.json?v=2", "is malformed"},
        {"https//cdn.test/m1.json", "is malformed"},
        {"https://cdn .test/m1.json", "is malformed"},
    };
    for (const auto& [url, message] : cases) {
        SCOPED_TRACE(url);
        auto load = std::make_shared<TextStorageReactive>();
        int completions = 0;
        // The option allows both fallbacks, yet the load ends inside the start: without a valid
        // address there is no id by which to look up a cached or shipped copy.
        EXPECT_TRUE(RunLoad(*load, url, StorageOption::CloudPrioritizedAndEmbed, completions));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(load->ReceiveData().loadType, LoadType::Error);
        EXPECT_NE(load->ReceiveData().message.find(message), std::string::npos) << load->ReceiveData().message;
    }
    // The address is checked before the transport is asked, so none of these loads made a request.
    EXPECT_TRUE(_transport->Requested().empty());
}

TEST_F(StorageReactiveTest, OnlyHttpsAddressesAreDownloaded) {
    // The scheme is not part of the id, so this one shipped file serves as the fallback for the
    // three addresses below.
    ShipEmbedded("storages/default/m1.json_v2", "embedded");
    for (const char* url : {"http://cdn.test/maps/m1.json?v=2", "ftp://cdn.test/maps/m1.json?v=2",
                            "file:///etc/maps/m1.json?v=2"}) {
        SCOPED_TRACE(url);
        auto strict = std::make_shared<TextStorageReactive>();
        int completions = 0;
        RunLoad(*strict, url, StorageOption::CloudOnly, completions);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(strict->ReceiveData().loadType, LoadType::Error);
        EXPECT_NE(strict->ReceiveData().message.find("only https"), std::string::npos);

        // A refused address fails like a failed download, so the shipped copy still serves.
        auto fallback = std::make_shared<TextStorageReactive>();
        // The counter is used for both loads and must return to 0, because RunLoad steps frames
        // just while it is 0.
        completions = 0;
        RunLoad(*fallback, url, StorageOption::CloudPrioritizedAndEmbed, completions);
        EXPECT_EQ(fallback->ReceiveData().loadType, LoadType::Embed);
        EXPECT_EQ(fallback->text(), "embedded");
    }
    // The scheme is refused before a request is made, even with CloudOnly, where no other source
    // could answer.
    EXPECT_TRUE(_transport->Requested().empty());
}

TEST_F(StorageReactiveTest, ProgressIsReportedEachFrameAndEndsWithOne) {
    // Done at the fourth poll. The first poll happens inside the start and reports 0.5, the next
    // two frames report 0.5 each, and the third frame finds the request done and reports 1. The
    // remaining two of the five frames must add nothing.
    _transport->Script(Url, {true, "cloud", {}, 4});
    // The constructor argument is the id's prefix, which is why the storage id checked at the end
    // lies below "configs".
    auto load = std::make_shared<BytesStorageReactive>("configs");
    std::vector<float> progress;
    int completions = 0;
    load->OnProgressLoadData.Add([&](float value) { progress.push_back(value); });
    load->OnCompletedLoadData.Add([&](StorageReactive&) { ++completions; });
    load->OnStartLoadData(*_owner, Url, 20, StorageOption::CloudOnly);
    EXPECT_EQ(progress, (std::vector<float>{0.5f}));
    Frames(5);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(completions, 1);
    ASSERT_NE(load->bytes(), nullptr);
    EXPECT_EQ(std::string(load->bytes()->begin(), load->bytes()->end()), "cloud");
    // The timeout given to the start reaches the transport unchanged.
    EXPECT_EQ(_transport->Timeouts(), (std::vector<int>{20}));
    EXPECT_EQ(load->storageId(), "storages/configs/m1.json_v2");
}

TEST_F(StorageReactiveTest, ALoadTheCallerLetsGoOfStillCompletes) {
    _transport->Succeed(Url, "cloud");
    int completions = 0;
    std::string text;
    {
        auto load = std::make_shared<TextStorageReactive>();
        // The listener reads the load from its argument. Capturing the shared pointer by value
        // would keep the load alive and defeat the test, and a reference to it would dangle once
        // the block ends.
        load->OnCompletedLoadData.Add([&](StorageReactive& done) {
            ++completions;
            text = static_cast<TextStorageReactive&>(done).text();
        });
        // The caller's pointer goes away right after this call, so the running load has to keep
        // itself alive until it has reported.
        load->OnStartLoadData(*_owner, Url, 20, StorageOption::CloudOnly);
    }
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(text, "cloud");
}

TEST_F(StorageReactiveTest, AnInactiveOwnerEndsTheLoadAsAnError) {
    _transport->Succeed(Url, "cloud");
    // An inactive owner cannot run the load over frames, so the load must end inside the start
    // instead of waiting forever.
    _owner->GetGameObject().SetActive(false);
    LogCapture log;
    auto load = std::make_shared<TextStorageReactive>();
    int completions = 0;
    EXPECT_TRUE(RunLoad(*load, Url, StorageOption::CloudOnly, completions));
    EXPECT_EQ(load->ReceiveData().loadType, LoadType::Error);
    EXPECT_EQ(completions, 1);

    auto orphan = std::make_shared<TextStorageReactive>();
    int orphanCompletions = 0;
    orphan->OnCompletedLoadData.Add([&](StorageReactive&) { ++orphanCompletions; });
    // A null owner is accepted and treated the same way: one completion, an error, and no request.
    orphan->OnStartLoadData(nullptr, Url, 20, StorageOption::CloudOnly);
    EXPECT_EQ(orphanCompletions, 1);
    EXPECT_EQ(orphan->ReceiveData().loadType, LoadType::Error);
    EXPECT_TRUE(_transport->Requested().empty());
}

TEST_F(StorageReactiveTest, StartingAgainSupersedesTheRunningLoad) {
    _transport->Succeed(Url, "first");
    _transport->Succeed("https://cdn.test/maps/m2.json", "second");
    auto load = std::make_shared<TextStorageReactive>();
    std::vector<std::string> texts;
    // One listener serves both starts, so a late completion of the first load would add a second
    // entry to the list.
    load->OnCompletedLoadData.Add([&](StorageReactive&) { texts.push_back(load->text()); });
    load->OnStartLoadData(*_owner, Url, 20, StorageOption::CloudOnly);
    // Starting again while the first request is pending cancels that request, and the first load
    // never reports. The cancel count of 1 shows that it was really stopped and not just ignored.
    load->OnStartLoadData(*_owner, "https://cdn.test/maps/m2.json", 20, StorageOption::CloudOnly);
    Frames(3);
    EXPECT_EQ(texts, (std::vector<std::string>{"second"}));
    EXPECT_EQ(_transport->CancelledCount(), 1);
}

TEST_F(StorageReactiveTest, AJoinReportsMeanProgressAndCompletesOnceAfterEveryLoad) {
    // Both loads are polled once inside their start. Two frames bring each to its third poll,
    // which finishes the first load while the second still needs two more, so the join must not
    // have completed yet.
    _transport->Script(Url, {true, "one", {}, 3});
    _transport->Script("https://cdn.test/maps/m2.json", {false, {}, "HTTP 500", 5});
    auto first = std::make_shared<TextStorageReactive>();
    auto second = std::make_shared<TextStorageReactive>();
    auto join = ObservableReactive::WhenAll({first, second});
    std::vector<float> progress;
    std::vector<bool> completed;
    join->SubscribeOneProgress([&](float value) { progress.push_back(value); });
    join->SubscribeOneData([&](bool isAllSuccess, const ObservableReactive::Storages& storages) {
        // Collected in a list so that the single entry proves one completion. Its value is false
        // because one of the two loads failed.
        completed.push_back(isAllSuccess);
        EXPECT_EQ(storages.size(), 2u);
    });
    first->OnStartLoadData(*_owner, Url, 20, StorageOption::CloudOnly);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 0.25f); // 0.5 from one load, 0 from the other
    second->OnStartLoadData(*_owner, "https://cdn.test/maps/m2.json", 20, StorageOption::CloudOnly);
    Frames(2);
    EXPECT_TRUE(completed.empty());
    Frames(5);
    EXPECT_EQ(completed, (std::vector<bool>{false}));
    // A failed load keeps its last progress instead of jumping to 1, so the mean ends at 0.75.
    EXPECT_FLOAT_EQ(progress.back(), 0.75f); // 1 and 0.5
    EXPECT_EQ(first->OnCompletedLoadData.Count(), 0); // the join let go of its loads
}

TEST_F(StorageReactiveTest, AJoinOverNoLoadsOrFinishedLoadsCompletesAtOnce) {
    auto empty = ObservableReactive::WhenAll({});
    std::vector<bool> completed;
    // The join is already complete when this listener is added, so a late subscriber has to be
    // called at once. No loads count as success.
    empty->SubscribeOneData([&](bool isAllSuccess, const ObservableReactive::Storages&) { completed.push_back(isAllSuccess); });
    EXPECT_EQ(completed, (std::vector<bool>{true}));

    // A shipped copy ends inside the start; a join attached before still sees it.
    ShipEmbedded(Id, "embedded");
    auto load = std::make_shared<TextStorageReactive>();
    auto join = ObservableReactive::WhenAll({load});
    join->SubscribeOneData([&](bool isAllSuccess, const ObservableReactive::Storages&) { completed.push_back(isAllSuccess); });
    // With the shipped copy in place, Normal completes inside this call, so no frames are stepped
    // before the checks.
    load->OnStartLoadData(*_owner, Url, 20, StorageOption::Normal);
    // Both joins report into the same list: the first entry comes from the empty join and the
    // second from this one.
    EXPECT_EQ(completed, (std::vector<bool>{true, true}));
    EXPECT_TRUE(join->IsCompleted());
}

} // namespace

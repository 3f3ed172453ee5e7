/*
 * Checks a store that holds ints, floats and strings by key and writes them to preferences.json on
 * Save. A second Preferences object on the same path plays the part of a program restart, so what
 * it returns must have come from the file. For damaged files the tests write the content first and
 * then expect that readable entries load, that one error is logged and that the damaged file is
 * kept under another name.
 */
#include "platform/io/Preferences.h"

#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "tests/platform/io/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Pennfold::IoTesting {
namespace {

namespace fs = std::filesystem;
using Platform::Files;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Preferences;

// Lists the copies of damaged files in the folder. rfind with position 0 matches only at the start
// of the name, so preferences.json itself is not counted.
std::vector<fs::path> SetAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("preferences.json.unreadable-", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class PreferencesTest : public testing::Test {
protected:
    fs::path File() const { return _folder.Path() / "preferences.json"; }
    TemporaryFolder _folder;
};

TEST_F(PreferencesTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    {
        // The inner block ends this store before the file is opened again.
        Preferences preferences(File());
        preferences.SetInt("GMTool2_CacheShow", 1);
        preferences.SetFloat("volume", 0.1f);
        preferences.SetString("GM_LOCAL_CACHE_DATA", R"({"isSkipTutorial":true})");
        preferences.SetString("empty", "");
        preferences.SetInt("gone", 5);
        preferences.DeleteKey("gone");
        auto saved = preferences.Save();
        ASSERT_TRUE(saved.ok) << saved.message;
        preferences.SetInt("GMTool2_CacheShow", 0); // never saved
    }
    Preferences restarted(File());
    // Reading 1 and not 0 also shows that destroying the first store did not save the later
    // change.
    EXPECT_EQ(restarted.GetInt("GMTool2_CacheShow"), 1);
    EXPECT_EQ(restarted.GetFloat("volume"), 0.1f);
    EXPECT_EQ(restarted.GetString("GM_LOCAL_CACHE_DATA"), R"({"isSkipTutorial":true})");
    // An empty string is a stored value; HasKey tells it from a key that is missing.
    EXPECT_TRUE(restarted.HasKey("empty"));
    EXPECT_FALSE(restarted.HasKey("gone"));
    EXPECT_TRUE(SetAsideFiles(_folder.Path()).empty());
}

TEST_F(PreferencesTest, MissingKeysAndOtherKindsGiveTheDefault) {
    Preferences preferences(File());
    preferences.SetInt("count", 3);
    EXPECT_EQ(preferences.GetInt("missing", 7), 7);
    // The stored int 3 is not converted to 3.0; asking for another kind gives the caller's
    // default.
    EXPECT_EQ(preferences.GetFloat("count", 2.5f), 2.5f);
    EXPECT_EQ(preferences.GetString("count", "none"), "none");
    preferences.SetString("count", "three"); // a key holds one kind at a time
    EXPECT_EQ(preferences.GetInt("count", -1), -1);
    EXPECT_EQ(preferences.GetString("count"), "three");
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheStoreAndTheFileAfterSave) {
    Preferences preferences(File());
    preferences.SetInt("a", 1);
    preferences.SetString("b", "x");
    ASSERT_TRUE(preferences.Save().ok);
    preferences.DeleteAll();
    EXPECT_FALSE(preferences.HasKey("a"));
    ASSERT_TRUE(preferences.Save().ok);
    // The first save put "b" into the file, so its absence shows that the second save wrote the
    // emptied store.
    EXPECT_FALSE(Preferences(File()).HasKey("b"));
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheLastSavedFile) {
    Preferences preferences(File());
    preferences.SetInt("a", 1);
    ASSERT_TRUE(preferences.Save().ok);
    preferences.SetInt("a", 2);
    // The fault is set by a static call and not on this store, so it is taken back right after the
    // save, before it can reach other writes.
    Files::InjectWriteFaultForTests(Files::WriteFault::Flush);
    auto saved = preferences.Save();
    Files::InjectWriteFaultForTests(Files::WriteFault::None);
    EXPECT_FALSE(saved.ok);
    // The store in memory holds 2 by now; the file must still give the 1 from the save that
    // worked.
    EXPECT_EQ(Preferences(File()).GetInt("a"), 1);
}

// content is the raw text of the file, and reasonPart a piece of the reason that the log line must
// give.
struct CorruptCase {
    const char* content;
    int readableCount; // values that still load ("keep" = 9)
    const char* reasonPart;
};

void PrintTo(const CorruptCase& testCase, std::ostream* out) {
    *out << testCase.content;
}

class CorruptPreferencesTest : public PreferencesTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferencesTest, LoadsWhatReadsLogsOnceAndSetsTheFileAside) {
    const CorruptCase& testCase = GetParam();
    ASSERT_TRUE(Files::WriteAtomic(File(), std::string(testCase.content)).ok);

    // Capturing starts before the store is made, so that whatever loading logs is counted.
    LogCapture log;
    Preferences preferences(File());

    EXPECT_EQ(preferences.HasKey("keep"), testCase.readableCount > 0);
    if (testCase.readableCount > 0) {
        EXPECT_EQ(preferences.GetInt("keep"), 9);
    }
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(File().string()), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(testCase.reasonPart), std::string::npos) << lines[0].text;

    auto aside = SetAsideFiles(_folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    // The copy must hold the damaged text unchanged, and the log line must name it so that it can
    // be found.
    EXPECT_EQ(Files::ReadText(aside[0]).value, testCase.content);
    EXPECT_NE(lines[0].text.find(aside[0].filename().string()), std::string::npos);

    // The next save writes a clean file; the set-aside copy stays.
    preferences.SetInt("after", 1);
    ASSERT_TRUE(preferences.Save().ok);
    // Loading the newly written file must log nothing and set nothing else aside.
    LogCapture quiet;
    EXPECT_EQ(Preferences(File()).GetInt("after"), 1);
    EXPECT_TRUE(quiet.Lines().empty());
    EXPECT_EQ(SetAsideFiles(_folder.Path()).size(), 1u);
}

// An entry is an object naming its kind, as in "keep":{"int":9}. The first four texts fail as a
// whole, so even "keep" is lost in the one that lacks its last brace. In the other four only the
// bad entry is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptPreferencesTest,
    testing::Values(CorruptCase{"", 0, "JSON parse error"},
                    CorruptCase{"{\"keep\":{\"int\":9}", 0, "JSON parse error"},
                    CorruptCase{"\x01\x02garbage", 0, "JSON parse error"},
                    CorruptCase{"[1,2]", 0, "expected a JSON object, found array"},
                    CorruptCase{R"({"keep":{"int":9},"bad":{"int":"x"}})", 1,
                                "bad: expected an integer, found string"},
                    CorruptCase{R"({"keep":{"int":9},"big":{"int":3000000000}})", 1, "out of range for int"},
                    CorruptCase{R"({"keep":{"int":9},"odd":{"bool":true}})", 1, "unknown kind \"bool\""},
                    CorruptCase{R"({"keep":{"int":9},"bare":4})", 1, "bare: expected an object"}));

TEST_F(PreferencesTest, SharedStoreLivesInTheDataFolder) {
    Platform::DataFolder::SetOverride(_folder.Path() / "data");
    // Drops a shared store made earlier, which could still belong to another folder.
    Preferences::ResetShared();
    Preferences::Shared().SetString("k", "v");
    ASSERT_TRUE(Preferences::Shared().Save().ok);
    EXPECT_TRUE(fs::is_regular_file(_folder.Path() / "data" / "preferences.json"));

    // Without this reset the value could come from memory and would not prove that the file was
    // read.
    Preferences::ResetShared();
    EXPECT_EQ(Preferences::Shared().GetString("k"), "v");

    // The shared store and the override are static and would outlast this test, so both are put
    // back.
    Preferences::ResetShared();
    Platform::DataFolder::SetOverride({});
}

} // namespace
} // namespace Pennfold::IoTesting

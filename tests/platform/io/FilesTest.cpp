/*
 * Checks that files are written whole or not at all, that faults come back as results with a
 * message, and that temporary files do not pile up. The tests work in a folder of their own and
 * count its entries after a write, because a forgotten temporary file would show up there. Some
 * failures are injected at a chosen step through a process-wide switch, others are provoked with
 * real files and folders in the way. The last test covers the clean-up of temporary files whose
 * process has ended.
 */
#include "platform/io/Files.h"

#include "tests/platform/io/TemporaryFolder.h"
#include "tests/support/EndedProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace Pennfold::IoTesting {
namespace {

namespace fs = std::filesystem;
using Platform::Files;

// Counts files and folders directly inside, hidden ones included, so a temporary name with a
// leading dot is seen as well. The folder must exist, or the iterator throws.
int FilesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

class FilesTest : public testing::Test {
protected:
    // The fault is static and would outlive the test; clearing it here also covers a test that an
    // ASSERT ends early.
    void TearDown() override { Files::InjectWriteFaultForTests(Files::WriteFault::None); }

    TemporaryFolder _folder;
};

TEST_F(FilesTest, WriteAtomicReplacesTheFileAndMakesMissingFolders) {
    fs::path target = _folder.Path() / "a" / "b" / "Data_UserData";
    ASSERT_TRUE(Files::WriteAtomic(target, std::string("first")).ok);
    auto written = Files::WriteAtomic(target, std::string("second, longer"));
    ASSERT_TRUE(written.ok) << written.message;

    auto read = Files::ReadText(target);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.value, "second, longer");
    EXPECT_EQ(FilesIn(target.parent_path()), 1) << "no temporary file left behind";
}

class AtomicWriteFaultTest : public FilesTest, public testing::WithParamInterface<Files::WriteFault> {};

TEST_P(AtomicWriteFaultTest, FailureLeavesTheOldFileWholeAndNoTemporaryFile) {
    fs::path target = _folder.Path() / "prefs.json";
    // The old content has to be in place before the fault is armed, or there would be nothing to
    // protect.
    ASSERT_TRUE(Files::WriteAtomic(target, std::string("{\"old\":1}")).ok);

    Files::InjectWriteFaultForTests(GetParam());
    // Much longer than the nine bytes it would replace, so a partial overwrite could not be
    // mistaken for the old file.
    auto result = Files::WriteAtomic(target, std::string(100000, 'x'));
    // Disarmed before the checks, so that they run under normal conditions.
    Files::InjectWriteFaultForTests(Files::WriteFault::None);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(target.string()), std::string::npos) << result.message;
    EXPECT_EQ(Files::ReadText(target).value, "{\"old\":1}");
    EXPECT_EQ(FilesIn(_folder.Path()), 1);
}

// One run for each step at which a write can be made to fail, and the same promise must hold at
// all of them.
INSTANTIATE_TEST_SUITE_P(Steps, AtomicWriteFaultTest,
                         testing::Values(Files::WriteFault::CreateTemporary, Files::WriteFault::Write,
                                         Files::WriteFault::Flush, Files::WriteFault::Rename));

TEST_F(FilesTest, RealFailuresComeBackAsResults) {
    fs::path blocker = _folder.Path() / "plain-file";
    ASSERT_TRUE(Files::WriteAtomic(blocker, std::string("x")).ok);

    // A plain file cannot have children, so this fails before anything is written.
    auto underAFile = Files::WriteAtomic(blocker / "child.json", std::string("y"));
    EXPECT_FALSE(underAFile.ok);
    EXPECT_NE(underAFile.message.find("making its folder"), std::string::npos) << underAFile.message;

    fs::create_directory(_folder.Path() / "a-folder");
    // A file cannot take the place of a folder. The count of 2 below is the plain file and this
    // folder, which shows that the failed write left nothing beside them.
    auto overAFolder = Files::WriteAtomic(_folder.Path() / "a-folder", std::string("y"));
    EXPECT_FALSE(overAFolder.ok);
    EXPECT_TRUE(fs::is_directory(_folder.Path() / "a-folder"));
    EXPECT_EQ(FilesIn(_folder.Path()), 2);
}

TEST_F(FilesTest, ReadsNameTheirFault) {
    auto missing = Files::ReadText(_folder.Path() / "none");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("No file at"), std::string::npos) << missing.message;

    auto folder = Files::ReadBytes(_folder.Path());
    EXPECT_FALSE(folder.ok);
    EXPECT_NE(folder.message.find("is not a file"), std::string::npos) << folder.message;
}

TEST_F(FilesTest, BytesRoundTripUnchanged) {
    // Zero bytes would cut a C string short, 10 and 13 would suffer from newline translation, and
    // 255 from a signed char.
    std::vector<std::uint8_t> bytes = {0, 1, 255, 10, 13, 0};
    fs::path target = _folder.Path() / "blob.bytes";
    ASSERT_TRUE(Files::WriteAtomic(target, bytes).ok);
    EXPECT_EQ(Files::ReadBytes(target).value, bytes);
    // The length is given because the literal holds zero bytes.
    EXPECT_EQ(Files::ReadText(target).value, std::string("\0\1\xff\n\r\0", 6));
}

// Only temporary files of ended processes go, in the folder and below it; every other name, and
// the temporary files of this process and of running ones, stay.
TEST_F(FilesTest, RemoveLeftTemporariesTakesOnlyThoseOfEndedProcesses) {
    const std::string ended = std::to_string(TestSupport::EndedProcessId());
    const std::string own = std::to_string(::getpid());
    // The parent process is alive while the test runs, which gives an id that is in use but is not
    // our own.
    const std::string running = std::to_string(::getppid());
    struct Case {
        std::string path;
        bool removed;
    };
    // The accepted form is a dot, a name, ".tmp-", a process id, a dash and a number. The third
    // case has ".tmp-" twice, and only the last one may be taken as the mark. The refused names
    // each break one rule: no leading dot, no name, a number that is absent or not a number, or an
    // id that is not positive.
    const std::vector<Case> cases = {
        {".Data_UserData.tmp-" + ended + "-0", true},
        {"Zip/deep/.table.tsv.tmp-" + ended + "-12", true},
        {".a.tmp-b.tmp-" + ended + "-7", true},
        {".Data_UserData.tmp-" + own + "-3", false},
        {".Data_UserData.tmp-" + running + "-3", false},
        {"Data_UserData", false},
        {"Data_UserData.tmp-" + ended + "-0", false},
        {".tmp-" + ended + "-0", false},
        {".Data.tmp-" + ended, false},
        {".Data.tmp-" + ended + "-x", false},
        {".Data.tmp-" + ended + "-", false},
        {".Data.tmp--1-2", false},
        {".Data.tmp-0-2", false},
    };
    for (const Case& c : cases) {
        fs::create_directories((_folder.Path() / c.path).parent_path());
        std::ofstream(_folder.Path() / c.path) << "part of a record";
    }
    // A folder and a link with names that would otherwise qualify: only regular files may go.
    const std::string folderName = ".cache.tmp-" + ended + "-1";
    fs::create_directory(_folder.Path() / folderName);
    const std::string linkName = ".link.tmp-" + ended + "-1";
    // The link points to a file that exists, so a check that follows links would take it for a
    // regular file.
    fs::create_symlink(_folder.Path() / "Data_UserData", _folder.Path() / linkName);

    Files::LeftTemporaries left = Files::RemoveLeftTemporaries(_folder.Path());

    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(left.faults.empty()) << left.faults.front();
    std::size_t expectedRemoved = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(_folder.Path() / c.path), !c.removed) << c.path;
        expectedRemoved += c.removed ? 1 : 0;
    }
    EXPECT_EQ(left.removed.size(), expectedRemoved);
    EXPECT_TRUE(fs::is_directory(_folder.Path() / folderName));
    EXPECT_TRUE(fs::is_symlink(_folder.Path() / linkName));

    // A folder that does not exist is simply one with nothing to remove.
    EXPECT_TRUE(Files::RemoveLeftTemporaries(_folder.Path() / "missing").removed.empty());
}

} // namespace
} // namespace Pennfold::IoTesting

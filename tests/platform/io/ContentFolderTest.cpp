/*
 * Tests reading shipped files by relative path from a content folder and refusing paths that lead
 * out of it. Each fixture test gets a small content tree inside a temporary folder, with one file
 * placed next to the tree as a target for escapes. The root is static state: the fixture sets it
 * after writing the files and clears it afterwards. Refused paths run as a parameterised suite
 * that puts each one through the loading, listing and checking calls.
 */
#include "platform/io/ContentFolder.h"

#include "platform/io/Files.h"
#include "tests/platform/io/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Pennfold::IoTesting {
namespace {

namespace fs = std::filesystem;
using Platform::ContentFolder;
using Platform::Files;

class ContentFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // One level below the temporary folder, so that "../outside.txt" names a file that really
        // exists. A refusal then cannot be mistaken for a missing file.
        _root = _folder.Path() / "content";
        Write("configs/firebaseconfig.json", R"({"AB_inter_capping":20})");
        Write("configs/settings", "plain");
        Write("levels/level1.json", "{}");
        Write("levels/pack/level2.json", "{}");
        // Present on the disk but expected in no listing.
        Write("levels/.gitkeep", "");
        // The explicit length keeps the NUL inside the data, which shows that bytes are loaded
        // past it.
        Write("sounds/tap.ogg", std::string("Og\0g", 4));
        Files::WriteAtomic(_folder.Path() / "outside.txt", std::string("secret"));
        ContentFolder::SetRoot(_root);
    }
    // An empty path means that no folder is chosen, so later tests do not look in a temporary
    // folder that is gone.
    void TearDown() override { ContentFolder::SetRoot({}); }

    void Write(const std::string& relative, const std::string& text) {
        // No folders are made beforehand, so this relies on WriteAtomic creating them. A failed
        // assertion leaves only this helper; SetUp carries on.
        ASSERT_TRUE(Files::WriteAtomic(_root / relative, text).ok);
    }

    TemporaryFolder _folder;
    fs::path _root;
};

TEST_F(ContentFolderTest, LoadsShippedFilesWithOrWithoutTheirExtension) {
    auto config = ContentFolder::LoadText("configs/firebaseconfig");
    ASSERT_TRUE(config.ok) << config.message;
    EXPECT_EQ(config.value, R"({"AB_inter_capping":20})");
    EXPECT_EQ(ContentFolder::LoadText("configs/firebaseconfig.json").value, config.value);
    EXPECT_EQ(ContentFolder::LoadText("configs/settings").value, "plain");
    EXPECT_EQ(ContentFolder::LoadBytes("sounds/tap").value, (std::vector<std::uint8_t>{'O', 'g', 0, 'g'}));
    EXPECT_TRUE(ContentFolder::Exists("./levels/level1"));

    auto missing = ContentFolder::LoadText("configs/remote");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("No shipped file \"configs/remote\""), std::string::npos)
        << missing.message;
    // A folder does not count as existing content, only files do.
    EXPECT_FALSE(ContentFolder::Exists("levels"));
}

TEST_F(ContentFolderTest, ListsFilesAsSortedRelativePaths) {
    EXPECT_EQ(ContentFolder::ListFiles("levels").value,
              (std::vector<std::string>{"levels/level1.json", "levels/pack/level2.json"}));
    // Passing false stays out of subfolders, so level2.json is missing. The paths still start at
    // the content root, not at the listed folder.
    EXPECT_EQ(ContentFolder::ListFiles("levels/", false).value,
              (std::vector<std::string>{"levels/level1.json"}));
    // Six files lie under the root, and .gitkeep is left out.
    EXPECT_EQ(ContentFolder::ListFiles("").value.size(), 5u);

    auto missing = ContentFolder::ListFiles("maps");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("No content folder \"maps\""), std::string::npos) << missing.message;
}

// The path is a std::string because one case has a NUL inside it. A C string would end there and
// leave "configs/settings", which is a valid path.
struct RefusedCase {
    std::string path;
    const char* reasonPart;
};

// GoogleTest finds this by its name and uses it to show the parameter in test output.
void PrintTo(const RefusedCase& testCase, std::ostream* out) {
    *out << testCase.path;
}

class RefusedContentPathTest : public ContentFolderTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedContentPathTest, IsRefusedWithAClearReason) {
    const RefusedCase& testCase = GetParam();
    auto text = ContentFolder::LoadText(testCase.path);
    EXPECT_FALSE(text.ok);
    EXPECT_NE(text.message.find("refused"), std::string::npos) << text.message;
    EXPECT_NE(text.message.find(testCase.reasonPart), std::string::npos) << text.message;
    EXPECT_FALSE(ContentFolder::LoadBytes(testCase.path).ok);
    EXPECT_FALSE(ContentFolder::Exists(testCase.path));
    EXPECT_FALSE(ContentFolder::CheckRelativePath(testCase.path).ok);
    // For ListFiles an empty path is allowed and means the whole content folder, so that case is
    // skipped.
    if (!testCase.path.empty()) {
        EXPECT_FALSE(ContentFolder::ListFiles(testCase.path).ok);
    }
}

// "levels/../configs/settings" would end at a file inside the folder and is refused all the same:
// the rule is about ".." itself, not about where the path leads. In the last case the length of 20
// carries the string past the NUL at index 16.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedContentPathTest,
                         testing::Values(RefusedCase{"", "empty"}, RefusedCase{"/etc/passwd", "absolute"},
                                         RefusedCase{"../outside.txt", "\"..\""}, RefusedCase{"..", "\"..\""},
                                         RefusedCase{"levels/../../outside.txt", "\"..\""},
                                         RefusedCase{"levels/../configs/settings", "\"..\""},
                                         RefusedCase{"levels/..", "\"..\""},
                                         RefusedCase{"configs\\settings", "backslash"},
                                         RefusedCase{"..\\outside.txt", "backslash"},
                                         RefusedCase{std::string("configs/settings\0.txt", 20), "NUL"}));

TEST_F(ContentFolderTest, ALinkThatLeavesTheFolderIsRefused) {
    // The path itself has nothing to refuse, neither ".." nor a leading slash. Only following the
    // link shows that its target lies outside.
    fs::create_symlink(_folder.Path() / "outside.txt", _root / "configs" / "linked.txt");
    auto text = ContentFolder::LoadText("configs/linked.txt");
    EXPECT_FALSE(text.ok);
    EXPECT_NE(text.message.find("links outside the content folder"), std::string::npos) << text.message;
}

TEST_F(ContentFolderTest, AChosenFolderThatDoesNotExistIsReported) {
    ContentFolder::SetRoot(_folder.Path() / "nowhere");
    auto text = ContentFolder::LoadText("configs/settings");
    EXPECT_FALSE(text.ok);
    EXPECT_NE(text.message.find("does not exist"), std::string::npos) << text.message;
}

// The test program lives in a build tree inside the source tree, like a developer's build.
TEST(ContentFolderLocationTest, FindsTheSourceTreesContentFolderWhenNoneIsChosen) {
    // Uses no fixture, since that would choose a folder, and clears the root so that the default
    // search runs.
    ContentFolder::SetRoot({});
    auto root = ContentFolder::Root();
    ASSERT_TRUE(root.ok) << root.message;
    // Both sides are made canonical, so a link or a ".." in either spelling does not make the same
    // folder look different.
    EXPECT_EQ(fs::weakly_canonical(root.value),
              fs::weakly_canonical(fs::path(PENNFOLD_SOURCE_DIR) / "content"));
}

} // namespace
} // namespace Pennfold::IoTesting

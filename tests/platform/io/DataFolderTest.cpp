/*
 * Checks how the data folder is chosen and that it is made on demand. Environment variables and a
 * process-wide override steer the lookup; a scoped guard puts each variable back, and the fixture
 * clears the override after every test. The precedence test adds each stronger source while the
 * weaker ones are still set, so a wrong order would show at once.
 */
#include "platform/io/DataFolder.h"

#include "tests/platform/io/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Pennfold::IoTesting {
namespace {

namespace fs = std::filesystem;
using Platform::DataFolder;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the text getenv points to may change or go away once setenv touches
            // the variable.
            _old = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* _name;
    // Empty means the variable was not set at all, which the destructor restores with unsetenv
    // rather than with an empty value.
    std::optional<std::string> _old;
};

class DataFolderTest : public testing::Test {
protected:
    void TearDown() override { DataFolder::SetOverride({}); }
    TemporaryFolder _folder;
};

TEST_F(DataFolderTest, FollowsTheXdgRulesThenTheVariableThenTheOption) {
    ScopedVariable home("HOME", "/home/player");
    ScopedVariable variable("PENNFOLD_DATA_DIR", nullptr);
    {
        ScopedVariable xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::Path(), fs::path("/home/player/.local/share/pennfold"));
    }
    {
        ScopedVariable xdg("XDG_DATA_HOME", "relative/data"); // not absolute: ignored
        EXPECT_EQ(DataFolder::Path(), fs::path("/home/player/.local/share/pennfold"));
    }
    ScopedVariable xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(DataFolder::Path(), fs::path("/xdg/data/pennfold"));

    // A second guard on the same name nests: it goes first and unsets the variable again, then the
    // outer one restores the value from before the test.
    ScopedVariable chosen("PENNFOLD_DATA_DIR", "/chosen/data");
    EXPECT_EQ(DataFolder::Path(), fs::path("/chosen/data"));

    DataFolder::SetOverride(_folder.Path() / "from-option");
    EXPECT_EQ(DataFolder::Path(), _folder.Path() / "from-option");
    EXPECT_EQ(DataFolder::File("Data_UserData"), _folder.Path() / "from-option" / "Data_UserData");

    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), fs::path("/chosen/data"));
}

TEST_F(DataFolderTest, EnsureMakesTheFolderOnDemandAndReportsWhenItCannot) {
    DataFolder::SetOverride(_folder.Path() / "deep" / "data");
    // Setting the override touches nothing on disk; the folder appears only with Ensure.
    EXPECT_FALSE(fs::exists(_folder.Path() / "deep"));
    auto made = DataFolder::Ensure();
    ASSERT_TRUE(made.ok) << made.message;
    EXPECT_TRUE(fs::is_directory(made.value));

    // A plain file where a parent folder is needed makes the failure certain, whatever rights the
    // test runs with.
    std::FILE* blocker = std::fopen((_folder.Path() / "file").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    DataFolder::SetOverride(_folder.Path() / "file" / "data");
    auto blocked = DataFolder::Ensure();
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.message.find("Could not make the folder"), std::string::npos) << blocked.message;
}

} // namespace
} // namespace Pennfold::IoTesting

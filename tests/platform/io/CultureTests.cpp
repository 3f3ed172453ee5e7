/*
 * Tests how culture names are parsed and how the current culture is picked from the environment. A
 * helper object saves the locale variables, sets them for each step and restores them when the
 * test ends. Setting an empty culture name makes the environment count again, so each change of
 * variables is followed by that call.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/Culture.h"

using namespace Platform;

namespace {

// Sets environment variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // Copied into a string because later setenv calls may invalidate getenv's pointer. An
            // unset variable is kept apart from an empty one, so each can be restored as it was.
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Restoring in the destructor also covers a test that is left early.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < std::size(Names); ++i) {
            if (_saved[i]) {
                setenv(Names[i], _saved[i]->c_str(), 1);
            } else {
                unsetenv(Names[i]);
            }
        }
        Culture::SetCurrent("");
    }
    // A null pointer unsets the variable, while "" sets it to an empty text.
    void Set(const char* lcAll, const char* lcNumeric, const char* lang) {
        const char* values[] = {lcAll, lcNumeric, lang};
        for (size_t i = 0; i < std::size(Names); ++i) {
            if (values[i] != nullptr) {
                setenv(Names[i], values[i], 1);
            } else {
                unsetenv(Names[i]);
            }
        }
        Culture::SetCurrent(""); // read the environment again
    }

private:
    // The order must match the parameters of Set, as values and names are paired by index.
    static constexpr const char* Names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> _saved;
};

TEST(CultureTest, NamesInEveryUsualSpelling) {
    EXPECT_EQ(Culture::FromName("el-GR").name, "el-GR");
    // The encoding and any "@" part are dropped, the underscore becomes a hyphen and letter case
    // is corrected. A bare language such as "el" gets a region.
    EXPECT_EQ(Culture::FromName("el_GR.UTF-8").name, "el-GR");
    EXPECT_EQ(Culture::FromName("EN_gb").name, "en-GB");
    EXPECT_EQ(Culture::FromName("de_DE.UTF-8@euro").name, "de-DE");
    EXPECT_EQ(Culture::FromName("el").name, "el-GR");
    for (const char* unknown : {"", "C", "POSIX", "C.UTF-8", "xx_YY", "en-Latn-XX"}) {
        EXPECT_TRUE(Culture::FromName(unknown).IsInvariant()) << unknown;
    }
    EXPECT_EQ(Culture::Greek().decimalSeparator, ",");
    EXPECT_EQ(Culture::Greek().groupSeparator, ".");
    EXPECT_EQ(Culture::Invariant().decimalSeparator, ".");
}

TEST(CultureTest, DeviceCultureFollowsThePosixOrder) {
    LocaleEnvironment environment;
    environment.Set("el_GR.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8");
    EXPECT_EQ(Culture::Current().name, "el-GR");
    environment.Set("", "de_DE.UTF-8", "en_GB.UTF-8"); // an empty variable does not count
    EXPECT_EQ(Culture::Current().name, "de-DE");
    environment.Set(nullptr, nullptr, "en_GB.UTF-8");
    EXPECT_EQ(Culture::Current().name, "en-GB");
    // A well-formed but unknown name ends in the invariant culture, not in an error.
    environment.Set(nullptr, nullptr, "tlh_QO.UTF-8");
    EXPECT_TRUE(Culture::Current().IsInvariant());
    environment.Set(nullptr, nullptr, nullptr);
    EXPECT_TRUE(Culture::Current().IsInvariant());

    // A culture chosen by name wins over the environment, which has no locale set at this point.
    Culture::SetCurrent("vi-VN");
    EXPECT_EQ(Culture::Current().name, "vi-VN");
}

} // namespace

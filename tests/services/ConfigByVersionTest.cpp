/*
 * Checks how a list of version and value pairs yields one value for a given version, and how long
 * that answer then holds. Each table case builds its own config through Entries, because a config
 * that has answered once keeps its answer and would carry it into the next case. The second test
 * relies on that memory, replaces it through SetValue, and then repeats the lookup with an int
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/firebase/ConfigByVersion.h"

namespace ServicesTest {
namespace {

using Velloc::Services::BoolConfigByVersion;
using Velloc::Services::ConfigByVersion;

// The pairs go in exactly in the order given, so the case with entries out of order reaches the
// lookup unsorted.
BoolConfigByVersion Entries(std::vector<std::pair<std::string, bool>> entries) {
    BoolConfigByVersion config;
    for (auto& [version, value] : entries) {
        config.configs.push_back({version, value});
    }
    return config;
}

TEST(ConfigByVersionTest, TheHighestEntryNotAboveTheVersionAnswers) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, bool>> entries;
        std::string version;
        bool answer;
    } cases[] = {
        {"between two entries", {{"1.0", false}, {"1.2", true}}, "1.1", false},
        {"above both", {{"1.0", false}, {"1.2", true}}, "1.3", true},
        {"exactly an entry", {{"1.0", false}, {"1.2", true}}, "1.2", true},
        {"entries out of order", {{"1.2", true}, {"1.0", false}}, "1.1", false},
        {"numbers, not texts", {{"1.9", false}, {"1.10", true}}, "1.10.0", true},
        {"below every entry: the lowest", {{"2.0", true}, {"3.0", false}}, "1.0", true},
        {"an unreadable entry is passed over", {{"1.0", true}, {"soon", false}}, "9.0", true},
        {"an unreadable version: the lowest", {{"1.0", true}, {"2.0", false}}, "latest", true},
        {"a single entry, whatever the version", {{"5.0", true}}, "1.0", true},
        {"none", {}, "1.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoolConfigByVersion config = Entries(c.entries);
        EXPECT_EQ(config.GetValueGreaterEqualTo(c.version), c.answer);
    }
}

TEST(ConfigByVersionTest, TheFirstAnswerIsKeptUntilSetValue) {
    BoolConfigByVersion config = Entries({{"1.0", false}, {"1.2", true}});
    EXPECT_TRUE(config.GetValueGreaterEqualTo("1.3"));
    // A fresh config would answer false for 1.1, as 1.0 is then the highest entry not above it.
    // True here shows that the answer for 1.3 is reused.
    EXPECT_TRUE(config.GetValueGreaterEqualTo("1.1"));
    config.SetValue(false);
    EXPECT_FALSE(config.GetValueGreaterEqualTo("1.3"));

    // Any value type, by the same rule.
    ConfigByVersion<int> numbers;
    numbers.configs = {{"1.0", 10}, {"2.0", 20}, {"3.0", 30}};
    EXPECT_EQ(numbers.GetValueGreaterEqualTo("2.5"), 20);
}

} // namespace
} // namespace ServicesTest

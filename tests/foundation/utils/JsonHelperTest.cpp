/*
 * Checks JSON reading and writing through plain integers and a small registered record. One test
 * compares bare arrays with arrays wrapped in an "items" object and sends records to text and
 * back; the other runs a table of bad texts and looks for a telling part of each message.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/JsonHelper.h"
#include "platform/io/RecordType.h"

namespace JsonHelperTest {

struct Reward {
    std::string id;
    int amount = 0;
};
// Registers the fields by name; the expected text below has them in this same order.
PLATFORM_RECORD(Reward, "JsonHelperTest.Reward", FIELD(id), FIELD(amount))

namespace {

using Tovrik::JsonHelper::JsonHelper;

TEST(JsonHelperTest, BareAndWrappedArraysReadAlikeAndRoundTrip) {
    auto bare = JsonHelper::FromJsonToArray<int>("[1,2]");
    auto wrapped = JsonHelper::FromJsonToArray<int>("{\"items\":[1,2]}");
    ASSERT_TRUE(bare.ok) << bare.message;
    ASSERT_TRUE(wrapped.ok) << wrapped.message;
    EXPECT_EQ(bare.value, (std::vector<int>{1, 2}));
    EXPECT_EQ(wrapped.value, bare.value);
    // An empty array is a valid text that yields no elements, unlike the empty text in the failure
    // table.
    EXPECT_TRUE(JsonHelper::FromJsonToArray<int>("[]").value.empty());

    const std::vector<Reward> rewards{{"coins", 50}, {"undo", 2}};
    const std::string text = JsonHelper::ToJson(rewards);
    // The whole text is compared, so the wrapper, the field order and the absence of spaces are
    // all fixed here. The reader depends on that exact wrapper.
    EXPECT_EQ(text, "{\"items\":[{\"id\":\"coins\",\"amount\":50},{\"id\":\"undo\",\"amount\":2}]}");
    auto back = JsonHelper::FromJsonToArray<Reward>(text);
    ASSERT_TRUE(back.ok) << back.message;
    ASSERT_EQ(back.value.size(), 2u);
    EXPECT_EQ(back.value[1].id, "undo");
    EXPECT_EQ(back.value[1].amount, 2);

    auto one = JsonHelper::FromJsonToObject<Reward>(JsonHelper::ToJson(Reward{"freeze", 3}));
    ASSERT_TRUE(one.ok) << one.message;
    EXPECT_EQ(one.value.id, "freeze");
}

TEST(JsonHelperTest, MalformedTextsAreFailuresNamingTheFault) {
    struct Case {
        const char* json;
        const char* fault; // a part of the message
    };
    const std::vector<Case> cases{
        {"[1,2", "parse error"}, // cut short
        {"", "parse error"},     // nothing at all
        {"{\"items\":3}", "expected an array"}, // wrapped, but no array
        {"{\"other\":[1]}", "expected an array"},
        {"[1,\"two\"]", "items[1]"},          // an element of the wrong kind
        {"{ \"items\": [1] }", "expected an array"}, // not the exact wrapper, so wrapped again
    };
    for (const Case& c : cases) {
        auto read = JsonHelper::FromJsonToArray<int>(c.json);
        EXPECT_FALSE(read.ok) << c.json;
        // No partial result is left behind: in [1,"two"] the first element is good, yet the value
        // stays empty.
        EXPECT_TRUE(read.value.empty()) << c.json;
        EXPECT_NE(read.message.find(c.fault), std::string::npos) << c.json << ": " << read.message;
    }
    // An array is refused where a single object is expected, even though its content is
    // well-formed JSON.
    EXPECT_FALSE(JsonHelper::FromJsonToObject<Reward>("[1]").ok);
}

} // namespace
} // namespace JsonHelperTest

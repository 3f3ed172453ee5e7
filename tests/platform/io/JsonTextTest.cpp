#include "platform/io/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace Pennfold::IoTesting {
namespace {

using Platform::JsonText;

// The remote configuration snapshot is free-form JSON read without a record type.
TEST(JsonTextTest, ParsesFreeFormTextKeepingMemberOrder) {
    auto parsed =
        JsonText::Parse(R"({"AB_inter_capping":30,"AB_inter_start_level":3,"UpdateVersion":{"configs":[]}})");
    ASSERT_TRUE(parsed.ok) << parsed.message;
    EXPECT_EQ(parsed.value["AB_inter_capping"].get<int>(), 30);
    EXPECT_EQ(JsonText::Write(parsed.value),
              R"({"AB_inter_capping":30,"AB_inter_start_level":3,"UpdateVersion":{"configs":[]}})");
    EXPECT_EQ(JsonText::Write(Platform::JsonValue::parse(R"({"b":1,"a":[true]})"), 1),
              "{\n \"b\": 1,\n \"a\": [\n  true\n ]\n}");
}

TEST(JsonTextTest, ErrorsAreResultsThatSayWhereTheTextBroke) {
    auto unquoted = JsonText::Parse(R"({"AppId":abc})");
    EXPECT_FALSE(unquoted.ok);
    EXPECT_EQ(unquoted.message.rfind("JSON parse error: parse error at line 1, column 10", 0), 0u)
        << unquoted.message;

    auto multiLine = JsonText::Parse("{\n\"a\":1,\n");
    EXPECT_FALSE(multiLine.ok);
    EXPECT_NE(multiLine.message.find("line 3"), std::string::npos) << multiLine.message;
}

TEST(JsonTextTest, RefusesNestingBeyondTheLimitButTakesItUpToThere) {
    const int limit = JsonText::MaxDepth;
    EXPECT_TRUE(JsonText::Parse(std::string(limit, '[') + std::string(limit, ']')).ok);
    auto deep = JsonText::Parse(std::string(limit + 1, '[') + std::string(limit + 1, ']'));
    EXPECT_FALSE(deep.ok);
    EXPECT_NE(deep.message.find("nesting deeper than"), std::string::npos) << deep.message;
}

} // namespace
} // namespace Pennfold::IoTesting

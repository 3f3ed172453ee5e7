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

// A save record with a few hundred thousand level entries is one long array of small objects;
// parsing it must stay linear in its length (this size took half a minute, and far longer under
// the sanitizers, while the parent array was rescanned at the end of every object; the test's
// time limit fails it then).
TEST(JsonTextTest, LongArraysOfObjectsParseWhole) {
    constexpr int entries = 400000;
    std::string text = R"({"_levelUserData":{"_levelSaveDatas":[)";
    for (int i = 0; i < entries; ++i) {
        text += (i == 0 ? "" : ",") + std::string(R"({"_levelIndex":)") + std::to_string(i) + R"(,"_isCompleted":true})";
    }
    text += "]}}";
    auto parsed = JsonText::Parse(text);
    ASSERT_TRUE(parsed.ok) << parsed.message;
    const auto& list = parsed.value["_levelUserData"]["_levelSaveDatas"];
    ASSERT_EQ(list.size(), static_cast<std::size_t>(entries));
    EXPECT_EQ(list.back()["_levelIndex"].get<int>(), entries - 1);
}

// Brackets inside strings are text, not nesting; escaped quotes do not end a string early.
TEST(JsonTextTest, NestingIsCountedOutsideStringsOnly) {
    const int limit = JsonText::MaxDepth;
    const std::string brackets(limit * 2, '[');
    auto inString = JsonText::Parse(R"({"a":")" + brackets + R"(\\","b":[1]})");
    EXPECT_TRUE(inString.ok) << inString.message;
    auto escapedQuote = JsonText::Parse(R"(["\"" ,)" + std::string(limit, '[') + std::string(limit, ']') + "]");
    EXPECT_FALSE(escapedQuote.ok);
    EXPECT_NE(escapedQuote.message.find("nesting deeper than"), std::string::npos) << escapedQuote.message;
}

} // namespace
} // namespace Pennfold::IoTesting

/*
 * Checks how JsonRecord writes a Progress record as JSON text and reads it back, one field at a
 * time. Most tests read a text over a record with known values and compare the whole record with
 * an expected copy, so a field changed by mistake fails as well. A read can fail in two ways: with
 * parsed false the text is unusable as a whole, which includes valid JSON that is not an object,
 * and the record stays as it was; with ok false but parsed true, single fields failed and the rest
 * loaded.
 */
#include "platform/io/JsonRecord.h"

#include "tests/platform/io/RecordTestTypes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Pennfold::IoTesting {
namespace {

using Platform::JsonRecord;

// Gives each field a value other than its default, so a comparison shows both a skipped field and
// one wrongly reset. Tests call it again to build the record they expect.
Progress FilledProgress() {
    Progress progress;
    progress._firstOpen = "2026/12/26 04:57:00";
    progress._isRemovedAds = true;
    progress._audio = {false, 0.1f, {7, 8}};
    progress._levels = {{1, true}, {2, false}};
    progress._helps = {{HelpKind::Freeze, 3}, {HelpKind::Ufo, 0}};
    progress._currency = CurrencyKind::Gem;
    progress._owned = {CurrencyKind::Gem, CurrencyKind::Coin};
    // Larger than a 32-bit integer can hold (2147483647), so narrowing on the way out or in would
    // show.
    progress._playSeconds = 5000000000;
    progress._ratio = 0.25;
    // The comma must not split the entry, and the quote has to be escaped in the text.
    progress._names = {"a,b", "c\"d"};
    progress._lastHelp = HelpKind::Freeze;
    return progress;
}

TEST(JsonRecordTest, WritesEveryFieldInDeclarationOrderAndReadsItBack) {
    Progress progress = FilledProgress();
    std::string text = JsonRecord::ToText(progress);
    // The exact text also fixes how values look: HelpKind is written by name but CurrencyKind as
    // its number, and the float 0.1f appears as 0.1, without the extra digits it would show as a
    // double.
    EXPECT_EQ(
        text,
        R"({"_firstOpen":"2026/12/26 04:57:00","_isRemovedAds":true,)"
        R"("_audio":{"musicOn":false,"volume":0.1,"ids":[7,8]},)"
        R"("_levels":[{"_levelIndex":1,"_isCompleted":true},{"_levelIndex":2,"_isCompleted":false}],)"
        R"("_helps":[{"_helpType":"Freeze","_helpCount":3},{"_helpType":"Ufo","_helpCount":0}],)"
        R"("_currency":1,"_owned":[1,0],"_playSeconds":5000000000,"_ratio":0.25,"_names":["a,b","c\"d"],"_lastHelp":"Freeze"})");

    // Starts from the defaults, all of which differ from the filled record, so equality proves
    // that each field was read.
    Progress loaded;
    auto result = JsonRecord::Read(text, loaded);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(loaded, progress);
}

TEST(JsonRecordTest, DefaultRecordWritesEmptyTextsAndLists) {
    // Empty lists and texts are written out, not left away, and a whole float keeps its decimal
    // point (1.0).
    EXPECT_EQ(
        JsonRecord::ToText(Progress{}),
        R"({"_firstOpen":"","_isRemovedAds":false,"_audio":{"musicOn":true,"volume":1.0,"ids":[]},)"
        R"("_levels":[],"_helps":[],"_currency":0,"_owned":[],"_playSeconds":0,"_ratio":0.5,"_names":[],"_lastHelp":"Undo"})");
}

TEST(JsonRecordTest, ReadOverwritesPresentKeysKeepsMissingOnesAndIgnoresUnknownOnes) {
    // A filled start tells keeping from defaulting: musicOn stays false and ids stays {7, 8},
    // although a new record has true and an empty list there.
    Progress progress = FilledProgress();
    auto result = JsonRecord::Read(
        R"({"_isRemovedAds":false,"_audio":{"volume":0.5},"_unknown":{"deep":[1,2]},"_levels":[{"_levelIndex":9}]})",
        progress);
    ASSERT_TRUE(result.ok) << result.message;

    Progress expected = FilledProgress();
    expected._isRemovedAds = false;
    expected._audio.volume = 0.5f;   // nested record: only the key present changes
    expected._levels = {{9, false}}; // list replaced whole; its element starts from defaults
    EXPECT_EQ(progress, expected);
}

TEST(JsonRecordTest, EnumerationsReadFromNumbersAndFromNamesWhenTheTypeHasThem) {
    Progress progress;
    // HelpKind takes the number 2 as well as a name. CurrencyKind takes only the number; its name
    // is refused in the wrong-value cases below.
    auto result =
        JsonRecord::Read(R"({"_helps":[{"_helpType":2},{"_helpType":"Ufo"}],"_currency":1})", progress);
    ASSERT_TRUE(result.ok) << result.message;
    // Stops the test here if the size is wrong, because the next lines index into the list.
    ASSERT_EQ(progress._helps.size(), 2u);
    EXPECT_EQ(progress._helps[0]._helpType, HelpKind::Freeze);
    EXPECT_EQ(progress._helps[1]._helpType, HelpKind::Ufo);
    EXPECT_EQ(progress._currency, CurrencyKind::Gem);
}

// One faulty field: json is an object member without the outer braces, and errorPart is a piece of
// the message that the fault must produce.
struct WrongValueCase {
    const char* json;
    const char* errorPart;
};

// GoogleTest finds this by argument type and prints the JSON for a failing case. It must stay in
// the same namespace as the struct.
void PrintTo(const WrongValueCase& testCase, std::ostream* out) {
    *out << testCase.json;
}

class JsonRecordWrongValueTest : public testing::TestWithParam<WrongValueCase> {};

// Each text also sets _ratio, which must still load: one bad field costs only that field.
TEST_P(JsonRecordWrongValueTest, FieldKeepsItsValueOthersLoadAndTheFaultIsNamed) {
    const WrongValueCase& testCase = GetParam();
    Progress progress = FilledProgress();
    // The case {"_firstOpen":17} thus becomes {"_ratio":2.5,"_firstOpen":17}.
    std::string text = std::string(R"({"_ratio":2.5,)") + testCase.json + "}";

    auto result = JsonRecord::Read(text, progress);

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.parsed);
    // One fault must give one error, also inside a list. The fault is looked for twice, in the
    // field's own entry and in the summary message.
    ASSERT_EQ(result.fieldErrors.size(), 1u) << result.message;
    EXPECT_NE(result.fieldErrors[0].find(testCase.errorPart), std::string::npos) << result.fieldErrors[0];
    EXPECT_NE(result.message.find(testCase.errorPart), std::string::npos) << result.message;
    Progress expected = FilledProgress();
    expected._ratio = 2.5;
    EXPECT_EQ(progress, expected);
}

// Several cases sit just outside a type: 3000000000 is above the int limit 2147483647,
// 18446744073709551615 fits only an unsigned 64-bit integer, 1e39 is above the largest float
// (about 3.4e38) and 300 is above the int8 limit 127. Paths in the messages count elements from
// zero, so the "2" in [1,"2",3] is _audio.ids[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordWrongValueTest,
    testing::Values(
        WrongValueCase{R"("_playSeconds":"12")", "_playSeconds: expected an integer, found string"},
        WrongValueCase{R"("_isRemovedAds":1)", "_isRemovedAds: expected a boolean, found integer"},
        WrongValueCase{R"("_isRemovedAds":"true")", "_isRemovedAds: expected a boolean, found string"},
        WrongValueCase{R"("_firstOpen":17)", "_firstOpen: expected a string, found integer"},
        WrongValueCase{R"("_audio":[true])", "_audio: expected an object, found array"},
        WrongValueCase{R"("_levels":{"_levelIndex":1})", "_levels: expected an array, found object"},
        WrongValueCase{R"("_audio":{"ids":[1,"2",3]})", "_audio.ids[1]: expected an integer, found string"},
        WrongValueCase{R"("_audio":{"ids":[3000000000]})",
                       "_audio.ids[0]: 3000000000 is out of range for int"},
        WrongValueCase{R"("_audio":{"ids":[-3000000000]})",
                       "_audio.ids[0]: -3000000000 is out of range for int"},
        WrongValueCase{R"("_playSeconds":18446744073709551615)", "is out of range for int64"},
        WrongValueCase{R"("_playSeconds":2.5)", "_playSeconds: expected an integer, found number 2.5"},
        WrongValueCase{R"("_playSeconds":1e300)", "_playSeconds: expected an integer"},
        WrongValueCase{R"("_audio":{"volume":1e39})", "_audio.volume: 1e+39 is out of range for float"},
        WrongValueCase{R"("_audio":{"volume":null})", "_audio.volume: expected a number, found null"},
        WrongValueCase{R"("_currency":"Gem")", "_currency: expected an enumeration value (a number)"},
        WrongValueCase{R"("_lastHelp":"Teleport")",
                       R"(_lastHelp: "Teleport" is not a member of Pennfold.IoTesting.HelpKind)"},
        WrongValueCase{R"("_lastHelp":300)", "_lastHelp: 300 is out of range for int8"},
        WrongValueCase{R"("_owned":[1,"x"])", "_owned[1]: expected an enumeration value"}));

TEST(JsonRecordTest, ABadElementKeepsTheWholeOldListButABadFieldInsideARecordElementDoesNot) {
    Progress progress = FilledProgress();
    // Compare the case _audio.ids [1,"2",3] above: there the element itself cannot be read, so the
    // old list {7, 8} stays. Here both elements are objects, so the list is replaced although one
    // field in it fails.
    auto result = JsonRecord::Read(
        R"({"_levels":[{"_levelIndex":4},{"_levelIndex":"five","_isCompleted":true}]})", progress);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.fieldErrors.size(), 1u);
    EXPECT_EQ(result.fieldErrors[0], "_levels[1]._levelIndex: expected an integer, found string");
    // The elements are records that read; only their unreadable field keeps its default.
    EXPECT_EQ(progress._levels, (std::vector<LevelEntry>{{4, false}, {0, true}}));
}

TEST(JsonRecordTest, IntegralNumbersWrittenAsDecimalsStillReadIntoIntegers) {
    Progress progress;
    // 3.0 has no fraction and is accepted for an integer, while 2.5 is refused in the cases above.
    // The other way round, the integer 2 reads into a double.
    auto result = JsonRecord::Read(R"({"_playSeconds":3.0,"_ratio":2})", progress);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(progress._playSeconds, 3);
    EXPECT_EQ(progress._ratio, 2.0);
}

TEST(JsonRecordTest, NullReadsAsAnEmptyText) {
    // The filled start has a text here, so the empty one can only come from the null. For a number
    // field such as volume, null is an error instead.
    Progress progress = FilledProgress();
    auto result = JsonRecord::Read(R"({"_firstOpen":null})", progress);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(progress._firstOpen, "");
}

TEST(JsonRecordTest, ReplacingReadsMakeNestedRecordsAnewAndNullsForThemCanCountAsAbsent) {
    // The record a reader starts from holds values its type's defaults do not.
    Progress start;
    // Differs from the defaults in musicOn and ids, which the text below does not mention, so the
    // result shows where their values came from.
    start._audio = {false, 0.5f, {7}};
    start._levels = {{3, true}};
    const char* text = R"({"_audio":{"volume":0.25},"_levels":null,"_helps":null})";
    const struct {
        const char* name;
        // The flags stand in the order the case names give: replace first, then nulls as absent.
        Platform::JsonReadOptions options;
        // Without replacing, musicOn false and ids {7} stay from the start record. With it, the
        // nested record begins from its type's defaults, so they become true and empty; volume is
        // 0.25 either way.
        AudioSection audio;
        bool ok;
    } cases[] = {
        {"into the values there", {}, {false, 0.25f, {7}}, false},
        {"replacing", {true, false}, {true, 0.25f, {}}, false},
        {"replacing, nulls absent", {true, true}, {true, 0.25f, {}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that one read cannot influence the next.
        Progress read = start;
        Platform::JsonReadResult result = JsonRecord::Read(text, read, c.options);
        EXPECT_EQ(result.ok, c.ok) << result.message;
        EXPECT_EQ(read._audio, c.audio);
        // A null list is an error (the list stays) or, with nulls absent, keeps the list silently.
        EXPECT_EQ(read._levels, start._levels);
    }
    Progress nullRecord = start;
    // Nulls can count as absent without replacing too: the null is no error and the nested record
    // keeps its values.
    EXPECT_TRUE(JsonRecord::Read(R"({"_audio":null})", nullRecord, {false, true}));
    EXPECT_EQ(nullRecord._audio, start._audio);
}

// The parameter is a std::string, not a pointer, because the longest case is built at run time and
// must own its characters.
class JsonRecordUnreadableTextTest : public testing::TestWithParam<std::string> {};

TEST_P(JsonRecordUnreadableTextTest, LeavesTheRecordUnchangedAndSaysWhy) {
    Progress progress = FilledProgress();
    auto result = JsonRecord::Read(GetParam(), progress);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.parsed);
    EXPECT_FALSE(result.message.empty());
    // The message must be in the reader's own words, without the JSON library's raw exception tag.
    EXPECT_EQ(result.message.find("[json.exception"), std::string::npos) << result.message;
    // Some texts break off after a readable field, so this also shows that nothing is applied
    // before the whole text has parsed.
    EXPECT_EQ(progress, FilledProgress());
}

// "[1,2]", "\"text\"" and "42" are valid JSON but not objects. The last case is well formed yet
// 100000 arrays deep and must still come back as a failed result.
INSTANTIATE_TEST_SUITE_P(Cases, JsonRecordUnreadableTextTest,
                         testing::Values("", "   ", "{", R"({"_firstOpen":"abc)",
                                         R"({"_levels":[{"_levelIndex":1},)", "nul", "[1,2]", "\"text\"",
                                         "42", R"({"a":1}garbage)",
                                         std::string(100000, '[') + std::string(100000, ']')));

TEST(JsonRecordTest, TruncatedSaveTextIsAParseErrorWithAPosition) {
    std::string text = JsonRecord::ToText(FilledProgress());
    Progress progress;
    // A JSON object cut short always lacks its closing brace, so half the text fails wherever the
    // cut falls.
    auto result = JsonRecord::Read(text.substr(0, text.size() / 2), progress);
    EXPECT_FALSE(result.parsed);
    EXPECT_NE(result.message.find("JSON parse error"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find("column"), std::string::npos) << result.message;
    EXPECT_EQ(progress, Progress{});
}

TEST(JsonRecordTest, InvalidUtf8InATextIsWrittenWithoutThrowing) {
    Progress progress;
    // The bytes 0xFF and 0xFE never occur in valid UTF-8. Only the "ab" before them is checked
    // after reading back; what stands in their place is left open.
    progress._firstOpen = std::string("ab\xff\xfe", 4);
    std::string text = JsonRecord::ToText(progress);
    Progress loaded;
    EXPECT_TRUE(JsonRecord::Read(text, loaded).ok);
    EXPECT_EQ(loaded._firstOpen.substr(0, 2), "ab");
}

} // namespace
} // namespace Pennfold::IoTesting

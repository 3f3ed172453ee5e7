/*
 * Checks how a delimited text table becomes typed records: the header line binds columns to fields
 * by name, each later line gives one record, and each cell is converted by the type of its field.
 * The record types at the top are registered with their fields and second names, and the tests
 * load short tables written as string literals into them. Warnings are part of the expected
 * result, so a LogCapture has to be alive before the load it watches. Field start values matter as
 * much as cells, since a cell that is not accepted is recognised by the start value still
 * standing.
 */
#include "foundation/table/TinyReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Culture.h"
#include "platform/io/EnumType.h"
#include "platform/io/RecordType.h"

namespace TinyReaderTest {

// The values are separate bits, so a cell naming two animals can be told from either one: Pig and
// Sheep together give 2 + 4 = 6.
enum class Animal { Cow = 1, Pig = 2, Sheep = 4 };
PLATFORM_ENUM(Animal, "TinyReaderTest.Animal", ENUM_VALUE(Cow), ENUM_VALUE(Pig), ENUM_VALUE(Sheep))

struct Row {
    // No table below holds -1 or "unset", so finding them in a record proves that no cell was
    // written to that field.
    int ID = -1;
    std::string name = "unset";
};
PLATFORM_RECORD(Row, "TinyReaderTest.Row", FIELD(ID), FIELD(name))

// One field of every cell kind, each starting from a value no cell in the tests gives.
struct AllKinds {
    int count = 7;
    float amount = 7.5f;
    // Starts true so that the cells "0" and "x", which both give false, show as a change.
    bool flag = true;
    Platform::Vector3 position{9, 9, 9};
    Animal animal = Animal::Cow;
    std::vector<int> ids{42};
    std::vector<std::string> tags{"old"};
    // A double is a field type the reader refuses: a filled cell gives a warning and leaves 1.5,
    // an empty one leaves it silently.
    double unsupportedDouble = 1.5;
    std::vector<float> unsupportedList{1.0f};
    std::string text = "unset";
};
PLATFORM_RECORD(AllKinds, "TinyReaderTest.AllKinds", FIELD(count), FIELD(amount), FIELD(flag), FIELD(position),
                FIELD(animal), FIELD(ids), FIELD(tags), FIELD(unsupportedDouble), FIELD(unsupportedList),
                FIELD(text))

// Second column names: `first` and `second` both claim "Code" (the later one wins); `level` is
// also read from "lvl"; `name` is also called "ID", but own field names come first.
struct Aliased {
    int first = 0;
    int second = 0;
    int level = 0;
    std::string label;
    int ID = 0;
};
PLATFORM_RECORD(Aliased, "TinyReaderTest.Aliased", FIELD(first).Alias("Code"), FIELD(second).Alias("Code"),
                FIELD(level).Alias(" lvl "), FIELD(label).Alias("ID"), FIELD(ID))

} // namespace TinyReaderTest

namespace {

using TinyReaderTest::AllKinds;
using TinyReaderTest::Aliased;
using TinyReaderTest::Animal;
using TinyReaderTest::Row;

// Row has no equality operator, so its fields are copied into this type, whose defaulted
// comparison lets EXPECT_EQ compare whole vectors.
struct RowValue {
    int id;
    std::string name;
    bool operator==(const RowValue&) const = default;
};

// Keeps the order and number of the rows, so comparing the result also catches a lost, extra or
// misplaced record.
std::vector<RowValue> Values(const std::vector<Row>& rows) {
    std::vector<RowValue> values;
    for (const Row& row : rows) {
        values.push_back({row.ID, row.name});
    }
    return values;
}

TEST(TinyReader, EmptyContentGivesNothingAndHeaderOnlyGivesNoRecords) {
    Platform::LogCapture capture;
    // No text at all gives no value, which callers can tell from the empty list that a lone header
    // gives.
    EXPECT_FALSE(TinyReader::Load<Row>("").has_value());
    // A line break that ends the header must not start a record, whether it is missing, a line
    // feed, or a carriage return with a line feed.
    for (const char* headerOnly : {"ID\tname", "ID\tname\n", "ID\tname\r\n"}) {
        auto rows = TinyReader::Load<Row>(headerOnly);
        ASSERT_TRUE(rows.has_value()) << headerOnly;
        EXPECT_TRUE(rows->empty()) << headerOnly;
    }
}

// Line endings, blank lines and surplus cells, as records.
TEST(TinyReader, LinesBecomeRecordsInOrder) {
    struct Case {
        const char* label;
        const char* content;
        std::vector<RowValue> expected;
    };
    // With ID as the first column, the one empty cell of a blank line goes to the number, which
    // stays -1, and name gets no cell and stays "unset". A short line works alike: "3" sets ID and
    // leaves name alone. In the last case the header shrinks to ID and name, so "duck" is name's
    // cell and "extra" has no column.
    const std::vector<Case> cases = {
        {"plain", "ID\tname\n1\tcow\n2\tpig", {{1, "cow"}, {2, "pig"}}},
        {"final line feed", "ID\tname\n1\tcow\n2\tpig\n", {{1, "cow"}, {2, "pig"}}},
        {"carriage returns", "ID\tname\r\n1\tcow\r\n2\tpig\r\n", {{1, "cow"}, {2, "pig"}}},
        // A blank line is a record too: its only cell is empty, so the text field becomes empty
        // and the number keeps its constructor value.
        {"blank line inside", "ID\tname\n1\tcow\n\n2\tpig", {{1, "cow"}, {-1, "unset"}, {2, "pig"}}},
        {"second final line feed", "ID\tname\n1\tcow\n\n", {{1, "cow"}, {-1, "unset"}}},
        {"short line", "ID\tname\n3", {{3, "unset"}}},
        {"cells trimmed", "  ID \t name \n 4 \t  hen  ", {{4, "hen"}}},
        {"empty header cell dropped", "ID\t\tname\n5\tduck\textra", {{5, "duck"}}},
    };
    // The label goes with each check, since a failure would otherwise show only the records and
    // not which table gave them.
    for (const Case& c : cases) {
        Platform::LogCapture capture;
        auto rows = TinyReader::Load<Row>(c.content);
        ASSERT_TRUE(rows.has_value()) << c.label;
        EXPECT_EQ(Values(*rows), c.expected) << c.label;
    }
}

// The counterpart of the blank lines above: with the text column first, the empty cell overwrites
// "unset" with an empty string, while ID has no cell and stays -1.
TEST(TinyReader, BlankLineEmptiesTheFirstColumnWhenItIsText) {
    Platform::LogCapture capture;
    auto rows = TinyReader::Load<Row>("name\tID\nsheep\t3\n\n");
    ASSERT_TRUE(rows.has_value());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Values(*rows), (std::vector<RowValue>{{3, "sheep"}, {-1, ""}}));
}

TEST(TinyReader, SurplusCellsAreWarnedAndDropped) {
    Platform::LogCapture capture;
    // The empty header cell moves B one place left, so the second cell of a line is B's and the
    // third is surplus.
    auto rows = TinyReader::Load<Aliased>("first\t\tsecond\n1\t2\t3");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].first, 1);
    EXPECT_EQ((*rows)[0].second, 2);
    // One warning comes from the single surplus cell "3". The text is compared as the reader logs
    // it, spelling included, so both must change together.
    EXPECT_EQ(capture.Count("Songthing wrong, value out of attribute range"), 1);

    // A trailing tab makes an empty third cell, which is surplus too.
    capture.Clear();
    rows = TinyReader::Load<Aliased>("first\tsecond\n1\t2\t\n3\t4");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    // The line after the one with the surplus cell must still load in full.
    EXPECT_EQ((*rows)[1].second, 4);
    EXPECT_EQ(capture.Count("Songthing wrong, value out of attribute range"), 1);
}

TEST(TinyReader, LogsEachLineWithItsCells) {
    Platform::LogCapture capture;
    auto rows = TinyReader::Load<Row>("ID\tcolour\tname\n1\tred\tcow\n");
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(capture.Contains("line[0]: "));
    // A column bound to no field is read and ignored, but still logged.
    EXPECT_TRUE(capture.Contains("line[1]: ID: 1 - colour: red - name: cow - "));
    EXPECT_EQ(Values(*rows), (std::vector<RowValue>{{1, "cow"}}));
}

TEST(TinyReader, SeparatorIsTheCallersChoice) {
    Platform::LogCapture capture;
    // The separator is the second argument; the other tests leave it out and rely on the tab.
    auto rows = TinyReader::Load<Row>("ID;name\n8;goat", ';');
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(Values(*rows), (std::vector<RowValue>{{8, "goat"}}));
}

TEST(TinyReader, BindsOwnNamesBeforeAliasesAndTheLaterAliasWins) {
    Platform::LogCapture capture;
    // Code goes to `second`, the later of its two claimants, so `first` keeps 0. ID goes to the
    // field of that name, so `label`, which only has it as a second name, stays empty.
    auto rows = TinyReader::Load<Aliased>("Code\tlvl\tID\n5\t6\t7");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    const Aliased& row = (*rows)[0];
    EXPECT_EQ(row.first, 0);
    EXPECT_EQ(row.second, 5);
    EXPECT_EQ(row.level, 6); // the alias is compared trimmed
    EXPECT_EQ(row.ID, 7);    // the field named ID, not the one aliased ID
    EXPECT_EQ(row.label, "");

    // Names compare exactly: another letter case binds nothing.
    rows = TinyReader::Load<Aliased>("code\tLVL\tid\n5\t6\t7");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ((*rows)[0].second, 0);
    EXPECT_EQ((*rows)[0].level, 0);
    EXPECT_EQ((*rows)[0].ID, 0);
}

// Every cell conversion: what the field holds after one cell, and the warning it gives.
TEST(TinyReader, ConvertsCellsByFieldType) {
    // One cell with its expected outcome. A refused cell does not have to warn: "pig" for the enum
    // and "1,2" for the vector leave the field alone without a word.
    struct Case {
        const char* column;
        const char* cell;
        std::function<void(const AllKinds&)> check;
        const char* warning; // nullptr: no warning at all
    };
    const AllKinds fresh;
    // Numbers are refused whole: 9999999999 does not fit an int, so count stays 7. In floats a
    // comma is skipped wherever it stands, so "0,5" reads as 5, and a minus may trail. A vector
    // needs its three parts, but one that does not read becomes 0. Lists drop parts they cannot
    // use: "3,x,5" gives 3 and 5, and "x" gives an empty list, while an empty cell keeps the old
    // one. Text pieces keep their spaces, hence " b".
    const std::vector<Case> cases = {
        {"count", "12", [](const AllKinds& r) { EXPECT_EQ(r.count, 12); }, nullptr},
        {"count", "-12", [](const AllKinds& r) { EXPECT_EQ(r.count, -12); }, nullptr},
        {"count", "+3", [](const AllKinds& r) { EXPECT_EQ(r.count, 3); }, nullptr},
        {"count", "1.5", [](const AllKinds& r) { EXPECT_EQ(r.count, 7); }, "Parse int fail: val 1.5"},
        {"count", "9999999999", [](const AllKinds& r) { EXPECT_EQ(r.count, 7); }, "Parse int fail: val 9999999999"},
        {"count", "", [](const AllKinds& r) { EXPECT_EQ(r.count, 7); }, nullptr},
        {"amount", "1,000.5", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, 1000.5f); }, nullptr},
        {"amount", "0.25", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, 0.25f); }, nullptr},
        {"amount", "-0.5", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, -0.5f); }, nullptr},
        {"amount", "2.5-", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, -2.5f); }, nullptr},
        {"amount", "\xC2\xA3" "3.5", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, 3.5f); }, nullptr},
        {"amount", "1e3", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, 7.5f); }, "Parse float fail: val 1e3"},
        {"amount", "0,5", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, 5.0f); }, nullptr},
        {"amount", "abc", [](const AllKinds& r) { EXPECT_FLOAT_EQ(r.amount, 7.5f); }, "Parse float fail: val abc"},
        {"flag", "0", [](const AllKinds& r) { EXPECT_FALSE(r.flag); }, nullptr},
        {"flag", "x", [](const AllKinds& r) { EXPECT_FALSE(r.flag); }, nullptr},
        {"flag", "true", [](const AllKinds& r) { EXPECT_TRUE(r.flag); }, "Unsupported type: bool"},
        {"position", "1,2.5,3", [](const AllKinds& r) { EXPECT_EQ(r.position, Platform::Vector3(1, 2.5f, 3)); },
         nullptr},
        {"position", "1,x,3", [](const AllKinds& r) { EXPECT_EQ(r.position, Platform::Vector3(1, 0, 3)); },
         nullptr},
        {"position", "1,2", [](const AllKinds& r) { EXPECT_EQ(r.position, Platform::Vector3(9, 9, 9)); },
         nullptr},
        {"animal", "Pig", [](const AllKinds& r) { EXPECT_EQ(r.animal, Animal::Pig); }, nullptr},
        {"animal", "Pig,Sheep", [](const AllKinds& r) { EXPECT_EQ(static_cast<int>(r.animal), 6); }, nullptr},
        {"animal", "4", [](const AllKinds& r) { EXPECT_EQ(r.animal, Animal::Sheep); }, nullptr},
        {"animal", "pig", [](const AllKinds& r) { EXPECT_EQ(r.animal, Animal::Cow); }, nullptr},
        {"ids", "3,x,5", [](const AllKinds& r) { EXPECT_EQ(r.ids, (std::vector<int>{3, 5})); }, nullptr},
        {"ids", "x", [](const AllKinds& r) { EXPECT_TRUE(r.ids.empty()); }, nullptr},
        {"ids", "", [](const AllKinds& r) { EXPECT_EQ(r.ids, (std::vector<int>{42})); }, nullptr},
        {"tags", "a, b,,c",
         [](const AllKinds& r) { EXPECT_EQ(r.tags, (std::vector<std::string>{"a", " b", "c"})); }, nullptr},
        {"unsupportedDouble", "2", [](const AllKinds& r) { EXPECT_EQ(r.unsupportedDouble, 1.5); },
         "Unsupported type: double"},
        {"unsupportedList", "2", [](const AllKinds& r) { EXPECT_EQ(r.unsupportedList.size(), 1u); },
         "Unsupported type: List<float>"},
        {"unsupportedDouble", "", [](const AllKinds& r) { EXPECT_EQ(r.unsupportedDouble, 1.5); }, nullptr},
        {"text", "", [](const AllKinds& r) { EXPECT_EQ(r.text, ""); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- \"" + c.cell + "\"");
        Platform::LogCapture capture;
        // The second column keeps an empty cell from turning the table into a lone header, which
        // would give no record. Its own cell is empty and so changes nothing, even when the tested
        // column is count as well: "12" followed by an empty cell still leaves 12.
        auto rows = TinyReader::Load<AllKinds>(std::string(c.column) + "\tcount\n" + c.cell + "\t");
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), 1u);
        c.check((*rows)[0]);
        // Counted by level, because the reader also logs every line it reads, and those entries
        // are not warnings.
        int warnings = 0;
        for (const auto& line : capture.Lines()) {
            warnings += line.level == Platform::LogLevel::Warning ? 1 : 0;
        }
        if (c.warning == nullptr) {
            EXPECT_EQ(warnings, 0);
        } else {
            // Exactly one, so a refused cell may not be reported twice on its way through the
            // conversion.
            EXPECT_EQ(warnings, 1);
            EXPECT_TRUE(capture.Contains(c.warning));
        }
    }
}

TEST(TinyReader, FloatCellsIgnoreTheDeviceCulture) {
    // Greek number format uses the comma as decimal mark and the dot for grouping, the reverse of
    // the cell below.
    Platform::Culture::SetCurrent("el-GR");
    Platform::LogCapture capture;
    auto rows = TinyReader::Load<AllKinds>("amount\n1,250.75");
    // Comes before the ASSERT, because a failing ASSERT returns at once and would leave the Greek
    // culture set for later tests.
    Platform::Culture::SetCurrent("");
    ASSERT_TRUE(rows.has_value());
    EXPECT_FLOAT_EQ((*rows)[0].amount, 1250.75f);
}

TEST(TinyReader, GetValueConvertsLoosely) {
    Platform::LogCapture capture;
    using V = TinyReader::LooseValue;
    EXPECT_EQ(TinyReader::GetValue<std::string>(""), V{std::string()});
    // An empty cell gives false for an int, whereas text that does not read gives 0 and a warning.
    EXPECT_EQ(TinyReader::GetValue<int>(""), V{false});
    EXPECT_EQ(TinyReader::GetValue<int>("17"), V{17});
    EXPECT_EQ(TinyReader::GetValue<int>("x"), V{0});
    EXPECT_TRUE(capture.Contains("Parse int fail: val x"));
    EXPECT_EQ(TinyReader::GetValue<bool>("1"), V{true});
    EXPECT_FALSE(TinyReader::GetValue<bool>("yes").has_value());
    // Too few parts give a default vector here, while a record field loaded from the same cell
    // keeps its old value.
    EXPECT_EQ(TinyReader::GetValue<Platform::Vector3>("1,2"), V{Platform::Vector3()});
    // An enum comes back as its number in 64 bits, not as the enum type; an unknown name gives no
    // value.
    EXPECT_EQ(TinyReader::GetValue<Animal>("Sheep"), V{std::int64_t{4}});
    EXPECT_FALSE(TinyReader::GetValue<Animal>("Horse").has_value());
    EXPECT_FALSE(TinyReader::GetValue<double>("1").has_value());
}

TEST(TinyReader, HorizontalDataSplitsKeyFromValue) {
    // The first tab ends the key and later tabs vanish from the value, so " a", tab, "b " becomes
    // "ab". Lines without a tab, blank ones included, still give a pair, with an empty value.
    auto pairs = TinyReader::GetHorizontalData(" key \t a\tb \nlonely\n\nlast\tx");
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(pairs, (std::vector<Pair>{{"key", "ab"}, {"lonely", ""}, {"", ""}, {"last", "x"}}));
}

} // namespace

/*
 * Checks how registered types are described at run time and how their fields and methods are used
 * through that description. The tests get a description from TypeOf, look up fields or methods in
 * it, and then read, write or call them on a live object, with typed values, with text or through
 * JsonRecord. The local types each bring one trait, such as an inherited field, a list of itself,
 * private data or a wrong field order. Failing input must give a message and leave the object as
 * it was.
 */
#include "platform/io/RecordType.h"

#include "platform/io/JsonRecord.h"

#include "tests/platform/io/RecordTestTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A type outside any namespace: its full name is the class name alone.
struct LooseSettings {
    int level = 1;
};
PLATFORM_RECORD(LooseSettings, "LooseSettings", FIELD(level))

namespace Pennfold::IoTesting {
namespace {

using Platform::FieldKind;
using Platform::TypeOf;

// Not registered itself; Switches and OrderedDerived list its field as if it were their own.
struct SwitchesBase {
    bool isAllwayShowGMTool = false;
};

// A panel-like type: marked fields, methods taking text arguments, an inherited field.
struct Switches : SwitchesBase {
    bool isSkipTutorial = false;
    int level = 0;
    std::string name;
    std::vector<std::string> calls;

    void DoPlayLevel(int index, const std::string& label) {
        calls.push_back(std::to_string(index) + ":" + label);
    }
    void SetSpeed(float speed, int repeat) {
        calls.push_back(std::to_string(speed) + "x" + std::to_string(repeat));
    }
    std::vector<std::string> Options() const { return {"Easy", "Hard"}; }
    HelpKind Pick(HelpKind help) { return help; }
    void Toggle() { isSkipTutorial = !isSkipTutorial; }
    const std::string& Name() const { return name; }
};
// Registration order is the order the tests index by: fields 0 to 3 and methods 0 to 5. Pick takes
// a parameter but names none, so messages call it "arg1". The "1" given for repeat is default
// text, parsed as if the caller had passed it.
PLATFORM_RECORD(
    Switches, "Tovrik.ModuleGMTool2.Switches",
    FIELD(isAllwayShowGMTool).Mark("GMToogle", "Alway Show GMTool2").Callback("SetAlwayShowGMTool"),
    FIELD(isSkipTutorial).Mark("GMToogle"), FIELD(level).Alias("Level"), FIELD(name),
    METHOD(DoPlayLevel).Param("index").Param("label").Mark("GMCommand").Order(5),
    METHOD(SetSpeed).Param("speed").Param("repeat", "1"), METHOD(Options), METHOD(Pick), METHOD(Toggle),
    METHOD(Name))

// Lists of itself: the description must not need itself while it is being built.
struct TreeNode {
    std::string label;
    std::vector<TreeNode> children;
};
PLATFORM_RECORD(TreeNode, "Pennfold.IoTesting.TreeNode", FIELD(label), FIELD(children))

struct Placement {
    // Three different defaults make a swapped or wrongly reset component show up in the JSON and
    // text checks.
    Platform::Vector3 offset{1, 2, 3};
};
PLATFORM_RECORD(Placement, "Pennfold.IoTesting.Placement", FIELD(offset))

// A base record without fields of its own.
struct CacherBase {};
PLATFORM_RECORD(CacherBase, "Tovrik.ModuleGMTool2.GMDataCacher")

struct Misordered {
    int first = 0;
    int second = 0;
};
// Listed against the declaration order, which the order test relies on. Describing this type in an
// earlier test would log the complaint outside that test's capture.
PLATFORM_RECORD(Misordered, "Pennfold.IoTesting.Misordered", FIELD(second), FIELD(first))

// Private fields, as the save sections keep them.
class HiddenCounter {
public:
    int Count() const { return _count; }

private:
    // Opens the private _count to the registration below, which stands outside the class.
    PLATFORM_RECORD_ACCESS(HiddenCounter);
    int _count = 4;
};
PLATFORM_RECORD(HiddenCounter, "Pennfold.IoTesting.HiddenCounter", FIELD(_count))

// Described only for the order check below, so its description is built there.
struct OrderedDerived : SwitchesBase {
    std::string label;
    std::vector<int> values;
};
PLATFORM_RECORD(OrderedDerived, "Pennfold.IoTesting.OrderedDerived", FIELD(isAllwayShowGMTool), FIELD(label),
                FIELD(values))

TEST(RecordTypeTest, NamesComeFromTheRegisteredFullName) {
    // The full name splits at its last dot: "Pennfold.IoTesting.Progress" gives "Progress" and
    // "Pennfold.IoTesting". Without a dot the whole name is the short name and the namespace is
    // empty.
    EXPECT_EQ(TypeOf<Progress>().FullName(), "Pennfold.IoTesting.Progress");
    EXPECT_EQ(TypeOf<Progress>().ShortName(), "Progress");
    EXPECT_EQ(TypeOf<Progress>().NamespaceName(), "Pennfold.IoTesting");
    EXPECT_EQ(TypeOf<LooseSettings>().ShortName(), "LooseSettings");
    EXPECT_EQ(TypeOf<LooseSettings>().NamespaceName(), "");
}

TEST(RecordTypeTest, FieldsKeepDeclarationOrderWithTheirKinds) {
    struct Expected {
        const char* name;
        FieldKind kind;
        // Set only for lists; the other kinds must report no element kind.
        std::optional<FieldKind> elementKind;
        const char* typeName;
    };
    const std::vector<Expected> expected = {
        {"_firstOpen", FieldKind::String, std::nullopt, "string"},
        {"_isRemovedAds", FieldKind::Bool, std::nullopt, "bool"},
        {"_audio", FieldKind::Record, std::nullopt, "Pennfold.AudioSection"},
        {"_levels", FieldKind::List, FieldKind::Record, "List<Pennfold.IoTesting.LevelEntry>"},
        {"_helps", FieldKind::List, FieldKind::Record, "List<Pennfold.IoTesting.HelpEntry>"},
        {"_currency", FieldKind::Enum, std::nullopt, "enum"},
        {"_owned", FieldKind::List, FieldKind::Enum, "List<enum>"},
        {"_playSeconds", FieldKind::Int64, std::nullopt, "int64"},
        {"_ratio", FieldKind::Double, std::nullopt, "double"},
        {"_names", FieldKind::List, FieldKind::String, "List<string>"},
        {"_lastHelp", FieldKind::Enum, std::nullopt, "Pennfold.IoTesting.HelpKind"},
    };
    const auto& fields = TypeOf<Progress>().Fields();
    // Must stop the test on a mismatch, since the loop below indexes expected by the number of
    // fields.
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i].name, expected[i].name);
        EXPECT_EQ(fields[i].kind, expected[i].kind);
        EXPECT_EQ(fields[i].elementKind, expected[i].elementKind);
        EXPECT_EQ(fields[i].TypeName(), expected[i].typeName);
    }
    // A self-containing type can still name its own element type, though its description was not
    // finished when the field was registered.
    EXPECT_EQ(TypeOf<TreeNode>().Fields()[1].TypeName(), "List<Pennfold.IoTesting.TreeNode>");
}

TEST(RecordTypeTest, TypedAccessOnlyThroughTheFieldsOwnType) {
    Progress progress;
    const auto* ratio = TypeOf<Progress>().FindField("_ratio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_TRUE(ratio->Set(progress, 0.75));
    EXPECT_EQ(progress._ratio, 0.75);
    // Asking for float on a double field gives null instead of a converted value.
    EXPECT_EQ(ratio->Get<float>(progress), nullptr);
    // The literal 1 is an int, so Set refuses it rather than widening it to double; the 0.75
    // stays, as the last read shows.
    EXPECT_FALSE(ratio->Set(progress, 1));
    ASSERT_NE(ratio->Get<double>(progress), nullptr);
    EXPECT_EQ(*ratio->Get<double>(progress), 0.75);
    EXPECT_EQ(TypeOf<Progress>().FindField("missing"), nullptr);
}

TEST(RecordTypeTest, InheritedFieldsMarksAndAliasesAreDescribed) {
    const auto& fields = TypeOf<Switches>().Fields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].name, "isAllwayShowGMTool");
    ASSERT_TRUE(fields[0].mark);
    EXPECT_EQ(fields[0].mark->kind, "GMToogle");
    EXPECT_EQ(fields[0].mark->label, "Alway Show GMTool2");
    EXPECT_EQ(fields[0].mark->callbackMethod, "SetAlwayShowGMTool");
    // A mark without Order gets the largest int, so it sorts after marks that have a smaller
    // order, such as DoPlayLevel's 5.
    EXPECT_EQ(fields[0].mark->order, INT_MAX);
    ASSERT_TRUE(fields[1].mark);
    EXPECT_EQ(fields[1].mark->label, "");
    EXPECT_EQ(fields[2].alias, "Level");
    EXPECT_FALSE(fields[3].mark);

    Switches switches;
    // The field comes from SwitchesBase, yet it is written through a Switches object, so the
    // access must find the base part correctly.
    EXPECT_TRUE(fields[0].Set(switches, true));
    EXPECT_TRUE(switches.isAllwayShowGMTool);
}

struct TextCase {
    const char* field;
    const char* input;
    bool ok;
    const char* textAfter; // the field's text once the input was applied (or kept)
};

// GoogleTest finds this overload by argument type and uses it to show the parameter in its output
// instead of raw bytes.
void PrintTo(const TextCase& testCase, std::ostream* out) {
    *out << testCase.field << " <- " << testCase.input;
}

class FieldTextTest : public testing::TestWithParam<TextCase> {};

// Runs one TextCase: applies the input to one field, then compares the field's text whether or not
// the input was accepted. On refusal that text must still be the old value.
TEST_P(FieldTextTest, ReadsItsOwnTextAndKeepsItsValueOnBadText) {
    const TextCase& testCase = GetParam();
    Progress progress;
    // Values unlike the defaults show that bad text keeps the current value instead of resetting
    // it: "4x" leaves _playSeconds at 7, not 0.
    progress._audio = {true, 0.1f, {1, 2}};
    progress._playSeconds = 7;
    progress._names = {"x"};
    const auto* field = TypeOf<Progress>().FindField(testCase.field);
    ASSERT_NE(field, nullptr);

    auto result = field->FromText(progress, testCase.input);

    EXPECT_EQ(result.ok, testCase.ok) << result.message;
    if (!result.ok) {
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the field name and a colon.
        EXPECT_EQ(result.message.rfind(std::string(testCase.field) + ": ", 0), 0u) << result.message;
    }
    EXPECT_EQ(field->ToText(progress), testCase.textAfter);
}

// Numbers are trimmed (" -42 " becomes -42) while strings keep their spaces. A named enum takes an
// exact member name or its number, so "2" reads as Freeze but "ufo" fails. The unnamed enum list
// uses "1,0", whereas strings and records use JSON. JSON for a record changes only the members it
// mentions: {"volume":0.5} leaves ids at [1,2]. The twenty nines exceed the int64 range and are
// refused, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTextTest,
    testing::Values(
        TextCase{"_isRemovedAds", "True", true, "true"}, TextCase{"_isRemovedAds", "1", false, "false"},
        TextCase{"_playSeconds", " -42 ", true, "-42"}, TextCase{"_playSeconds", "+5", true, "5"},
        TextCase{"_playSeconds", "", false, "7"}, TextCase{"_playSeconds", "4x", false, "7"},
        TextCase{"_playSeconds", "99999999999999999999", false, "7"}, TextCase{"_ratio", "1e3", true, "1000"},
        TextCase{"_ratio", "nan", false, "0.5"}, TextCase{"_ratio", "1,5", false, "0.5"},
        TextCase{"_firstOpen", " spaced ", true, " spaced "}, TextCase{"_currency", "1", true, "1"},
        TextCase{"_lastHelp", "Ufo", true, "Ufo"}, TextCase{"_lastHelp", "2", true, "Freeze"},
        TextCase{"_lastHelp", "ufo", false, "Undo"},
        TextCase{"_names", R"(["a,b",""])", true, R"(["a,b",""])"},
        TextCase{"_audio", R"({"volume":0.5})", true, R"({"musicOn":true,"volume":0.5,"ids":[1,2]})"},
        TextCase{"_audio", R"({"volume":"loud"})", false, R"({"musicOn":true,"volume":0.1,"ids":[1,2]})"},
        TextCase{"_owned", "1,0", true, "1,0"}, TextCase{"_owned", "1,x", false, ""},
        TextCase{"_levels", "[{\"_levelIndex\":3}]", true, R"([{"_levelIndex":3,"_isCompleted":false}])"}));

TEST(RecordTypeTest, MethodsAreCalledWithTextArguments) {
    Switches switches;
    const auto& type = TypeOf<Switches>();

    auto result = type.Invoke(switches, "DoPlayLevel", {"3", "abc"});
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(switches.calls, (std::vector<std::string>{"3:abc"}));

    EXPECT_TRUE(type.Invoke(switches, "SetSpeed", {"2.5"}).ok); // the default fills "repeat"
    EXPECT_TRUE(type.Invoke(switches, "Toggle", {}).ok);
    EXPECT_TRUE(switches.isSkipTutorial);
    // Toggle ran in between but adds nothing to calls, so the last entry is still SetSpeed's. The
    // expected text is built with the same to_string call, giving "2.500000x1".
    EXPECT_EQ(switches.calls.back(), std::to_string(2.5f) + "x1");

    // Return values come back as a list of texts: a list gives one text for each element, while a
    // single enum or string gives a list of one.
    EXPECT_EQ(type.Invoke(switches, "Options", {}).returned, (std::vector<std::string>{"Easy", "Hard"}));
    EXPECT_EQ(type.Invoke(switches, "Pick", {"Freeze"}).returned, (std::vector<std::string>{"Freeze"}));
    switches.name = "panel";
    EXPECT_EQ(type.Invoke(switches, "Name", {}).returned, (std::vector<std::string>{"panel"}));
}

struct BadCallCase {
    const char* method;
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const BadCallCase& testCase, std::ostream* out) {
    *out << testCase.method;
}

class BadCallTest : public testing::TestWithParam<BadCallCase> {};

// DoPlayLevel and SetSpeed append to calls when they run, so an empty list shows that the
// arguments were checked before the call was made.
TEST_P(BadCallTest, IsRefusedWithAMessageAndTheMethodIsNotCalled) {
    Switches switches;
    auto result = TypeOf<Switches>().Invoke(switches, GetParam().method, GetParam().arguments);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_TRUE(switches.calls.empty());
}

// Messages count arguments from 1 and name the first one that fails: with only "3" given, argument
// 2 (label) is missing. An empty text counts as given, so it is refused as an integer and not
// replaced by a default or zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCallTest,
    testing::Values(
        BadCallCase{"DoPlayLevel",
                    {"3"},
                    "DoPlayLevel(int index, string label): missing argument 2 (label), got 1 argument(s)"},
        BadCallCase{"DoPlayLevel",
                    {"3", "a", "b"},
                    "DoPlayLevel(int index, string label) takes 2 argument(s), got 3"},
        BadCallCase{"DoPlayLevel", {"", "abc"}, "DoPlayLevel: argument 1 (index): \"\" is not an integer"},
        BadCallCase{
            "DoPlayLevel", {"three", "abc"}, "DoPlayLevel: argument 1 (index): \"three\" is not an integer"},
        BadCallCase{"SetSpeed", {"1", "2.5"}, "SetSpeed: argument 2 (repeat): \"2.5\" is not an integer"},
        BadCallCase{"Pick",
                    {"Teleport"},
                    "Pick: argument 1 (arg1): \"Teleport\" is not a member of Pennfold.IoTesting.HelpKind"},
        BadCallCase{"Missing", {}, "Tovrik.ModuleGMTool2.Switches has no method Missing"}));

TEST(RecordTypeTest, MethodsAreListedInRegistrationOrderWithParametersAndMarks) {
    const auto& methods = TypeOf<Switches>().Methods();
    ASSERT_EQ(methods.size(), 6u);
    EXPECT_EQ(methods[0].name, "DoPlayLevel");
    ASSERT_EQ(methods[0].parameters.size(), 2u);
    EXPECT_EQ(methods[0].parameters[0].kind, FieldKind::Int);
    EXPECT_EQ(methods[0].parameters[1].kind, FieldKind::String);
    EXPECT_EQ(methods[0].parameters[1].name, "label");
    ASSERT_TRUE(methods[0].mark);
    EXPECT_EQ(methods[0].mark->kind, "GMCommand");
    EXPECT_EQ(methods[0].mark->order, 5);
    EXPECT_EQ(methods[1].parameters[1].defaultText, "1");
    // The zero text for a float exists even though speed has no default; it is kept apart from
    // defaultText, which is set only where the registration gave one.
    EXPECT_EQ(methods[1].parameters[0].emptyValueText, "0");
    // No default means an unset optional, not an empty text.
    EXPECT_FALSE(methods[0].parameters[0].defaultText);
    EXPECT_EQ(methods[2].returnTypeName, "List<string>");
    EXPECT_EQ(methods[4].returnTypeName, "void");
}

} // namespace
} // namespace Pennfold::IoTesting

namespace Pennfold::IoTesting {
namespace {

TEST(RecordTypeTest, FieldsListedOutOfDeclarationOrderAreReportedOnce) {
    // Must be in place before the first TypeOf<Misordered> call, when the description is built and
    // the complaint is logged. The second call adds no line, hence the total of one.
    Platform::LogCapture log;
    EXPECT_EQ(TypeOf<Misordered>().Fields().size(), 2u);
    EXPECT_EQ(TypeOf<Misordered>().Fields()[0].name, "second");
    EXPECT_EQ(log.Count("Pennfold.IoTesting.Misordered: field first is listed after second"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    Platform::LogCapture quiet;
    EXPECT_EQ(TypeOf<OrderedDerived>().Fields().size(), 3u); // the inherited field first, as it is laid out
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST(RecordTypeTest, VectorsEmptyRecordsAndPrivateFieldsReadAndWrite) {
    using Platform::JsonRecord;
    // JSON writes whole floats with a decimal part, "1.0", whereas the field's own text further
    // down writes plain "4".
    EXPECT_EQ(JsonRecord::ToText(Placement{}), R"({"offset":{"x":1.0,"y":2.0,"z":3.0}})");
    EXPECT_EQ(JsonRecord::ToText(CacherBase{}), "{}");
    HiddenCounter counter;
    EXPECT_TRUE(JsonRecord::Read(R"({"_count":9})", counter).ok);
    EXPECT_EQ(counter.Count(), 9);
    EXPECT_EQ(JsonRecord::ToText(counter), R"({"_count":9})");

    Placement placement;
    // Components missing from the JSON keep their values: only y changes, so (1, 2, 3) becomes (1,
    // 5.5, 3).
    EXPECT_TRUE(JsonRecord::Read(R"({"offset":{"y":5.5}})", placement).ok);
    EXPECT_EQ(placement.offset, Platform::Vector3(1, 5.5f, 3));
    // Here x is valid and y is not. The vector is taken as a whole or not at all, so x stays 1
    // instead of becoming 0, and the error gives the path down to the component.
    auto bad = JsonRecord::Read(R"({"offset":{"x":0,"y":"up"}})", placement);
    EXPECT_EQ(bad.fieldErrors, (std::vector<std::string>{"offset.y: expected a number, found string"}));
    EXPECT_EQ(placement.offset, Platform::Vector3(1, 5.5f, 3));

    const auto& field = TypeOf<Placement>().Fields()[0];
    EXPECT_EQ(field.kind, FieldKind::Vector3);
    EXPECT_TRUE(field.FromText(placement, "4,-5,0.25").ok);
    EXPECT_EQ(field.ToText(placement), "4,-5,0.25");
    // The text form needs exactly three numbers. Each of these three inputs starts with a valid 1,
    // yet the final check still finds 4, -5 and 0.25, so nothing is written before the whole text
    // has parsed.
    EXPECT_FALSE(field.FromText(placement, "1,2").ok);
    EXPECT_FALSE(field.FromText(placement, "1,2,3,4").ok);
    EXPECT_FALSE(field.FromText(placement, "1,b,3").ok);
    EXPECT_EQ(placement.offset, Platform::Vector3(4, -5, 0.25f));
}

} // namespace
} // namespace Pennfold::IoTesting

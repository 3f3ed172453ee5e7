/*
 * Reads sprite tables from inline JSON, from a list of faulty texts and from the game's content.
 * Parse and LoadFromContent both return ok, a value and a message, so the tests check ok before
 * they use the sprites and search the message after a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/desktop/SpriteBook.h"

using namespace Platform;

namespace {

TEST(SpriteBook, ReadsShapesColoursOutlinesAndFrontMarks) {
    auto book = SpriteBook::Parse(R"({"sprites": {
        "board/animal": {"shape": "ellipse", "size": [0.8, 0.9], "color": "#FF8000",
                         "outline": {"color": "black", "width": 3}, "front": "#00F"},
        "plain": {}}})",
                                  "inline");
    ASSERT_TRUE(book.ok) << book.message;
    EXPECT_EQ(book.value.Count(), 2);
    const SpriteDescription* animal = book.value.Find("board/animal");
    // Find gives null for an unknown name, so the test has to stop here before reading through the
    // pointer.
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->shape, SpriteShape::Ellipse);
    EXPECT_FLOAT_EQ(animal->size.x, 0.8f);
    EXPECT_FLOAT_EQ(animal->size.y, 0.9f);
    // 0x80 is 128, about 0.502 of full scale; the tolerance covers float rounding.
    EXPECT_NEAR(animal->color.g, 128.0f / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(animal->outlineWidth, 3);
    EXPECT_EQ(animal->outlineColor, Color::Black());
    EXPECT_TRUE(animal->hasFrontMark);
    // The short form doubles each digit, #00F being #0000FF, and a colour without an alpha is
    // opaque.
    EXPECT_EQ(animal->frontMarkColor, (Color{0, 0, 1, 1}));
    // An empty object is a valid sprite: it takes the defaults, a rectangle without a front mark.
    const SpriteDescription* plain = book.value.Find("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->shape, SpriteShape::Rect);
    EXPECT_FALSE(plain->hasFrontMark);
    EXPECT_EQ(book.value.Find("missing"), nullptr);
}

TEST(SpriteBook, ABadFileGetsAnErrorNamingTheFileTheSpriteAndTheFault) {
    // Each mention must appear somewhere in the message, so the wording around it may change
    // freely.
    struct Case {
        std::string text;
        std::vector<std::string> mentions;
    };
    // The cases go from broken JSON, through a wrong top level, to single bad members. An unknown
    // member is an error too, so a misspelt "colour" is reported instead of leaving the sprite
    // with a default colour.
    const std::vector<Case> cases{
        {"{\"sprites\": {", {"bad.json", "JSON parse error"}},
        {"[1, 2]", {"bad.json", "\"sprites\""}},
        {R"({"sprites": []})", {"\"sprites\""}},
        {R"({"sprites": {"a": 3}})", {"sprite 'a'", "must be an object"}},
        {R"({"sprites": {"a": {"shape": "star"}}})", {"sprite 'a'", "shape must be one of"}},
        {R"({"sprites": {"a": {"size": [1]}}})", {"size must be two positive numbers"}},
        {R"({"sprites": {"a": {"size": [1, -2]}}})", {"size must be two positive numbers"}},
        {R"({"sprites": {"a": {"color": "#GG0000"}}})", {"color '#GG0000' is not a colour"}},
        {R"({"sprites": {"a": {"color": 7}}})", {"color must be a colour string, not integer"}},
        {R"({"sprites": {"a": {"outline": {"color": "red"}}}})", {"outline must be"}},
        {R"({"sprites": {"a": {"outline": {"color": "nope", "width": 2}}}})", {"outline color 'nope'"}},
        {R"({"sprites": {"a": {"colour": "red"}}})", {"unknown member 'colour'"}},
    };
    for (const Case& c : cases) {
        // The second argument is the name that messages quote; the text itself comes from the
        // case.
        auto book = SpriteBook::Parse(c.text, "bad.json");
        EXPECT_FALSE(book.ok) << c.text;
        // A failed parse hands back an empty book, not a partly read one.
        EXPECT_EQ(book.value.Count(), 0);
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(book.message.find(mention), std::string::npos) << c.text << " -> " << book.message;
        }
    }
}

TEST(SpriteBook, TheShippedTableLoadsAndAMissingOneSaysWhere) {
    auto shipped = SpriteBook::LoadFromContent();
    ASSERT_TRUE(shipped.ok) << shipped.message;
    // Which names the game uses is ContentSprites' business; here only that the table reads.
    EXPECT_NE(shipped.value.Find("board/ground"), nullptr);
    // A path replaces the default table, and the message has to repeat it so that the missing file
    // can be found.
    auto missing = SpriteBook::LoadFromContent("sprites/no-such-table.json");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("sprites/no-such-table.json"), std::string::npos) << missing.message;
}

} // namespace

/*
 * Parses short scripts held in strings and compares the resulting commands, or the fault message,
 * with what is expected; no command is carried out. A parse either succeeds with commands in the
 * order of their lines, or fails with a message that starts with the number of the bad line. Tests
 * therefore look at the ok flag before they read the commands, and address those by position. The
 * last test goes through Load, which puts the file's path in front when the file cannot be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script/SessionScript.h"

using namespace Pennfold::App;

namespace {

TEST(SessionScriptTest, ReadsEveryCommandWithItsArguments) {
    const std::string text = "# a session\n"
                             "\n"
                             "wait 1.5\n"
                             "  wait-screen UIHome   # default limit\n"
                             "wait-screen UIGameWin 90\n"
                             "tap UIGameWin/Panel/BtnContinue\n"
                             "tap-cell 3 0\n"
                             "key back\n"
                             "expect-screen UIPopupRevive\n"
                             "expect-state waitForAnimal\n"
                             "expect-log [General] #3 done \n"
                             "dump\n"
                             "screenshot shots/home #1.png\n";
    Platform::ValueResult<SessionScript> parsed = SessionScript::Parse(text);
    // A failed parse ends the test here with the parser's own message, before the positions below
    // are read from a list that may be empty.
    ASSERT_TRUE(parsed.ok) << parsed.message;
    const std::vector<ScriptCommand>& commands = parsed.value.Commands();
    ASSERT_EQ(commands.size(), 11u);

    using K = ScriptCommandKind;
    EXPECT_EQ(commands[0].kind, K::Wait);
    // Lines count from 1, and lines without a command count too, so a message can be matched with
    // the script as seen in an editor.
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1.5);

    EXPECT_EQ(commands[1].kind, K::WaitScreen);
    EXPECT_EQ(commands[1].screen, "UIHome");
    // The limit is left out on this line, so the default applies. The trailing comment has to go
    // before the arguments are read, or its '#' would stand where the optional number is expected.
    EXPECT_DOUBLE_EQ(commands[1].seconds, SessionScript::DefaultScreenWaitSeconds);
    // The kept text is the line as written, comment included, but without its two leading spaces.
    EXPECT_EQ(commands[1].text, "wait-screen UIHome   # default limit");
    EXPECT_DOUBLE_EQ(commands[2].seconds, 90);

    EXPECT_EQ(commands[3].kind, K::Tap);
    EXPECT_EQ(commands[3].screen, "UIGameWin");
    // Only the first slash separates the screen from the path: UIGameWin/Panel/BtnContinue gives
    // UIGameWin and Panel/BtnContinue, with the later slash still in the path.
    EXPECT_EQ(commands[3].path, "Panel/BtnContinue");

    EXPECT_EQ(commands[4].kind, K::TapCell);
    EXPECT_EQ(commands[4].x, 3);
    EXPECT_EQ(commands[4].y, 0);

    EXPECT_EQ(commands[5].kind, K::KeyBack);
    EXPECT_EQ(commands[6].kind, K::ExpectScreen);
    EXPECT_EQ(commands[6].screen, "UIPopupRevive");
    EXPECT_EQ(commands[7].kind, K::ExpectState);
    EXPECT_EQ(commands[7].argument, "waitForAnimal");

    // The text and the file name are the rest of the line, '#' included.
    EXPECT_EQ(commands[8].kind, K::ExpectLog);
    // The space at the end of the script line is trimmed, while the spaces inside the text stay.
    EXPECT_EQ(commands[8].argument, "[General] #3 done");
    EXPECT_EQ(commands[9].kind, K::Dump);
    EXPECT_EQ(commands[10].kind, K::Screenshot);
    EXPECT_EQ(commands[10].argument, "shots/home #1.png");
    EXPECT_EQ(commands[10].line, 13);
}

TEST(SessionScriptTest, AdCommandsNameWhatIsDoneToTheAdvertisementOnScreen) {
    // The second line has a trailing comment, which must not count as a further word: "ad finish
    // now" is refused in the table of bad lines below.
    Platform::ValueResult<SessionScript> parsed = SessionScript::Parse("ad finish\nad close  # early\n");
    ASSERT_TRUE(parsed.ok) << parsed.message;
    ASSERT_EQ(parsed.value.Commands().size(), 2u);
    EXPECT_EQ(parsed.value.Commands()[0].kind, ScriptCommandKind::AdFinish);
    EXPECT_EQ(parsed.value.Commands()[1].kind, ScriptCommandKind::AdClose);
}

// The debug panel's widgets are named by their labels, and its console takes typed text.
TEST(SessionScriptTest, DebugToolTapsKeepSpacesInThePathAndTypeTakesTheRestOfTheLine) {
    // The two ways of treating '#' meet here. In a tap it starts a comment, and the spaces before
    // it are dropped from the path; in the text to type it is an ordinary character.
    Platform::ValueResult<SessionScript> parsed =
        SessionScript::Parse("tap GMTool2/EditorGMTool/Panel/Content/Add 100 coins  # the panel\n"
                             "type 3 #4\n"
                             "key enter\n");
    ASSERT_TRUE(parsed.ok) << parsed.message;
    const std::vector<ScriptCommand>& commands = parsed.value.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, ScriptCommandKind::Tap);
    EXPECT_EQ(commands[0].screen, "GMTool2");
    EXPECT_EQ(commands[0].path, "EditorGMTool/Panel/Content/Add 100 coins");
    EXPECT_EQ(commands[1].kind, ScriptCommandKind::Type);
    EXPECT_EQ(commands[1].argument, "3 #4");
    EXPECT_EQ(commands[2].kind, ScriptCommandKind::KeyEnter);
}

TEST(SessionScriptTest, AnEmptyScriptHasNoCommands) {
    // The last text has a Windows line end and a line of spaces and a tab. Both have to count as
    // blank space, or a stray carriage return or tab would be taken for an unknown command.
    for (const char* text : {"", "\n\n", "# only a comment\r\n   \t\n"}) {
        Platform::ValueResult<SessionScript> parsed = SessionScript::Parse(text);
        ASSERT_TRUE(parsed.ok) << parsed.message;
        EXPECT_TRUE(parsed.value.Commands().empty());
    }
}

// The whole script is checked before anything runs: the first bad line is named with its number,
// the fault and the line as written.
TEST(SessionScriptTest, BadLinesAreNamedWithTheirNumberAndFault) {
    struct Case {
        std::string line;
        std::string fault;
    };
    // Each fault is only the start of what follows the line number, so an entry need not repeat
    // the whole message. The rows cover misspelt and wrongly capitalised commands, too few or too
    // many words, and values that are malformed or out of range.
    const std::vector<Case> cases{
        {"wiat 3", "unknown command 'wiat'"},
        {"Wait 3", "unknown command 'Wait'"},
        {"wait", "usage: wait SECONDS"},
        {"wait 1 2", "usage: wait SECONDS"},
        {"wait soon", "'soon' is not a number of seconds from 0 to 3600"},
        {"wait -1", "'-1' is not a number of seconds from 0 to 3600"},
        {"wait inf", "'inf' is not a number of seconds from 0 to 3600"},
        {"wait 2s", "'2s' is not a number of seconds from 0 to 3600"},
        // Finite but endless for a run.
        {"wait 1e308", "'1e308' is not a number of seconds from 0 to 3600"},
        {"wait 3600.5", "'3600.5' is not a number of seconds from 0 to 3600"},
        {"wait-screen", "usage: wait-screen NAME [SECONDS]"},
        {"wait-screen UIHome ten", "'ten' is not a number of seconds from 0 to 3600"},
        {"wait-screen UIHome 86400", "'86400' is not a number of seconds from 0 to 3600"},
        {"tap BtnPlay", "'BtnPlay' is not SCREEN/PATH (e.g. UIHome/BtnPlay)"},
        {"tap UIHome/", "'UIHome/' is not SCREEN/PATH (e.g. UIHome/BtnPlay)"},
        {"tap UIHome/Panel//Btn", "'UIHome/Panel//Btn' has an empty name in its path"},
        {"tap", "usage: tap SCREEN/PATH (e.g. tap UIHome/BtnPlay)"},
        {"tap-cell 1", "usage: tap-cell X Y"},
        {"tap-cell 1 -2", "'1 -2' is not a cell (two whole numbers, 0 or more)"},
        {"tap-cell 1.5 2", "'1.5 2' is not a cell (two whole numbers, 0 or more)"},
        {"key escape", "usage: key back | key enter"},
        {"key", "usage: key back | key enter"},
        {"type", "usage: type TEXT"},
        {"expect-state won", "unknown state 'won'"},
        {"expect-log", "usage: expect-log TEXT"},
        {"screenshot", "usage: screenshot FILE"},
        {"dump now", "usage: dump"},
        {"ad", "usage: ad finish | ad close"},
        {"ad skip", "usage: ad finish | ad close"},
        {"ad finish now", "usage: ad finish | ad close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line comes third, after a comment and a valid command, so the expected number 3
        // also proves that comment lines are counted. The valid dump after it must not turn the
        // failure into a success.
        Platform::ValueResult<SessionScript> parsed = SessionScript::Parse("# first\nwait 1\n" + c.line + "\ndump\n");
        ASSERT_FALSE(parsed.ok);
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the message begins with the number and the fault.
        EXPECT_EQ(parsed.message.rfind("3: " + c.fault, 0), 0u) << parsed.message;
        EXPECT_NE(parsed.message.find(": " + c.line), std::string::npos) << parsed.message;
    }
    // The upper limit itself is allowed for both kinds of wait; the table above shows 3600.5 being
    // refused.
    EXPECT_TRUE(SessionScript::Parse("wait 3600\nwait-screen UIHome 3600\n").ok);
}

TEST(SessionScriptTest, ScreenNamesAreTheScreensClassNames) {
    Platform::ValueResult<SessionScript> parsed = SessionScript::Parse("expect-screen UIHomeHandler");
    ASSERT_FALSE(parsed.ok);
    EXPECT_NE(parsed.message.find("1: unknown screen 'UIHomeHandler' (screens: UILoading,"), std::string::npos)
        << parsed.message;
    // Names must match in full and in letter case, in a tap as well as in a wait, and a missing
    // name fails too.
    for (const char* line : {"wait-screen Home", "tap home/BtnPlay", "expect-screen"}) {
        EXPECT_FALSE(SessionScript::Parse(line).ok) << line;
    }
    // Underscores belong to a screen's name and do not end it.
    EXPECT_TRUE(SessionScript::Parse("wait-screen UIReward_General\ntap UIShop_Reward/Btn").ok);
}

TEST(SessionScriptTest, AFileThatCannotBeReadIsNamed) {
    // With a file that cannot be opened there is no line to number, so the message starts with the
    // path instead.
    Platform::ValueResult<SessionScript> missing = SessionScript::Load("/nonexistent-folder/session.txt");
    ASSERT_FALSE(missing.ok);
    EXPECT_EQ(missing.message.rfind("/nonexistent-folder/session.txt: ", 0), 0u) << missing.message;

    // This reads a real script from the source tree. Only a successful parse and at least one
    // command are required, so its steps can change without touching this test.
    Platform::ValueResult<SessionScript> script =
        SessionScript::Load(std::string(PENNFOLD_SOURCE_DIR) + "/tests/app/scripts/home.txt");
    ASSERT_TRUE(script.ok) << script.message;
    EXPECT_FALSE(script.value.Commands().empty());
}

} // namespace

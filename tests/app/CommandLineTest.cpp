/*
 * Tests the game's command line at two levels. The first tests call the parsers directly and
 * compare the parsed options or the exact error text. The later ones start the built executable
 * through a shell and judge it by exit code, printed output and the files it leaves. RunCommand
 * does the shell work, and RunGame adds a data folder named after the running test. Scripts,
 * screenshots and copied or installed games go under the tests' temporary folder, and files that
 * an earlier run may have left are removed before a result depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/AppOptions.h"
#include "app/OptionParser.h"

using namespace Pennfold::App;

namespace {

TEST(CommandLineTest, ReadsTheGamesOptions) {
    CommandLine none = ParseCommandLine({});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.options.headless);
    // The framesGiven and seedGiven flags tell an option left out from one given with a value such
    // as 0.
    EXPECT_FALSE(none.options.framesGiven);
    EXPECT_TRUE(none.options.script.empty());
    EXPECT_FALSE(none.options.seedGiven);

    CommandLine run = ParseCommandLine({"--headless", "--frames", "10"});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.options.headless);
    EXPECT_EQ(run.options.frames, 10);
    EXPECT_TRUE(run.options.framesGiven);

    // Zero frames is a valid limit, and a value may be joined to its option with an equals sign as
    // well as follow it.
    EXPECT_EQ(ParseCommandLine({"--frames=0"}).options.frames, 0);
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);

    CommandLine window = ParseCommandLine({"--window", "540x1170", "--screenshot", "out.png"});
    ASSERT_TRUE(window.ok) << window.error;
    EXPECT_EQ(window.options.windowWidth, 540);
    EXPECT_EQ(window.options.windowHeight, 1170);
    EXPECT_EQ(window.options.screenshot, "out.png");

    CommandLine session = ParseCommandLine({"--headless", "--script", "s.txt", "--data-dir=/tmp/d", "--seed", "4294967295"});
    ASSERT_TRUE(session.ok) << session.error;
    EXPECT_EQ(session.options.script, "s.txt");
    EXPECT_EQ(session.options.dataDir, "/tmp/d");
    EXPECT_TRUE(session.options.seedGiven);
    // 4294967295 is 2^32 - 1, the largest seed accepted; the error cases below refuse the number
    // after it.
    EXPECT_EQ(session.options.seed, 4294967295u);
    EXPECT_FALSE(session.options.safeAreaGiven);

    CommandLine notched = ParseCommandLine({"--safe-area", "120,60"});
    ASSERT_TRUE(notched.ok) << notched.error;
    EXPECT_TRUE(notched.options.safeAreaGiven);
    EXPECT_EQ(notched.options.safeAreaTop, 120);
    EXPECT_EQ(notched.options.safeAreaBottom, 60);
    CommandLine fractions = ParseCommandLine({"--safe-area=0,12.5"});
    ASSERT_TRUE(fractions.ok) << fractions.error;
    // 12.5 has an exact binary form, so comparing the floats for equality is sound here.
    EXPECT_EQ(fractions.options.safeAreaBottom, 12.5f);

    EXPECT_EQ(ParseCommandLine({"--content-dir", "/opt/game/content"}).options.contentDir, "/opt/game/content");
}

TEST(CommandLineTest, ErrorsNameTheOptionAndTheFault) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Several cases sit on a boundary. A bare --frames lacks a value, while --frames= has an empty
    // one, and the messages differ. The -3 after --frames is read as its value, not as another
    // option. The insets 2000 and 340 add up to exactly 2340, which is already too much, and nan
    // must be refused although it reads as a number.
    std::vector<Case> cases{
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--frames"}, "option '--frames' needs a value (N)"},
        {{"--frames", "ten"}, "option '--frames': 'ten' is not a whole number of frames"},
        {{"--frames", "12x"}, "option '--frames': '12x' is not a whole number of frames"},
        {{"--frames="}, "option '--frames': '' is not a whole number of frames"},
        {{"--frames", "-3"}, "option '--frames': '-3' is negative; give 0 or more frames"},
        {{"--frames", "99999999999999999999"}, "option '--frames': '99999999999999999999' is too large"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"simulate"}, "unexpected argument 'simulate'"},
        {{"--window", "540"}, "option '--window': '540' is not a window size WxH (e.g. 540x1170)"},
        {{"--window", "540x"}, "option '--window': '540x' is not a window size WxH (e.g. 540x1170)"},
        {{"--window", "10x1170"}, "option '--window': '10x1170': each side must be 64 to 16384 pixels"},
        {{"--screenshot="}, "option '--screenshot': needs a file name"},
        {{"--script="}, "option '--script': needs a file name"},
        {{"--data-dir", ""}, "option '--data-dir': needs a folder"},
        {{"--content-dir="}, "option '--content-dir': needs a folder"},
        {{"--seed", "-1"}, "option '--seed': '-1' is not a seed (a whole number from 0 to 4294967295)"},
        {{"--seed", "4294967296"}, "option '--seed': '4294967296' is not a seed (a whole number from 0 to 4294967295)"},
        {{"--safe-area", "120"}, "option '--safe-area': '120' is not a pair of insets T,B in pixels (e.g. 120,60)"},
        {{"--safe-area", "120,x"}, "option '--safe-area': '120,x' is not a pair of insets T,B in pixels (e.g. 120,60)"},
        {{"--safe-area", "-1,0"},
         "option '--safe-area': '-1,0': the insets must be 0 or more and together less than 2340 pixels"},
        {{"--safe-area", "2000,340"},
         "option '--safe-area': '2000,340': the insets must be 0 or more and together less than 2340 pixels"},
        {{"--safe-area", "nan,0"}, "option '--safe-area': 'nan,0': the insets must be 0 or more and together less than 2340 pixels"},
    };
    // The whole message is compared, so a change of wording in the parser has to be made in the
    // table too.
    for (const Case& c : cases) {
        CommandLine line = ParseCommandLine(c.args);
        EXPECT_FALSE(line.ok) << c.args[0];
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLineTest, SimulateTakesOneScenarioAndAContentFolder) {
    struct Case {
        std::vector<std::string> args;
        std::string scenario;
        std::string contentDir;
        std::string error; // empty: the line is fine
    };
    // The content folder may stand before or after the scenario. Options of the game itself, such
    // as --seed, are unknown to simulate.
    const std::vector<Case> cases{
        {{"simulate", "s.json"}, "s.json", "", ""},
        {{"simulate", "--content-dir", "/c", "s.json"}, "s.json", "/c", ""},
        {{"simulate", "s.json", "--content-dir=/c"}, "s.json", "/c", ""},
        {{"simulate"}, "", "", "simulate needs a scenario file: pennfold simulate [--content-dir DIR] SCENARIO.json"},
        {{"simulate", "a.json", "b.json"}, "", "", "simulate takes one scenario file; unexpected argument 'b.json'"},
        {{"simulate", "s.json", "--content-dir"}, "", "", "option '--content-dir' needs a value (DIR)"},
        {{"simulate", "--seed", "1", "s.json"}, "", "", "unknown option '--seed'"},
    };
    for (const Case& c : cases) {
        SimulateCommand command = ParseSimulateCommand(c.args);
        SCOPED_TRACE(c.args.back());
        // A faulty simulate line still counts as simulate, so its error is reported as such and
        // the line is not tried as game options.
        EXPECT_TRUE(command.isSimulate);
        EXPECT_EQ(command.ok, c.error.empty());
        EXPECT_EQ(command.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(command.scenarioPath, c.scenario);
            EXPECT_EQ(command.contentDir, c.contentDir);
        }
    }
    EXPECT_FALSE(ParseSimulateCommand({"--headless"}).isSimulate);
}

TEST(CommandLineTest, TheParserKeepsFreeArgumentsForSubcommands) {
    std::string seed;
    OptionParser parser("tool", "A tool.");
    // The callback stores the value and returns an empty string, which stands for no error, as the
    // ok result below shows.
    parser.AddValue("--seed", "S", "the seed", [&](const std::string& v) {
        seed = v;
        return std::string();
    });
    // The bare -- ends the options: what follows is kept as a free argument even though it starts
    // with dashes, and the -- itself is dropped.
    auto result = parser.Parse(std::vector<std::string>{"simulate", "--seed", "9", "--", "--not-an-option"});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(seed, "9");
    EXPECT_EQ(result.arguments, (std::vector<std::string>{"simulate", "--not-an-option"}));
    EXPECT_NE(parser.Usage().find("--seed S  the seed"), std::string::npos);
}

// What a finished command left behind. An exitCode of -1 means that the command could not be
// started or did not exit normally.
struct GameRun {
    int exitCode;
    std::string output;
};

// Whether the file starts with the PNG signature.
bool IsPng(const std::string& path) {
    std::array<char, 8> signature{};
    FILE* png = std::fopen(path.c_str(), "rb");
    if (png == nullptr) {
        return false;
    }
    size_t read = std::fread(signature.data(), 1, signature.size(), png);
    std::fclose(png);
    // The letters stand in bytes 1 to 3 of the signature, after one leading byte. A file shorter
    // than eight bytes fails on the count.
    return read == signature.size() && std::string(signature.data() + 1, 3) == "PNG";
}

// A PNG's width and height from its header; 0 x 0 when the file is no PNG.
std::array<unsigned, 2> PngSize(const std::string& path) {
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width and height.
    std::array<unsigned char, 24> header{};
    FILE* png = std::fopen(path.c_str(), "rb");
    if (png == nullptr) {
        return {0, 0};
    }
    size_t read = std::fread(header.data(), 1, header.size(), png);
    std::fclose(png);
    if (read != header.size() || !IsPng(path)) {
        return {0, 0};
    }
    // PNG stores its numbers with the highest byte first. A width of 1080 is the bytes 0, 0, 4,
    // 56, and 4 * 256 + 56 = 1080. Each byte is made unsigned before the shift, so a high top byte
    // cannot overflow a signed int.
    auto bigEndian = [&header](size_t at) {
        return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) | (unsigned{header[at + 2]} << 8) |
               unsigned{header[at + 3]};
    };
    return {bigEndian(16), bigEndian(20)};
}

// The game's player data goes to a folder of the tests, never to the user's: one folder per test,
// since ctest runs the tests of this program side by side and a save of one would land in another.
std::string TestDataDir() {
    // There is no current test when this is called outside a running one, hence the fallback name.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "pennfold-app-data-" + (test != nullptr ? test->name() : "none");
}

// Which output a run collects. Both merges stderr into stdout, for tests that look for log lines
// and errors; StdoutOnly discards stderr, for tests of the JSON that the game prints.
enum class Streams { Both, StdoutOnly };

// Runs a shell command and reads its stdout and stderr together, or stdout alone.
GameRun RunCommand(const std::string& command, Streams streams = Streams::Both) {
    GameRun run{-1, {}};
    FILE* pipe = popen((command + (streams == Streams::Both ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    // A line longer than the buffer arrives in pieces of up to 511 characters, which the appending
    // joins again. Reading to the end before closing lets the command write all its output.
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    // pclose waits for the command and returns a wait status, not an exit code, so the code has to
    // be unpacked from it.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the game and reads its stdout and stderr together, or stdout alone.
GameRun RunGame(const std::string& args, const std::string& environment = {}, const std::string& prefix = {},
                Streams streams = Streams::Both) {
    // The environment and prefix texts come before the executable, so that env or timeout can wrap
    // it; each must end with a space. The shell splits the arguments at spaces, since nothing here
    // quotes them.
    return RunCommand(environment + prefix + std::string(PENNFOLD_EXECUTABLE) + " --data-dir " + TestDataDir() + " " +
                          args,
                      streams);
}

// Checks the exit codes along with the messages: 0 for a run that did its work, 1 when the
// screenshot could not be written, 2 when the options or the missing display keep the game from
// running.
TEST(GameExecutableTest, RunsHeadlessAndReportsBadOptions) {
    GameRun frames = RunGame("--headless --frames 10");
    EXPECT_EQ(frames.exitCode, 0) << frames.output;
    EXPECT_NE(frames.output.find("after 10 frames"), std::string::npos) << frames.output;

    // Without --headless the game wants a window; with no display it says how to run and exits 2.
    GameRun noDisplay = RunGame("", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
    EXPECT_EQ(noDisplay.exitCode, 2) << noDisplay.output;
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;

    const std::string shotPath = ::testing::TempDir() + "pennfold-app-shot.png";
    // A picture left by an earlier run would otherwise pass for this one's.
    std::remove(shotPath.c_str());
    GameRun headlessShot = RunGame("--headless --frames 2 --screenshot " + shotPath);
    EXPECT_EQ(headlessShot.exitCode, 0) << headlessShot.output;
    // Without --window a headless frame is 1080 x 2340.
    EXPECT_EQ(PngSize(shotPath), (std::array<unsigned, 2>{1080, 2340})) << "no PNG at " << shotPath;
    std::remove(shotPath.c_str());
    // --window sizes the headless frames, and so the screenshot, as it sizes a window.
    GameRun sizedShot = RunGame("--headless --frames 2 --window 1000x800 --screenshot " + shotPath);
    EXPECT_EQ(sizedShot.exitCode, 0) << sizedShot.output;
    EXPECT_EQ(PngSize(shotPath), (std::array<unsigned, 2>{1000, 800})) << "no PNG at " << shotPath;
    std::remove(shotPath.c_str());

    GameRun notched = RunGame("--headless --frames 2 --safe-area 120,60");
    EXPECT_EQ(notched.exitCode, 0) << notched.output;

    GameRun shot = RunGame("--headless --frames 2 --screenshot /nonexistent-folder/shot.png");
    // The options are valid here and the failure comes from writing the file, hence 1 and not 2.
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    EXPECT_NE(shot.output.find("/nonexistent-folder/shot.png"), std::string::npos) << shot.output;

    GameRun help = RunGame("--help");
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    EXPECT_NE(help.output.find("tap-cell X Y"), std::string::npos);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--frames N"), std::string::npos);
    EXPECT_NE(help.output.find("runs headless"), std::string::npos);

    GameRun unknown = RunGame("--window-size 3");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown option '--window-size'"), std::string::npos) << unknown.output;

    GameRun bad = RunGame("--frames lots");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("'lots' is not a whole number"), std::string::npos) << bad.output;
}

// Saves are written off the frame; the run's end writes what is still waiting. Start-up saves the
// first-open date once the remote configuration's wait is over (5 s of frames without a
// configuration address): the run that ends in that frame is the shortest run that logs the date.
TEST(GameExecutableTest, ASaveAskedForInTheLastFrameIsOnTheDiskAfterTheRun) {
    // The file lies in the folder that RunGame passes as --data-dir, so both must take it from
    // TestDataDir.
    const std::string saveFile = TestDataDir() + "/Data_UserData";
    auto run = [&](int frames) {
        // Each run starts without the save of the one before, which could otherwise already hold
        // the date.
        std::remove(saveFile.c_str());
        GameRun game = RunGame("--headless --frames " + std::to_string(frames));
        EXPECT_EQ(game.exitCode, 0) << game.output;
        return game;
    };
    auto logsTheDate = [](const GameRun& game) {
        return game.output.find("New curDateTimeUTCNow") != std::string::npos;
    };
    // Runs of `none` frames do not reach the save and runs of `some` do: halve the gap.
    int none = 1;
    int some = 600;
    ASSERT_FALSE(logsTheDate(run(none)));
    ASSERT_TRUE(logsTheDate(run(some))) << "start-up never saved the first-open date";
    // The search keeps one rule: a run of none frames does not log the date and a run of some
    // frames does. The first middle is (1 + 600) / 2 = 300, and the gap of 599 shrinks to 1 in at
    // most ten runs. It relies on a longer run logging whatever a shorter one logs.
    while (some - none > 1) {
        const int middle = (none + some) / 2;
        (logsTheDate(run(middle)) ? some : none) = middle;
    }
    // The last run of the search may have been one that was too short, and each run deletes the
    // file first. Running some frames again leaves the save of the right run on the disk.
    ASSERT_TRUE(logsTheDate(run(some)));
    std::string saved;
    if (FILE* file = std::fopen(saveFile.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        saved.assign(buffer.data(), std::fread(buffer.data(), 1, buffer.size(), file));
        std::fclose(file);
    }
    // Only the first digit of the date is compared, because the rest depends on when the test
    // runs.
    EXPECT_NE(saved.find("\"_dateTimeFirstOpenApp\":\"2"), std::string::npos) << saved;
}

// Without --frames a headless run goes on until it is told to stop, and then stops cleanly.
TEST(GameExecutableTest, AHeadlessRunStopsOnSigterm) {
    // timeout sends SIGTERM after two seconds. With --preserve-status it hands on the game's own
    // exit code; otherwise it would report 124 for any run that it had to stop.
    GameRun run = RunGame("--headless", "", "timeout --preserve-status -s TERM 2 ");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Signal 15 is SIGTERM. The initialization line checked next shows that the game had got that
    // far before it was stopped.
    EXPECT_NE(run.output.find("[App] stopped by signal 15"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[General] [GameManager]DoInit|_gameInitializer.isInitialized"), std::string::npos)
        << run.output;
}

// Writes a text file into the tests' temporary folder, replacing one of the same name, and returns
// its path. The path comes back even when the file could not be opened, so such a failure shows up
// in the run that reads it.
std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    return path;
}

// A script that runs to its end gives 0. A line that fails, or that the run's end cuts short,
// gives 1, and a script that cannot be read or understood gives 2.
TEST(GameExecutableTest, ScriptsExitZeroOneOrTwo) {
    const std::string shot = ::testing::TempDir() + "pennfold-script-home.png";
    std::remove(shot.c_str());
    const std::string good =
        WriteScript("pennfold-good.txt", "wait-screen UIHome\nscreenshot " + shot + "\ndump\n");
    // The dump line is all there is on stdout.
    GameRun held = RunGame("--headless --seed 7 --script " + good, "", "", Streams::StdoutOnly);
    EXPECT_EQ(held.exitCode, 0) << held.output;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the text.
    EXPECT_EQ(held.output.rfind("{\"screens\":[\"UIHome\"],\"state\":\"none\"", 0), 0u) << held.output;
    // One newline means one line: a log message that strayed to stdout would break callers that
    // parse the dump.
    EXPECT_EQ(std::count(held.output.begin(), held.output.end(), '\n'), 1) << held.output;
    EXPECT_TRUE(IsPng(shot)) << "no PNG at " << shot;
    std::remove(shot.c_str());

    const std::string failing =
        WriteScript("pennfold-failing.txt", "# home, then a screen that is not there\nwait-screen UIHome\n"
                                            "expect-screen UIGameWin\ndump\n");
    GameRun failed = RunGame("--headless --script " + failing);
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find("pennfold: script " + failing +
                                 ":3: expect-screen UIGameWin: UIGameWin is not shown (shown: UIHome)"),
              std::string::npos)
        << failed.output;
    // No JSON in the output means that the dump was not reached.
    EXPECT_EQ(failed.output.find("\"screens\""), std::string::npos) << failed.output;

    // The frame limit ends the run before the script's wait is over.
    GameRun limited = RunGame("--headless --frames 30 --script " + WriteScript("pennfold-long.txt", "wait 60\n"));
    // The script was valid but its wait never finished, so this counts as a failed script and not
    // as a bad one.
    EXPECT_EQ(limited.exitCode, 1) << limited.output;
    EXPECT_NE(limited.output.find(":1: wait 60: the run ended before this line held"), std::string::npos)
        << limited.output;

    // Scripts that cannot be used stop the run before the game starts.
    const std::string unknown = WriteScript("pennfold-unknown.txt", "wait-screen UIHome\n\nclick UIHome/BtnPlay\n");
    GameRun bad = RunGame("--headless --script " + unknown);
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("pennfold: script " + unknown + ":3: unknown command 'click': click UIHome/BtnPlay"),
              std::string::npos)
        << bad.output;
    // A log line of the game manager would mean that the game had started before the script was
    // checked.
    EXPECT_EQ(bad.output.find("[GameManager]"), std::string::npos) << bad.output;

    // Only the start of the message is compared; the reason after the path is left open.
    GameRun missing = RunGame("--headless --script /nonexistent-folder/session.txt");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("pennfold: script /nonexistent-folder/session.txt: "), std::string::npos)
        << missing.output;
}

// A fresh folder of the tests, outside the source tree.
std::filesystem::path FreshTestFolder(const std::string& name) {
    // The folder is emptied as well as created, so a name must belong to one test only: tests
    // running side by side would delete each other's files. Removing a folder that does not exist
    // is no error.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A map of one layer, two cells wide and one high. Simulating it needs the game's content, so a
// run that reports the cow has found that content.
std::string OneCowScenario() {
    return WriteScript("pennfold-one-cow.json",
                       R"({"map": {"layers": [{"id": 1, "data": [1011, 0], "width": 2, "height": 1}]}})");
}

// A game built or copied outside the source tree finds the source tree's content, and an
// installed game finds the content installed beside it.
TEST(GameExecutableTest, FindsItsContentWhereverItIsBuiltOrInstalled) {
    const std::filesystem::path elsewhere = FreshTestFolder("pennfold-elsewhere") / "pennfold";
    // copy_file throws when the target already exists, so the folder has to be fresh.
    std::filesystem::copy_file(PENNFOLD_EXECUTABLE, elsewhere);
    // Run directly and not through RunGame, which would start the built executable and put
    // --data-dir before the word simulate.
    GameRun copied = RunCommand(elsewhere.string() + " simulate " + OneCowScenario(), Streams::StdoutOnly);
    EXPECT_EQ(copied.exitCode, 0) << copied.output;
    EXPECT_NE(copied.output.find("\"kind\":\"DairyCow\""), std::string::npos) << copied.output;

    const std::filesystem::path prefix = FreshTestFolder("pennfold-installed");
    // Installs from the build folder, so the build must be complete before this test runs.
    GameRun install = RunCommand(std::string(PENNFOLD_CMAKE) + " --install " + PENNFOLD_BUILD_DIR + " --prefix " +
                                 prefix.string());
    // The checks after this would mean nothing without an installed game, so the test ends here if
    // the install fails.
    ASSERT_EQ(install.exitCode, 0) << install.output;
    ASSERT_TRUE(std::filesystem::is_regular_file(prefix / "content" / "configs" / "mapitems.json"));
    GameRun installed = RunCommand((prefix / "bin" / "pennfold").string() + " --headless --frames 1 --data-dir " +
                                   TestDataDir());
    EXPECT_EQ(installed.exitCode, 0) << installed.output;
    // The logged path shows that the installed content was used and not the source tree's, which a
    // zero exit code alone could not tell.
    EXPECT_NE(installed.output.find("[App] content folder " + (prefix / "content").string()), std::string::npos)
        << installed.output;
    // Two copies of the game are large.
    std::filesystem::remove_all(elsewhere.parent_path());
    // A failed assertion above skips this removal; the next run's FreshTestFolder then clears what
    // was left.
    std::filesystem::remove_all(prefix);
}

// Without its content the game says in one line what is missing and where, and does not start.
TEST(GameExecutableTest, WithoutItsContentItNamesTheFolderAndExitsTwo) {
    const std::filesystem::path empty = FreshTestFolder("pennfold-no-content");
    struct Case {
        std::string run;
        std::string message;
    };
    // Two separate faults: a folder that does not exist, and one that exists but lacks the file by
    // which the game recognizes its content.
    const std::vector<Case> cases{
        {"--headless --frames 5 --content-dir " + (empty / "missing").string(),
         "pennfold: --content-dir " + (empty / "missing").string() + ": Content folder \"" +
             (empty / "missing").string() + "\" does not exist\n"},
        {"--headless --frames 5 --content-dir " + empty.string(),
         "pennfold: the content folder \"" + empty.string() + "\" is not the game's: it has no configs/mapitems.json\n"},
    };
    for (const Case& c : cases) {
        GameRun run = RunGame(c.run);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // The whole output of both streams must equal the message, so a single start-up log line
        // would fail the test.
        EXPECT_EQ(run.output, c.message);
    }
    GameRun simulate = RunCommand(std::string(PENNFOLD_EXECUTABLE) + " simulate --content-dir " + empty.string() + " " +
                                  OneCowScenario());
    // The simulate command checks the folder in the same way, with its own name in front of the
    // message.
    EXPECT_EQ(simulate.exitCode, 2) << simulate.output;
    EXPECT_EQ(simulate.output, "pennfold: simulate: the content folder \"" + empty.string() +
                                   "\" is not the game's: it has no configs/mapitems.json\n");
}

} // namespace

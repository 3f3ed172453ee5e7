#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
    EXPECT_EQ(none.options.frames, AppOptions::DefaultHeadlessFrames);

    CommandLine run = ParseCommandLine({"--headless", "--frames", "10"});
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.options.headless);
    EXPECT_EQ(run.options.frames, 10);
    EXPECT_TRUE(run.options.framesGiven);

    EXPECT_EQ(ParseCommandLine({"--frames=0"}).options.frames, 0);
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);

    CommandLine window = ParseCommandLine({"--window", "540x1170", "--screenshot", "out.png"});
    ASSERT_TRUE(window.ok) << window.error;
    EXPECT_EQ(window.options.windowWidth, 540);
    EXPECT_EQ(window.options.windowHeight, 1170);
    EXPECT_EQ(window.options.screenshot, "out.png");
}

TEST(CommandLineTest, ErrorsNameTheOptionAndTheFault) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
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
    };
    for (const Case& c : cases) {
        CommandLine line = ParseCommandLine(c.args);
        EXPECT_FALSE(line.ok) << c.args[0];
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLineTest, TheParserKeepsFreeArgumentsForSubcommands) {
    std::string seed;
    OptionParser parser("tool", "A tool.");
    parser.AddValue("--seed", "S", "the seed", [&](const std::string& v) {
        seed = v;
        return std::string();
    });
    auto result = parser.Parse(std::vector<std::string>{"simulate", "--seed", "9", "--", "--not-an-option"});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(seed, "9");
    EXPECT_EQ(result.arguments, (std::vector<std::string>{"simulate", "--not-an-option"}));
    EXPECT_NE(parser.Usage().find("--seed S  the seed"), std::string::npos);
}

struct GameRun {
    int exitCode;
    std::string output;
};

GameRun RunGame(const std::string& args, const std::string& environment = {}) {
    std::string command = environment + std::string(PENNFOLD_EXECUTABLE) + " " + args + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(GameExecutableTest, RunsHeadlessAndReportsBadOptions) {
    GameRun frames = RunGame("--headless --frames 10");
    EXPECT_EQ(frames.exitCode, 0) << frames.output;
    EXPECT_NE(frames.output.find("after 10 frames"), std::string::npos) << frames.output;

    // Without --headless the game wants a window; with no display it says how to run and exits 2.
    GameRun noDisplay = RunGame("", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
    EXPECT_EQ(noDisplay.exitCode, 2) << noDisplay.output;
    EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;

    const std::string shotPath = ::testing::TempDir() + "pennfold-app-shot.png";
    std::remove(shotPath.c_str());
    GameRun headlessShot = RunGame("--headless --frames 2 --screenshot " + shotPath);
    EXPECT_EQ(headlessShot.exitCode, 0) << headlessShot.output;
    std::array<char, 8> signature{};
    if (FILE* png = std::fopen(shotPath.c_str(), "rb")) {
        EXPECT_EQ(std::fread(signature.data(), 1, signature.size(), png), signature.size());
        std::fclose(png);
    }
    EXPECT_EQ(std::string(signature.data() + 1, 3), "PNG") << "no PNG at " << shotPath;
    std::remove(shotPath.c_str());

    GameRun shot = RunGame("--headless --frames 2 --screenshot /nonexistent-folder/shot.png");
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    EXPECT_NE(shot.output.find("/nonexistent-folder/shot.png"), std::string::npos) << shot.output;

    GameRun help = RunGame("--help");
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

} // namespace

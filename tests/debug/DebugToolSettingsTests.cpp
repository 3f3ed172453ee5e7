/*
 * Checks that Load reads the shipped settings, and that with a missing, broken or partly unusable
 * configs/debugtool.json it keeps defaults for just the values it cannot take and logs why.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "debug/DebugToolSettings.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace {

using Tovrik::ModuleGMTool2::DebugToolSettings;

TEST(DebugToolSettingsTest, TheShippedFileGivesTheEightDigitCodeAndTheSevenSecondTimeout) {
    Platform::LogCapture log;
    DebugToolSettings settings = DebugToolSettings::Load();
    EXPECT_EQ(settings.passWord, "32413142");
    EXPECT_FLOAT_EQ(settings.timeout, 7);
    EXPECT_EQ(settings.homeCoinAmount, 100);
    EXPECT_FALSE(log.Contains("[GMTool2]"));
}

TEST(DebugToolSettingsTest, ABrokenFileKeepsTheDefaultsForWhatItCannotGiveAndSaysWhy) {
    struct Case {
        const char* text; // none: no file
        const char* passWord;
        float timeout;
        const char* logged;
    };
    // In the third row the password is readable and kept, while "soon" is no number, so the
    // timeout stays 7. In the fourth, 0 is a number but out of range, so it gives way to 7 as
    // well.
    const Case cases[] = {
        {nullptr, "32413142", 7, "No debug tool settings"},
        {"{not json", "32413142", 7, "are broken"},
        {R"({"passWord":"1234","timeout":"soon"})", "1234", 7, "are broken"},
        {R"({"passWord":"4321","timeout":0})", "4321", 7, "timeout must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "no file" : c.text);
        // A new folder for each case, so the first one really finds no file.
        Pennfold::IoTesting::TemporaryFolder folder;
        std::filesystem::create_directories(folder.Path() / "configs");
        if (c.text != nullptr) {
            // The unnamed stream closes at the end of this statement, so the text is written out
            // before Load reads it.
            std::ofstream(folder.Path() / "configs" / "debugtool.json") << c.text;
        }
        Platform::ContentFolder::SetRoot(folder.Path());
        Platform::LogCapture log;
        DebugToolSettings settings = DebugToolSettings::Load();
        Platform::ContentFolder::SetRoot({}); // back to the shipped folder
        EXPECT_EQ(settings.passWord, c.passWord);
        EXPECT_FLOAT_EQ(settings.timeout, c.timeout);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

} // namespace

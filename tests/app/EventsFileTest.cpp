#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/JsonText.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace {

// A player's session of level 1, from a fresh data folder to the second map's win, leaves the
// game's events in the events file, in the order the level flow sent them.
TEST(EventsFileTest, ASessionOfLevelOneLeavesItsEventsInTheDataFolder) {
    Pennfold::IoTesting::TemporaryFolder data;
    const std::string command = std::string(PENNFOLD_EXECUTABLE) + " --headless --seed 1 --script " +
                                PENNFOLD_SOURCE_DIR + "/tests/app/scripts/level1.txt --data-dir " +
                                data.Path().string() + " > " + (data.Path() / "run.log").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Platform::Files::ReadText(data.Path() / "run.log").value;

    auto text = Platform::Files::ReadText(data.Path() / "events.jsonl");
    ASSERT_TRUE(text.ok) << text.message;
    std::vector<std::string> events;
    for (std::size_t start = 0, end; start < text.value.size(); start = end + 1) {
        end = text.value.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "every line is whole";
        auto record = Platform::JsonText::Parse(text.value.substr(start, end - start));
        ASSERT_TRUE(record.ok) << record.message;
        EXPECT_EQ(record.value["destination"], "analytics");
        EXPECT_EQ(record.value["time"].get<std::string>().back(), 'Z');
        std::string event = record.value["name"];
        for (const auto& [name, value] : record.value["parameters"].items()) {
            event += " " + name + "=" + value.dump();
        }
        events.push_back(event);
    }
    EXPECT_EQ(events, (std::vector<std::string>{
                          R"(level_start level_ID="1-1" day=0)",
                          "session_start",
                          R"(level_win level_ID="1-1" day=0)",
                          R"(level_start level_ID="1-2" day=0)",
                          R"(level_win level_ID="1-2" day=0)",
                          "session_end",
                      }));
}

} // namespace

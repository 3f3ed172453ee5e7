#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/JsonText.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace {

// A player's session of level 1, from a fresh data folder to the second map's win, leaves the
// game's events in the events file, in the order the level flow sent them, beside the revenue
// reports of the home banner seen on the way (too soon for an interstitial).
TEST(EventsFileTest, ASessionOfLevelOneLeavesItsEventsInTheDataFolder) {
    Pennfold::IoTesting::TemporaryFolder data;
    const std::string command = std::string(PENNFOLD_EXECUTABLE) + " --headless --seed 1 --script " +
                                PENNFOLD_SOURCE_DIR + "/tests/app/scripts/level1.txt --data-dir " +
                                data.Path().string() + " > " + (data.Path() / "run.log").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Platform::Files::ReadText(data.Path() / "run.log").value;

    auto text = Platform::Files::ReadText(data.Path() / "events.jsonl");
    ASSERT_TRUE(text.ok) << text.message;
    std::vector<std::string> gameEvents;
    std::vector<std::string> revenueEvents;
    for (std::size_t start = 0, end; start < text.value.size(); start = end + 1) {
        end = text.value.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "every line is whole";
        auto record = Platform::JsonText::Parse(text.value.substr(start, end - start));
        ASSERT_TRUE(record.ok) << record.message;
        EXPECT_EQ(record.value["time"].get<std::string>().back(), 'Z');
        const std::string name = record.value["name"];
        std::string event = record.value["destination"].get<std::string>() + " " + name;
        for (const auto& [key, value] : record.value["parameters"].items()) {
            event += " " + key + "=" + value.dump();
        }
        (name.rfind("ad_", 0) == 0 ? revenueEvents : gameEvents).push_back(event);
    }
    EXPECT_EQ(gameEvents, (std::vector<std::string>{
                              R"(analytics level_start level_ID="1-1" day=0)",
                              "analytics session_start",
                              R"(analytics level_win level_ID="1-1" day=0)",
                              R"(analytics level_start level_ID="1-2" day=0)",
                              R"(analytics level_win level_ID="1-2" day=0)",
                              "analytics session_end",
                          }));
    // One banner impression: the attribution's revenue report, then "ad_impression" to both sinks.
    ASSERT_EQ(revenueEvents.size(), 3u);
    EXPECT_EQ(revenueEvents[0].rfind(R"(attribution ad_revenue monetization_network="pennfold_house")", 0), 0u)
        << revenueEvents[0];
    EXPECT_NE(revenueEvents[0].find(R"(ad_unit="banner")"), std::string::npos) << revenueEvents[0];
    EXPECT_EQ(revenueEvents[1].rfind(R"(analytics ad_impression ad_platform="Ironsource")", 0), 0u) << revenueEvents[1];
    EXPECT_NE(revenueEvents[1].find("value=0.0008"), std::string::npos) << revenueEvents[1];
    EXPECT_EQ(revenueEvents[2].rfind(R"(attribution ad_impression ad_platform="Ironsource")", 0), 0u) << revenueEvents[2];
}

} // namespace

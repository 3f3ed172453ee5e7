/*
 * Checks seeded random draws, and the notices and settings of Application. Random keeps one shared
 * state, so each of its tests seeds it before drawing. In the notice test a component writes what
 * it is told into g_notices, and the finished list shows order and repeats at once.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;

namespace {

TEST(RandomTest, SeededSequencesRepeat) {
    // Integer and float draws alternate, so both kinds must repeat from the same seed, 16 values
    // in all.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
        }
        return values;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangesExcludeTheirMaximum) {
    Random::InitState(7);
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    std::vector<Case> cases{
        {0, 4, {0, 1, 2, 3}},
        {-2, 1, {-2, -1, 0}},
        {5, 6, {5}},
        {5, 5, {5}}, // empty range: the minimum
        {9, 3, {9}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            seen.insert(Random::Range(c.min, c.max));
        }
        // Comparing whole sets checks both ways: no value outside the range turns up, and each one
        // inside does. 400 draws are plenty for at most four values, and the fixed seed makes the
        // outcome repeatable.
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
    // The widest int range: its span, 4294967295, does not fit an int, so plain int arithmetic on
    // the bounds would overflow. The minimum is written as a subtraction because 2147483648 is not
    // an int literal.
    int wide = Random::Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(RandomTest, FloatRangesStayWithinBothBounds) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        float x = Random::Range(2.0f, 3.0f);
        EXPECT_GE(x, 2.0f);
        EXPECT_LE(x, 3.0f);
        // Reversed float bounds mean the same interval, whereas the integer form returns its first
        // argument, as 9..3 gives 9 above.
        float swapped = Random::Range(3.0f, 2.0f);
        EXPECT_GE(swapped, 2.0f);
        EXPECT_LE(swapped, 3.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

// Shared by all listeners and kept between tests, so a test clears it first.
std::vector<std::string> g_notices;

class Listener : public Component {
public:
    void OnApplicationPause(bool paused) override { g_notices.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { g_notices.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { g_notices.push_back("quit"); }
};

class ApplicationNotices : public CoreTest::CoreFixture {};

TEST_F(ApplicationNotices, ChangesReachEnabledComponentsOnce) {
    g_notices.clear();
    GameObject::Create("listener")->AddComponent<Listener>();
    auto* off = GameObject::Create("off")->AddComponent<Listener>();
    // Were the disabled listener told as well, entries would appear twice in the list.
    off->SetEnabled(false);
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyPause(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::NotifyPause(false);
    Application::NotifyFocus(true);
    Application::Quit(3);
    // The first exit code stands; a later request does not replace it.
    Application::Quit(4);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 3);
    Application::NotifyQuit();
    Application::NotifyQuit();
    // The repeated pause and the doubled quit calls each leave one entry.
    EXPECT_EQ(g_notices, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

TEST_F(ApplicationNotices, SettingsKeepWhatWasSet) {
    Application::SetTargetFrameRate(60);
    Application::SetRunInBackground(true);
    Application::SetScreenNeverSleeps(true);
    Application::SetVersion("1.2.3");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Application::RunInBackground());
    EXPECT_TRUE(Application::ScreenNeverSleeps());
    EXPECT_EQ(Application::Version(), "1.2.3");
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
}

} // namespace

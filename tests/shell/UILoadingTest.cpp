#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ShellFixture.h"
#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/screens/UILoading.h"

namespace ShellTest {
namespace {

using Velloc::GUI::GUIParameter;
using Velloc::GUI::GUIStatus;

class Loading : public ShellFixture {
protected:
    // Shows the loading screen following *value.
    UILoading* ShowFollowing(const std::shared_ptr<float>& value) {
        auto data = std::make_shared<UILoading::Data>();
        data->GetProgress = [value] { return *value; };
        manager->ShowGUI(GUIName::UILoadingHandler, GUIParameter{data});
        return Screen();
    }
    UILoading* Screen() { return manager->GetGUI<UILoading>(GUIName::UILoadingHandler); }
    std::string Percent() {
        return Screen()->GetGameObject().Find("TextPercent")->GetComponent<Text>()->GetText();
    }
    float Fill() {
        return Screen()->GetGameObject().Find("ProgressBar/Fill")->GetComponent<Image>()->FillAmount();
    }
    // Steps until the bar rests (at most a second).
    void Settle() {
        Steps(1);
        for (int i = 0; i < 50 && Screen()->IsBarMoving(); ++i) {
            Steps(1);
        }
    }
};

TEST_F(Loading, ClampsAndRoundsTheProgress) {
    const struct {
        float progress;
        const char* text;
        float fill;
    } cases[] = {
        {1.3f, "100%", 1.0f},
        {-0.2f, "0%", 0.0f},
        {0.125f, "12%", 0.125f}, // halves go to the even neighbour
        {0.375f, "38%", 0.375f},
        {0.625f, "62%", 0.625f},
        {0.5f, "50%", 0.5f},
        {1.0f, "100%", 1.0f},
        {std::numeric_limits<float>::infinity(), "100%", 1.0f},
        {-std::numeric_limits<float>::infinity(), "0%", 0.0f},
    };
    auto value = std::make_shared<float>(0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        *value = c.progress;
        ShowFollowing(value)
            ->GetGameObject()
            .Find("ProgressBar/Fill")
            ->GetComponent<Image>()
            ->SetFillAmount(0);
        Settle();
        EXPECT_FALSE(Screen()->IsBarMoving());
        EXPECT_EQ(Screen()->curProgress(), c.fill);
        EXPECT_EQ(Percent(), c.text);
        EXPECT_EQ(Fill(), c.fill);
        manager->HideGUI(GUIName::UILoadingHandler);
    }
}

// A value that is not a number is no reading: the bar keeps its target.
TEST_F(Loading, SkipsAProgressThatIsNotANumber) {
    auto value = std::make_shared<float>(0.5f);
    ShowFollowing(value);
    Settle();
    *value = std::numeric_limits<float>::quiet_NaN();
    Steps(5);
    EXPECT_FALSE(Screen()->IsBarMoving());
    EXPECT_EQ(Screen()->curProgress(), 0.5f);
    EXPECT_EQ(Percent(), "50%");
    *value = 0.75f;
    Settle();
    EXPECT_EQ(Percent(), "75%");
}

// From 0.2 to 1 the bar moves over 0.2 s of game time, through values in between, and ends at
// exactly 1. The function keeps answering 1 meanwhile, which must not restart the move.
TEST_F(Loading, JumpMovesTheBarOverTheDurationAndEndsExactlyFull) {
    auto value = std::make_shared<float>(0.2f);
    ShowFollowing(value);
    Settle();
    ASSERT_EQ(Screen()->curProgress(), 0.2f);

    *value = 1.0f;
    Steps(5); // 0.1 s
    EXPECT_TRUE(Screen()->IsBarMoving());
    EXPECT_GT(Screen()->curProgress(), 0.4f);
    EXPECT_LT(Screen()->curProgress(), 0.8f);
    EXPECT_EQ(Fill(), Screen()->curProgress());
    Steps(4); // 0.18 s
    EXPECT_LT(Screen()->curProgress(), 1.0f);
    Steps(3); // past 0.2 s
    EXPECT_FALSE(Screen()->IsBarMoving());
    EXPECT_EQ(Screen()->curProgress(), 1.0f);
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Percent(), "100%");
}

TEST_F(Loading, SameValueStartsNoNewMove) {
    auto value = std::make_shared<float>(0.4f);
    ShowFollowing(value);
    Settle();
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        EXPECT_FALSE(Screen()->IsBarMoving());
    }
    EXPECT_EQ(Screen()->curProgress(), 0.4f);
}

// A move is retargeted from wherever the bar is: no jump back and no overshoot.
TEST_F(Loading, NewTargetRestartsFromTheCurrentValue) {
    auto value = std::make_shared<float>(1.0f);
    ShowFollowing(value);
    Steps(4);
    float reached = Screen()->curProgress();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    *value = 0.9f;
    Steps(1);
    EXPECT_GE(Screen()->curProgress(), reached - 1e-6f);
    EXPECT_LE(Screen()->curProgress(), 0.9f);
    Settle();
    EXPECT_EQ(Screen()->curProgress(), 0.9f);
    EXPECT_EQ(Percent(), "90%");
}

// Show resets the values and the text but leaves the fill; the record is dropped by an empty
// list, replaced by a record, and kept by any other first element.
TEST_F(Loading, ShowResetsTheBarAndTakesTheRecord) {
    auto value = std::make_shared<float>(0.6f);
    UILoading* screen = ShowFollowing(value);
    Settle();
    std::shared_ptr<UILoading::Data> first = screen->data();
    manager->HideGUI(GUIName::UILoadingHandler);

    const struct {
        const char* label;
        GUIParameter parameter;
        bool keepsFirst;
    } cases[] = {
        {"null element", GUIParameter{std::any()}, true},
        {"null pointer", GUIParameter{std::shared_ptr<UILoading::Data>()}, true},
        {"other type", GUIParameter{std::string("loading")}, true},
        {"empty list", GUIParameter{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        manager->ShowGUI(GUIName::UILoadingHandler, GUIParameter{first});
        Settle();
        manager->HideGUI(GUIName::UILoadingHandler);
        manager->ShowGUI(GUIName::UILoadingHandler, c.parameter);
        EXPECT_EQ(screen->curProgress(), 0.0f);
        EXPECT_EQ(screen->tarProgress(), 0.0f);
        EXPECT_EQ(Percent(), "0%");
        EXPECT_EQ(Fill(), 0.6f);
        EXPECT_EQ(screen->data() == first, c.keepsFirst);
        EXPECT_EQ(screen->data() == nullptr, !c.keepsFirst);
        Settle();
        EXPECT_EQ(Percent(), c.keepsFirst ? "60%" : "0%");
        manager->HideGUI(GUIName::UILoadingHandler);
    }
}

// Gameplay swaps the function of the screen already up: the bar goes on from where it is.
TEST_F(Loading, SetFuncGetProgressSwapsTheFunctionOfTheRecordHeld) {
    manager->ShowGUI(GUIName::UILoadingHandler, GUIParameter{});
    UILoading* screen = Screen();
    screen->SetFuncGetProgress([] { return 0.7f; }); // no record: nothing
    Settle();
    EXPECT_EQ(screen->data(), nullptr);
    EXPECT_EQ(screen->curProgress(), 0.0f);
    manager->HideGUI(GUIName::UILoadingHandler);

    auto sceneLoad = std::make_shared<float>(1.0f);
    ShowFollowing(sceneLoad);
    Settle();
    screen->SetFuncGetProgress([] { return 0.3f; });
    Steps(1);
    EXPECT_TRUE(screen->IsBarMoving());
    EXPECT_LT(screen->curProgress(), 1.0f);
    EXPECT_GT(screen->curProgress(), 0.3f);
    Settle();
    EXPECT_EQ(Percent(), "30%");
}

// The progress of a level loader that lives in the gameplay scene.
class LevelLoader : public Component {
public:
    float Progress() const {
        ++*reads;
        return progress;
    }
    float progress = 0.35f;
    std::shared_ptr<int> reads = std::make_shared<int>(0);
};

// A progress function made from a handle stops reading its source once the source's scene is
// unloaded, even when the screen is shown again keeping that record; and a hidden screen reads
// nothing at all.
TEST_F(Loading, ProgressFromAHandleNeverReadsAnUnloadedScene) {
    SceneManager::Register("LoadingTestGamePlay",
                           [] { GameObject::Create("LevelLoader")->AddComponent<LevelLoader>(); });
    SceneManager::Register("LoadingTestEmpty", [] {});
    ASSERT_TRUE(SceneManager::LoadScene("LoadingTestGamePlay"));
    auto* loader = World::Instance().Roots().back()->GetComponent<LevelLoader>();
    ASSERT_NE(loader, nullptr);
    std::shared_ptr<int> reads = loader->reads;

    auto data = std::make_shared<UILoading::Data>();
    data->GetProgress = UILoading::Data::ProgressOf(Ref<LevelLoader>(loader),
                                                    [](const LevelLoader& l) { return l.Progress(); });
    manager->ShowGUI(GUIName::UILoadingHandler, GUIParameter{data});
    Settle();
    EXPECT_EQ(Percent(), "35%");
    EXPECT_GT(*reads, 0);

    manager->HideGUI(GUIName::UILoadingHandler);
    int readsWhenHidden = *reads;
    Steps(5);
    EXPECT_EQ(*reads, readsWhenHidden);

    ASSERT_TRUE(SceneManager::LoadScene("LoadingTestEmpty"));
    Steps(1);
    manager->ShowGUI(GUIName::UILoadingHandler, GUIParameter{std::any()});
    ASSERT_EQ(Screen()->data(), data);
    Settle();
    EXPECT_EQ(*reads, readsWhenHidden);
    EXPECT_EQ(Percent(), "35%"); // the last value read
    SceneManager::Unregister("LoadingTestGamePlay");
    SceneManager::Unregister("LoadingTestEmpty");
}

TEST_F(Loading, ProgressFromAWeakPointerStopsWithIt) {
    auto operation = std::make_shared<float>(0.45f);
    std::function<float()> progress =
        UILoading::Data::ProgressOf(std::weak_ptr<float>(operation), [](const float& p) { return p / 0.9f; });
    EXPECT_FLOAT_EQ(progress(), 0.5f);
    *operation = 0.9f;
    EXPECT_FLOAT_EQ(progress(), 1.0f);
    operation.reset();
    EXPECT_FLOAT_EQ(progress(), 1.0f);
}

} // namespace
} // namespace ShellTest

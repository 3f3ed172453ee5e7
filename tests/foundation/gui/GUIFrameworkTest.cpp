#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/gui/DontDestroyOnLoad.h"
#include "foundation/gui/GUIAnimation.h"
#include "foundation/gui/GUIBase.h"
#include "foundation/gui/GUIHandlerBase.h"
#include "foundation/gui/GUIManagerBase.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/motion/AnimationClip.h"
#include "platform/motion/AnimationCurve.h"
#include "platform/motion/ClipPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/InterfaceTestSupport.h"

using namespace Platform;
using namespace Velloc::GUI;

namespace {

constexpr double Step = GUIHandlerBase::TransitionStep;

struct ScreenCounts {
    int shows = 0, hides = 0, beginShowing = 0, endShowing = 0, beginHiding = 0, endHiding = 0, backKeys = 0,
        afterHide = 0;
};

// A screen that counts what the framework asks of it. Its button runs the record's callback and
// hides the screen, as the game's screens do.
class TestScreen : public GUIBase {
public:
    bool Show(const GUIParameter& parameter) override {
        ++counts->shows;
        if (auto label = GUIParameters::Record<std::string>(parameter)) {
            lastRecord = *label;
        }
        return GUIBase::Show(parameter);
    }
    void Hide(const GUIParameter& parameter) override {
        ++counts->hides;
        GUIBase::Hide(parameter);
    }
    void OnBeginShowing() override { ++counts->beginShowing; }
    void OnEndShowing() override { ++counts->endShowing; }
    void OnBeginHidding() override { ++counts->beginHiding; }
    void OnEndHidding() override { ++counts->endHiding; }
    void OnBackKeyAndroid() override { ++counts->backKeys; }

    void Awake() override {
        if (Button* button = GetGameObject().Find("Panel/BtnOK")->GetComponent<Button>()) {
            BindButton(button, [this] { OnBtnOKClicked(); });
        }
    }
    void OnBtnOKClicked() {
        std::function<void()> callback = onOK; // the callback may replace what the screen holds
        if (callback) {
            callback();
        }
        Hide(GUIParameter{});
        ++counts->afterHide; // the screen is still there to the end of the frame
    }

    std::function<void()> onOK;
    std::string lastRecord;
    // Shared, so a test can still read them once a destroyed screen is gone.
    std::shared_ptr<ScreenCounts> counts = std::make_shared<ScreenCounts>();
};

class OtherScreen : public GUIBase {};
class OtherHandler : public GUIHandlerBase {};
class TestManager : public GUIManagerBase {};

// Canvas children placed by the template; a test may move them for the next object made.
struct TemplateLayout {
    Vector3 panel{10, 20, 0};
    Vector3 title{-30, 40, 0};
    int sortingOrder = 0;
};

struct HandlerSpec {
    HandlerSpec(std::string name_, GUIAnimationType type_ = GUIAnimationType::None,
                GUIAnimShowHide anim_ = GUIAnimShowHide::Direct, AnimationCurve curve_ = {},
                GUIHideAction hideAction_ = GUIHideAction::Disable, int sortingOrder_ = 0, bool processBackKey_ = true,
                std::string templateKey_ = {})
        : name(std::move(name_)), type(type_), anim(anim_), curve(std::move(curve_)), hideAction(hideAction_),
          sortingOrder(sortingOrder_), processBackKey(processBackKey_), templateKey(std::move(templateKey_)) {}

    std::string name;
    GUIAnimationType type;
    GUIAnimShowHide anim;
    AnimationCurve curve;
    GUIHideAction hideAction;
    int sortingOrder;
    bool processBackKey;
    std::string templateKey; // empty: the name's own template
};

class GUIFramework : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override {
        Clean();
        for (const std::string& key : _templates) {
            Templates::Unregister(key);
        }
    }
    static void Clean() { InterfaceTestSupport::ResetWorldAndScreen(); }

    // A screen template: canvas and screen on the root, a clip player, two laid-out children
    // (one holding a button and an effect), and one child without a rectangle, which the
    // transitions leave alone.
    void RegisterScreenTemplate(const std::string& key, std::shared_ptr<TemplateLayout> layout) {
        _templates.push_back(key);
        Templates::Register(key, [layout](GameObject& root) {
            root.AddComponent<Canvas>()->SetSortingOrder(layout->sortingOrder);
            auto* screen = root.AddComponent<TestScreen>();
            screen->SetAnimation(root.AddComponent<ClipPlayer>());
            GameObject* panel = GameObject::Create("Panel", &root);
            panel->AddComponent<RectTransform>();
            panel->GetTransform().SetLocalPosition(layout->panel);
            GameObject* button = GameObject::Create("BtnOK", panel);
            button->AddComponent<RectTransform>();
            button->AddComponent<Button>();
            auto* effect = panel->AddComponent<GUIAnimation>();
            effect->autoPlay = true;
            effect->animType = GUIAnimType::Zoom;
            effect->zoomScale = 1;
            effect->animCurve = AnimationCurve::Linear(0, 0, 10, 1);
            effect->playType = GUIAnimPlayType::Loop;
            GameObject* title = GameObject::Create("Title", &root);
            title->AddComponent<RectTransform>();
            title->GetTransform().SetLocalPosition(layout->title);
            GameObject::Create("Anchor", &root)->GetTransform().SetLocalPosition({7, 7, 7});
        });
    }

    GUIHandlerBase* AddHandler(const HandlerSpec& spec) {
        std::string key = spec.templateKey.empty() ? "Test/" + spec.name : spec.templateKey;
        if (spec.templateKey.empty()) {
            auto layout = std::make_shared<TemplateLayout>();
            layout->sortingOrder = spec.sortingOrder;
            layouts.push_back(layout);
            RegisterScreenTemplate(key, layout);
        }
        auto* handler = GameObject::Create(spec.name + "Handler", &manager->GetGameObject())->AddComponent<GUIHandlerBase>();
        handler->SetGuiPrefabObj(key);
        handler->SetGuiName(spec.name);
        handler->SetGuiAnimType(spec.type);
        handler->SetShowAnim(spec.anim, spec.curve);
        handler->SetHideAnim(spec.anim, spec.curve);
        handler->SetHideAction(spec.hideAction);
        handler->SetProcessBackKey(spec.processBackKey);
        manager->AddHandler(handler);
        return handler;
    }

    void MakeManager(const std::vector<HandlerSpec>& specs) {
        ActivationBatch batch; // the handler list is set before the manager's creation hook
        GameObject* object = GameObject::Create("GUIManager");
        manager = object->AddComponent<TestManager>();
        for (const HandlerSpec& spec : specs) {
            AddHandler(spec);
        }
    }

    GUIHandlerBase* Handler(int index) { return manager->HandlerAt(index); }
    TestScreen* ScreenOf(int index) { return manager->GetGUI<TestScreen>(index); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(Step);
        }
    }
    // Steps until the handler leaves its transition status.
    void Settle(GUIHandlerBase* handler, int maxFrames = 500) {
        for (int i = 0; i < maxFrames &&
                        (handler->status() == GUIStatus::Showing || handler->status() == GUIStatus::Hiding);
             ++i) {
            FrameLoop::Step(Step);
        }
    }

    TestManager* manager = nullptr;
    std::vector<std::shared_ptr<TemplateLayout>> layouts;

private:
    std::vector<std::string> _templates;
};

// The status table for each kind of transition and both hide actions: show from Invalid, show
// while shown, hide, hide while hidden, show again. A scripted show or hide passes through Showing
// or Hiding on the frame loop; None, Direct and a curve without two keys complete inside the call.
TEST_F(GUIFramework, StatusTableForEveryTransitionKindAndHideAction) {
    AnimationClip showClip{"show", 0.3, false, {}};
    AnimationClip hideClip{"hide", 0.1, false, {}};
    struct Case {
        const char* label;
        GUIAnimationType type;
        GUIAnimShowHide anim;
        AnimationCurve curve;
        bool waits;
    };
    const Case cases[] = {
        {"None", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, false},
        {"Direct", GUIAnimationType::Scripting, GUIAnimShowHide::Direct, {}, false},
        {"MoveVertical", GUIAnimationType::Scripting, GUIAnimShowHide::MoveVertical, AnimationCurve::Linear(0, 1, 0.2f, 0), true},
        {"RotateY", GUIAnimationType::Scripting, GUIAnimShowHide::RotateY, AnimationCurve::Linear(0, 1, 0.2f, 0), true},
        {"Zoom", GUIAnimationType::Scripting, GUIAnimShowHide::Zoom, AnimationCurve::Linear(0, 0, 0.2f, 1), true},
        {"OneKeyCurve", GUIAnimationType::Scripting, GUIAnimShowHide::MoveHorizontal, AnimationCurve({{0, 1, 0, 0}}), false},
        {"Clip", GUIAnimationType::AnimationClip, GUIAnimShowHide::Direct, {}, true},
    };
    for (GUIHideAction action : {GUIHideAction::Disable, GUIHideAction::Destroy}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (action == GUIHideAction::Disable ? " Disable" : " Destroy"));
            Clean();
            MakeManager({{"UIScreen", c.type, c.anim, c.curve, action}});
            GUIHandlerBase* handler = Handler(0);
            handler->SetShowAnimClip(showClip);
            handler->SetHideAnimClip(hideClip);
            int onShow = 0;
            handler->OnShow.Add([&] { ++onShow; });
            EXPECT_EQ(handler->status(), GUIStatus::Invalid);

            ASSERT_TRUE(manager->ShowGUI(0, GUIParameter{std::string("first")}));
            TestScreen* screen = ScreenOf(0);
            ASSERT_NE(screen, nullptr);
            Ref<GameObject> firstObject(handler->guiObject());
            EXPECT_TRUE(firstObject->ActiveSelf());
            EXPECT_EQ(screen->lastRecord, "first");
            EXPECT_EQ(handler->status(), c.waits ? GUIStatus::Showing : GUIStatus::Showed);
            Settle(handler);
            EXPECT_EQ(handler->status(), GUIStatus::Showed);
            EXPECT_EQ(screen->counts->shows, 1);
            EXPECT_EQ(screen->counts->beginShowing, 1);
            EXPECT_EQ(screen->counts->endShowing, 1);
            // Every canvas child is back on its resting placement.
            EXPECT_EQ(firstObject->Find("Panel")->GetTransform().LocalPosition(), (Vector3{10, 20, 0}));
            EXPECT_EQ(firstObject->Find("Title")->GetTransform().LocalEulerAngles(), (Vector3{0, 0, 0}));
            EXPECT_EQ(firstObject->Find("Title")->GetTransform().LocalScale(), (Vector3{1, 1, 1}));

            // Showing a shown screen raises OnShow but does not show the screen again.
            int onShowBefore = onShow;
            EXPECT_TRUE(manager->ShowGUI(0));
            EXPECT_EQ(onShow, onShowBefore + 1);
            EXPECT_EQ(screen->counts->shows, 1);

            std::shared_ptr<ScreenCounts> counts = screen->counts;
            manager->HideGUI(0);
            EXPECT_EQ(handler->status(), c.waits ? GUIStatus::Hiding : (action == GUIHideAction::Disable ? GUIStatus::Hidden : GUIStatus::Invalid));
            Settle(handler);
            EXPECT_EQ(counts->hides, 1);
            EXPECT_EQ(counts->endHiding, 1);
            if (action == GUIHideAction::Disable) {
                EXPECT_EQ(handler->status(), GUIStatus::Hidden);
                EXPECT_FALSE(firstObject->ActiveSelf());
                EXPECT_EQ(handler->guiObject(), firstObject.Get());
            } else {
                EXPECT_EQ(handler->status(), GUIStatus::Invalid);
                EXPECT_EQ(handler->guiObject(), nullptr);
                EXPECT_EQ(manager->GetGUI<TestScreen>(0), nullptr);
                FrameLoop::Step(Step);
                EXPECT_EQ(firstObject, nullptr); // destroyed at the end of the frame
            }

            // Hiding a hidden screen changes nothing.
            manager->HideGUI(0);
            Steps(3);
            EXPECT_EQ(handler->status(), action == GUIHideAction::Disable ? GUIStatus::Hidden : GUIStatus::Invalid);

            ASSERT_TRUE(manager->ShowGUI(0));
            Settle(handler);
            EXPECT_EQ(handler->status(), GUIStatus::Showed);
            TestScreen* again = ScreenOf(0);
            ASSERT_NE(again, nullptr);
            EXPECT_TRUE(again->GetGameObject().ActiveSelf());
            if (action == GUIHideAction::Disable) {
                EXPECT_EQ(again, screen);
                EXPECT_EQ(again->counts->shows, 2);
            } else {
                EXPECT_NE(handler->guiObject(), nullptr);
                EXPECT_EQ(again->counts->shows, 1); // a new screen object
            }
        }
    }
}

// A clip transition plays the clip by its name and waits its length.
TEST_F(GUIFramework, ClipTransitionWaitsForTheClip) {
    MakeManager({{"UIScreen", GUIAnimationType::AnimationClip}});
    GUIHandlerBase* handler = Handler(0);
    handler->SetShowAnimClip(AnimationClip{"in", 0.1, false, {}});
    manager->ShowGUI(0);
    ClipPlayer* player = ScreenOf(0)->animController();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ClipCount(), 1); // no hide clip is set
    EXPECT_TRUE(player->IsPlaying(GUIHandlerBase::ShowClipName));
    Steps(4);
    EXPECT_EQ(handler->status(), GUIStatus::Showing);
    Steps(2);
    EXPECT_EQ(handler->status(), GUIStatus::Showed);
    // Without a hide clip the hide completes at once.
    manager->HideGUI(0);
    EXPECT_EQ(handler->status(), GUIStatus::Hidden);
}

// A scripted MoveHorizontal show with a curve from 1 to 0 over 0.3 s: every laid-out canvas child
// starts one screen width to the right and moves left in 0.02 s steps onto its resting place,
// where it ends exactly. The child without a rectangle is not moved.
TEST_F(GUIFramework, MoveHorizontalShowEndsExactlyOnTheOrigins) {
    Screen::SetSize(720, 1280);
    MakeManager({{"UIScreen", GUIAnimationType::Scripting, GUIAnimShowHide::MoveHorizontal,
                  AnimationCurve::Linear(0, 1, 0.3f, 0)}});
    GUIHandlerBase* handler = Handler(0);
    manager->ShowGUI(0);
    GameObject* object = handler->guiObject();
    ASSERT_NE(object, nullptr);
    Transform& panel = object->Find("Panel")->GetTransform();
    Transform& title = object->Find("Title")->GetTransform();
    EXPECT_EQ(handler->originPositions(), (std::vector<Vector3>{{10, 20, 0}, {-30, 40, 0}}));
    EXPECT_EQ(panel.LocalPosition(), (Vector3{10 + 720, 20, 0}));

    float previous = panel.LocalPosition().x;
    int frames = 0;
    while (handler->status() == GUIStatus::Showing && frames < 100) {
        FrameLoop::Step(Step);
        ++frames;
        float x = panel.LocalPosition().x;
        EXPECT_LE(x, previous);
        EXPECT_EQ(panel.LocalPosition().y, 20);
        EXPECT_FLOAT_EQ(title.LocalPosition().x - (-30), x - 10); // every child by the same offset
        previous = x;
    }
    EXPECT_EQ(handler->status(), GUIStatus::Showed);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    EXPECT_EQ(panel.LocalPosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(title.LocalPosition(), (Vector3{-30, 40, 0}));
    EXPECT_EQ(object->Find("Anchor")->GetTransform().LocalPosition(), (Vector3{7, 7, 7}));
}

// A show during the hide transition stops the hide and shows again; a hide during the show stops
// the show. One transition runs at a time.
TEST_F(GUIFramework, ShowAndHideInterruptEachOther) {
    MakeManager({{"UIScreen", GUIAnimationType::Scripting, GUIAnimShowHide::MoveHorizontal,
                  AnimationCurve::Linear(0, 1, 0.2f, 0)}});
    GUIHandlerBase* handler = Handler(0);
    manager->ShowGUI(0);
    Settle(handler);
    TestScreen* screen = ScreenOf(0);

    manager->HideGUI(0);
    Steps(3);
    EXPECT_EQ(handler->status(), GUIStatus::Hiding);
    manager->ShowGUI(0);
    EXPECT_EQ(handler->status(), GUIStatus::Showing);
    Settle(handler);
    EXPECT_EQ(handler->status(), GUIStatus::Showed);
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen->counts->endHiding, 0); // the stopped hide never finished
    EXPECT_EQ(screen->counts->hides, 0);
    Steps(20);
    EXPECT_EQ(handler->status(), GUIStatus::Showed);

    manager->HideGUI(0);
    Settle(handler);
    int endShowingBefore = screen->counts->endShowing;
    manager->ShowGUI(0);
    Steps(3);
    EXPECT_EQ(handler->status(), GUIStatus::Showing);
    manager->HideGUI(0);
    EXPECT_EQ(handler->status(), GUIStatus::Hiding);
    Settle(handler);
    EXPECT_EQ(handler->status(), GUIStatus::Hidden);
    EXPECT_EQ(screen->counts->endShowing, endShowingBefore); // the stopped show never finished
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    Steps(20);
    EXPECT_EQ(handler->status(), GUIStatus::Hidden);
}

// A screen made but never shown hides through the hide routine like a shown one.
TEST_F(GUIFramework, HidingAReadyScreen) {
    for (GUIHideAction action : {GUIHideAction::Disable, GUIHideAction::Destroy}) {
        Clean();
        MakeManager({{"UIScreen", GUIAnimationType::Scripting, GUIAnimShowHide::Direct, {}, action}});
        GUIHandlerBase* handler = Handler(0);
        ASSERT_TRUE(handler->Init());
        EXPECT_EQ(handler->status(), GUIStatus::Ready);
        manager->HideGUI(0);
        EXPECT_EQ(handler->status(), action == GUIHideAction::Disable ? GUIStatus::Hidden : GUIStatus::Invalid);
    }
}

// With Destroy, the next show makes a new object from the template and records its resting
// placements afresh.
TEST_F(GUIFramework, DestroyedScreenIsMadeAgainWithNewOrigins) {
    MakeManager({{"UIScreen", GUIAnimationType::Scripting, GUIAnimShowHide::MoveVertical,
                  AnimationCurve::Linear(0, 1, 0.1f, 0), GUIHideAction::Destroy}});
    GUIHandlerBase* handler = Handler(0);
    manager->ShowGUI(0);
    Settle(handler);
    Ref<GameObject> first(handler->guiObject());
    manager->HideGUI(0);
    Settle(handler);
    ASSERT_EQ(handler->status(), GUIStatus::Invalid);

    layouts[0]->panel = {0, -500, 0};
    manager->ShowGUI(0);
    GameObject* second = handler->guiObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.Get());
    EXPECT_EQ(handler->originPositions()[0], (Vector3{0, -500, 0}));
    Settle(handler);
    EXPECT_EQ(second->Find("Panel")->GetTransform().LocalPosition(), (Vector3{0, -500, 0}));
    EXPECT_EQ(first, nullptr);
}

// A template without a screen component or canvas, or no template at all: the show fails and
// the handler stays Invalid, with the fault named in the log.
TEST_F(GUIFramework, ScreenThatCannotBeMadeFailsTheShow) {
    Templates::Register("Test/Bare", [](GameObject& root) { root.AddComponent<Canvas>(); });
    MakeManager({{"Bare", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, GUIHideAction::Disable, 0, true, "Test/Bare"},
                 {"Missing", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, GUIHideAction::Disable, 0, true, "Test/None"}});
    LogCapture log;
    EXPECT_FALSE(manager->ShowGUI(0));
    EXPECT_EQ(Handler(0)->status(), GUIStatus::Invalid);
    EXPECT_TRUE(log.Contains("template 'Test/Bare' of screen 'Bare' has no active GUIBase"));
    EXPECT_FALSE(manager->ShowGUI(1));
    EXPECT_EQ(Handler(1)->status(), GUIStatus::Invalid);
    EXPECT_TRUE(log.Contains("screen 'Missing' has no template named 'Test/None'"));
    FrameLoop::Step(Step);
    EXPECT_EQ(World::Instance().Roots().size(), 1u); // the half-made copy is gone
    Templates::Unregister("Test/Bare");
}

// Bad indexes and empty entries are ignored; lookups of another type read as none.
TEST_F(GUIFramework, BadIndexesAndEmptyEntriesAreIgnored) {
    MakeManager({{"UIScreen"}});
    manager->AddHandler(nullptr);
    LogCapture log;
    for (int index : {-1, 2, 1, 99}) {
        EXPECT_FALSE(manager->ShowGUI(index));
        manager->HideGUI(index);
        EXPECT_FALSE(manager->IsShowed(index));
        EXPECT_EQ(manager->GetGUI<TestScreen>(index), nullptr);
        EXPECT_EQ(manager->GetHandler<GUIHandlerBase>(index), nullptr);
    }
    EXPECT_EQ(log.Lines().size(), 0u);
    manager->HideAllGUI();
    manager->CloseAll();
    EXPECT_FALSE(manager->anyGUIShowed());

    EXPECT_EQ(manager->GetGUI<TestScreen>(0), nullptr); // not made yet
    manager->ShowGUI(0);
    EXPECT_TRUE(manager->IsShowed(0));
    EXPECT_TRUE(manager->anyGUIShowed());
    EXPECT_TRUE(manager->IsGUI(0, ScreenOf(0)));
    EXPECT_FALSE(manager->IsGUI(1, ScreenOf(0)));
    EXPECT_EQ(manager->GetHandler<OtherHandler>(0), nullptr);
    EXPECT_EQ(manager->GetGUI<OtherScreen>(0), nullptr);
    EXPECT_TRUE(log.Contains("invalid cast of the screen of 'UIScreen'"));
}

// The top-of-stack test: a screen is on top when its sorting order equals the greatest among the
// shown screens that take the back key, counted from 0.
TEST_F(GUIFramework, IsGUIOnTopWithNegativeAndEqualSortingOrders) {
    MakeManager({{"Below", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, GUIHideAction::Disable, -1},
                 {"Home", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, GUIHideAction::Disable, 0},
                 {"Level", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, GUIHideAction::Disable, 0},
                 {"Overlay", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, GUIHideAction::Disable, 50, false},
                 {"Popup", GUIAnimationType::None, GUIAnimShowHide::Direct, {}, GUIHideAction::Disable, 5}});
    EXPECT_FALSE(manager->IsGUIOnTop(""));
    manager->ShowGUI(0);
    EXPECT_FALSE(manager->IsGUIOnTop("Below")); // below 0 is never on top
    manager->ShowGUI(1);
    EXPECT_TRUE(manager->IsGUIOnTop("Home"));
    EXPECT_FALSE(manager->IsGUIOnTop("Level")); // not made: nothing of it is drawn
    manager->ShowGUI(2);
    EXPECT_TRUE(manager->IsGUIOnTop("Home"));
    EXPECT_TRUE(manager->IsGUIOnTop("Level"));
    manager->ShowGUI(3); // does not take the back key, so it does not count
    EXPECT_TRUE(manager->IsGUIOnTop("Home"));
    EXPECT_FALSE(manager->IsGUIOnTop("Overlay"));

    // The back key reaches every screen on top, and only those.
    Input::PushKeyDown(KeyCode::Escape);
    FrameLoop::Step(Step);
    EXPECT_EQ(ScreenOf(1)->counts->backKeys, 1);
    EXPECT_EQ(ScreenOf(2)->counts->backKeys, 1);
    EXPECT_EQ(ScreenOf(0)->counts->backKeys, 0);
    EXPECT_EQ(ScreenOf(3)->counts->backKeys, 0);

    manager->ShowGUI(4);
    EXPECT_FALSE(manager->IsGUIOnTop("Home"));
    EXPECT_TRUE(manager->IsGUIOnTop("Popup"));
    Input::PushKeyDown(KeyCode::Escape);
    FrameLoop::Step(Step);
    EXPECT_EQ(ScreenOf(4)->counts->backKeys, 1);
    EXPECT_EQ(ScreenOf(1)->counts->backKeys, 1);

    // A screen that hid itself lets go of the back key; a hidden one is inactive anyway.
    manager->HideGUI(4);
    EXPECT_TRUE(manager->IsGUIOnTop("Home"));
    ScreenOf(2)->Hide(GUIParameter{});
    Input::PushKeyDown(KeyCode::Escape);
    FrameLoop::Step(Step);
    EXPECT_EQ(ScreenOf(1)->counts->backKeys, 2);
    EXPECT_EQ(ScreenOf(2)->counts->backKeys, 1);
    EXPECT_EQ(ScreenOf(4)->counts->backKeys, 1);
}

// The second tap of a double tap lands on a screen whose hide has begun and does nothing; after
// the next show the button works again. Holds for a hide that waits and one that completes (and
// destroys the screen) inside the tap.
TEST_F(GUIFramework, DoubleTapRunsTheCallbackOnce) {
    struct Case {
        GUIAnimationType type;
        GUIAnimShowHide anim;
        GUIHideAction action;
    };
    const Case cases[] = {
        {GUIAnimationType::Scripting, GUIAnimShowHide::Zoom, GUIHideAction::Disable},
        {GUIAnimationType::None, GUIAnimShowHide::Direct, GUIHideAction::Disable},
        {GUIAnimationType::None, GUIAnimShowHide::Direct, GUIHideAction::Destroy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.action));
        Clean();
        MakeManager({{"UIPopup", c.type, c.anim, AnimationCurve::Linear(0, 0, 0.1f, 1), c.action}});
        int callbacks = 0;
        auto showWithCallback = [&] {
            manager->ShowGUI(0);
            Settle(Handler(0));
            ScreenOf(0)->onOK = [&] { ++callbacks; };
            return ScreenOf(0)->GetGameObject().Find("Panel/BtnOK")->GetComponent<Button>();
        };
        Button* button = showWithCallback();
        TestScreen* screen = ScreenOf(0);
        button->Click();
        button->Click();
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(screen->counts->hides, 1);
        EXPECT_EQ(screen->counts->afterHide, 1);
        Settle(Handler(0));
        button->Click();
        EXPECT_EQ(callbacks, 1);
        FrameLoop::Step(Step);

        button = showWithCallback();
        button->Click();
        EXPECT_EQ(callbacks, 2);
    }
}

// A callback that destroys its own screen while it runs: the screen lives on to the end of the
// frame, so the rest of the tap runs on a live object.
TEST_F(GUIFramework, CallbackThatDestroysItsOwnScreenIsSafe) {
    MakeManager({{"UIPopup"}});
    manager->ShowGUI(0);
    TestScreen* screen = ScreenOf(0);
    Ref<GameObject> object(&screen->GetGameObject());
    screen->onOK = [this] { manager->HideAllGUI({}, {"UIPopup"}); };
    object->Find("Panel/BtnOK")->GetComponent<Button>()->Click();
    EXPECT_EQ(Handler(0)->status(), GUIStatus::Invalid);
    EXPECT_EQ(screen->counts->afterHide, 1);
    EXPECT_NE(object, nullptr);
    FrameLoop::Step(Step);
    EXPECT_EQ(object, nullptr);
}

// A force destroy during a waiting hide transition stops it: nothing acts on the destroyed object
// later, and the next show makes the screen again.
TEST_F(GUIFramework, ForceDestroyStopsARunningTransition) {
    MakeManager({{"UIScreen", GUIAnimationType::Scripting, GUIAnimShowHide::RotateZ,
                  AnimationCurve::Linear(0, 1, 0.2f, 0)},
                 {"UIOther"}});
    GUIHandlerBase* handler = Handler(0);
    int onHide = 0;
    int endHiding = 0;
    handler->OnHide.Add([&] { ++onHide; });
    manager->ShowGUI(0);
    Settle(handler);
    manager->ShowGUI(1);
    TestScreen* screen = ScreenOf(0);
    Ref<GameObject> object(handler->guiObject());
    manager->HideGUI(0);
    handler->onEndHidding.Add([&] { ++endHiding; });
    Steps(2);
    ASSERT_EQ(handler->status(), GUIStatus::Hiding);

    manager->HideAllGUI({"UIOther"}, {"UIScreen"});
    EXPECT_EQ(handler->status(), GUIStatus::Invalid);
    EXPECT_EQ(manager->HandlerAt(1)->status(), GUIStatus::Showed); // ignored
    EXPECT_EQ(screen->counts->hides, 1);
    EXPECT_EQ(onHide, 2); // the hide, then the force destroy
    Steps(20);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(endHiding, 0);
    EXPECT_EQ(handler->status(), GUIStatus::Invalid);

    // From Showed: the screen's own Hide runs, no hide transition starts.
    manager->ShowGUI(0);
    Settle(handler);
    screen = ScreenOf(0);
    int hidesBefore = screen->counts->hides;
    handler->ForceDestroy(GUIParameter{});
    EXPECT_EQ(screen->counts->hides, hidesBefore + 1);
    EXPECT_EQ(screen->counts->beginHiding, 0);
    EXPECT_EQ(handler->status(), GUIStatus::Invalid);
    EXPECT_TRUE(manager->ShowGUI(0));
}

// A screen that hides itself is not asked to hide again when the hide ends; a hide from the
// manager asks it once, at the end.
TEST_F(GUIFramework, SelfHiddenScreenIsNotHiddenAgain) {
    MakeManager({{"UIScreen", GUIAnimationType::Scripting, GUIAnimShowHide::Zoom, AnimationCurve::Linear(0, 0, 0.1f, 1)}});
    GUIHandlerBase* handler = Handler(0);
    manager->ShowGUI(0);
    Settle(handler);
    TestScreen* screen = ScreenOf(0);
    screen->Hide(GUIParameter{});
    EXPECT_TRUE(screen->selfHide());
    Settle(handler);
    EXPECT_EQ(screen->counts->hides, 1);

    manager->ShowGUI(0);
    Settle(handler);
    EXPECT_FALSE(screen->selfHide());
    manager->HideGUI(0);
    EXPECT_EQ(screen->counts->hides, 1);
    Settle(handler);
    EXPECT_EQ(screen->counts->hides, 2);
}

// Effects marked autoPlay start when the screen begins to show and are force-ended once it has
// hidden, back on their starting values.
TEST_F(GUIFramework, AutoPlayEffectsRunWhileTheScreenIsUp) {
    MakeManager({{"UIScreen", GUIAnimationType::Scripting, GUIAnimShowHide::Direct}});
    manager->ShowGUI(0);
    auto* effect = ScreenOf(0)->GetGameObject().Find("Panel")->GetComponent<GUIAnimation>();
    EXPECT_TRUE(effect->IsUpdating());
    Steps(100);
    EXPECT_GT(effect->GetTransform().LocalScale().x, 1.1f);
    manager->HideGUI(0);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

// Bound to the manager: the screen root is made when none is set, every handler gets the manager,
// camera and root, and the screens are placed under it with a camera-space canvas.
TEST_F(GUIFramework, ManagerStartBindsHandlersAndScreens) {
    MakeManager({{"UIScreen"}});
    GameObject* root = manager->guiRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "GUIRoot");
    EXPECT_EQ(root->Parent(), &manager->GetGameObject());
    GUIHandlerBase* handler = Handler(0);
    EXPECT_EQ(handler->guiManager(), manager);
    EXPECT_EQ(handler->rootGUI(), root);
    manager->ShowGUI(0);
    EXPECT_EQ(handler->guiObject()->Parent(), root);
    EXPECT_EQ(handler->guiCanvas()->RenderMode(), CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(ScreenOf(0)->handler(), handler);
    EXPECT_EQ(ScreenOf(0)->guiManager(), manager);
}

// CloseAll hides what is Showing or Showed and leaves the rest alone.
TEST_F(GUIFramework, CloseAllHidesOnlyShownScreens) {
    MakeManager({{"Shown"}, {"Rising", GUIAnimationType::Scripting, GUIAnimShowHide::Zoom, AnimationCurve::Linear(0, 0, 0.1f, 1)},
                 {"Hidden"}, {"NeverMade"}});
    manager->ShowGUI(0);
    manager->ShowGUI(1);
    manager->ShowGUI(2);
    manager->HideGUI(2);
    int hiddenOnHide = 0;
    Handler(2)->OnHide.Add([&] { ++hiddenOnHide; });
    manager->CloseAll();
    EXPECT_EQ(Handler(0)->status(), GUIStatus::Hidden);
    EXPECT_EQ(Handler(1)->status(), GUIStatus::Hiding);
    EXPECT_EQ(Handler(2)->status(), GUIStatus::Hidden);
    EXPECT_EQ(Handler(3)->status(), GUIStatus::Invalid);
    EXPECT_EQ(hiddenOnHide, 0);
    Settle(Handler(1));
    EXPECT_FALSE(manager->anyGUIShowed());
}

// A screen's record arrives as a shared pointer (kept as it is) or by value (copied); anything
// else, an empty value or a null pointer reads as no record.
TEST(GUIParameters, RecordTakesASharedPointerOrAValue) {
    struct Data {
        int stars = 0;
    };
    auto shared = std::make_shared<Data>(Data{3});
    EXPECT_EQ(GUIParameters::Record<Data>(GUIParameter{shared}), shared);
    auto copied = GUIParameters::Record<Data>(GUIParameter{Data{2}});
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->stars, 2);
    EXPECT_EQ(GUIParameters::Record<Data>(GUIParameter{}), nullptr);
    EXPECT_EQ(GUIParameters::Record<Data>(GUIParameter{std::any()}), nullptr);
    EXPECT_EQ(GUIParameters::Record<Data>(GUIParameter{std::shared_ptr<Data>()}), nullptr);
    EXPECT_EQ(GUIParameters::Record<Data>(GUIParameter{3}), nullptr);
    EXPECT_EQ(GUIParameters::Record<Data>(GUIParameter{1, shared}, 1), shared);
}

TEST_F(GUIFramework, DontDestroyOnLoadMarksRootsOnly) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    child->AddComponent<DontDestroyOnLoad>();
    EXPECT_NE(root->SceneId(), World::SurvivingSceneId);
    root->AddComponent<DontDestroyOnLoad>();
    EXPECT_EQ(root->SceneId(), World::SurvivingSceneId);
}

} // namespace

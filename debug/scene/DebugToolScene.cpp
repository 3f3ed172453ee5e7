/*
 * Builds the debug tool's object tree in code and wires it to the shared assets. BuildHost makes
 * one root that survives scene loads and holds the panel; PlaceOnHome and PlaceInLevel add smaller
 * pieces under a screen root given by the caller. The three open an activation batch before
 * creating objects, so that components have their references when they start. Click listeners hold
 * a Ref to their target and do nothing once it is gone.
 */
#include "debug/scene/DebugToolScene.h"

#include <string>

#include "debug/ComboToShowGMTool.h"
#include "debug/DebugLogService.h"
#include "debug/DebugUI_SetActive.h"
#include "debug/EditorGMTool.h"
#include "debug/GMTool2.h"
#include "debug/ShowWhileGMToolOpen.h"
#include "debug/UIBuildNumber.h"
#include "debug/UIGamePlay_DebugZone.h"
#include "debug/UIHome_DebugZone.h"
#include "debug/panel/GMToolTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tovrik::ModuleGMTool2 {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

// The layout, in the screens' reference units (1080 x 2340).
namespace Layout {
constexpr Vector2 ReferenceResolution{1080, 2340};
constexpr float MatchWidthOrHeight = 0.5f;

constexpr Vector2 DebugButtonPosition{10, 300}; // from the left edge's middle
constexpr Vector2 DebugButtonSize{150, 150};
constexpr Color DebugButton{0.95f, 0.55f, 0.1f, 0.85f};
constexpr float DebugButtonFontSize = 52;

constexpr float PanelWidth = 900;
constexpr float PanelMargin = 100; // above and below
constexpr Color Panel{0.08f, 0.09f, 0.12f, 0.92f};
constexpr float BuildNumberHeight = 60;
constexpr float LogHeight = 320;
constexpr float Padding = 20;
constexpr float Spacing = 10;
constexpr float SmallFontSize = 32;
constexpr Color LightText{0.9f, 0.9f, 0.9f, 1};

constexpr Vector2 OpenerCell{120, 120};
constexpr Vector2 ZoneButtonSize{240, 90};
constexpr float ZoneGap = 16;
constexpr Color ZoneButton{0.6f, 0.2f, 0.7f, 0.9f};
constexpr float ZoneFontSize = 36;
} // namespace Layout

// A rectangle anchored and pivoted at anchor (shares of the parent), offset by position.
Platform::RectTransform* Corner(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Platform::RectTransform>();
    // Both anchors and the pivot share one point, so the position is the distance between the same
    // corner of parent and child. Anchor {1, 0} with {-16, 16} puts the lower right corner 16 left
    // of and 16 above the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A rectangle covering its parent less the given insets.
Platform::RectTransform* Inset(const std::string& name, GameObject& parent, float left, float right, float top,
                               float bottom) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size is relative to the parent, hence negative, and the position
    // moves the centre by half the difference of opposite insets. Insets of 20, 20, 100 and 340
    // give size {-40, -440} and position {0, 120}.
    rect->SetSizeDelta({-(left + right), -(top + bottom)});
    rect->SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return rect;
}

Platform::Text* Label(Platform::RectTransform* rect, float fontSize, std::string text = {}) {
    auto* label = rect->GetGameObject().AddComponent<Platform::Text>();
    label->SetFontSize(fontSize);
    label->SetText(std::move(text));
    // A label lies over its button, so it must not catch the taps meant for the button.
    label->SetRaycastTarget(false);
    return label;
}

Platform::Button* MakeButton(Platform::RectTransform* rect, Color color, float fontSize, const std::string& caption) {
    rect->GetGameObject().AddComponent<Platform::Image>()->SetColor(color);
    auto* button = rect->GetGameObject().AddComponent<Platform::Button>();
    // Zero insets let the caption cover the whole button, whatever size the caller chose.
    Label(Inset("Text", rect->GetGameObject(), 0, 0, 0, 0), fontSize, caption);
    return button;
}

// A zone covers its screen; its buttons go under "Buttons", shown only while the tool is open.
GameObject& MakeZone(GameObject& screenRoot) {
    GameObject& zone = Inset("DebugZone", screenRoot, 0, 0, 0, 0)->GetGameObject();
    GameObject& buttons = Inset("Buttons", zone, 0, 0, 0, 0)->GetGameObject();
    // The component sits on the zone and switches the child, so hiding the buttons does not switch
    // off the component that has to show them again.
    zone.AddComponent<ShowWhileGMToolOpen>()->SetTarget(&buttons);
    return zone;
}

} // namespace

GMTool2* DebugToolScene::BuildHost(const std::shared_ptr<DebugToolAssets>& assets) {
    namespace L = Layout;
    // Done before any object is made, so the templates are in place when the creation steps run.
    GMToolTemplates::RegisterAll();
    // Every reference is set before the first creation step runs.
    Platform::ActivationBatch batch;
    GameObject* root = GameObject::Create(HostName);
    Platform::DontDestroyOnLoad(*root);
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root->AddComponent<Platform::CanvasScaler>();
    scaler->SetReferenceResolution(L::ReferenceResolution);
    scaler->SetMatchWidthOrHeight(L::MatchWidthOrHeight);
    auto* host = root->AddComponent<GMTool2>();

    Platform::RectTransform* panelRoot = Inset("EditorGMTool", *root, 0, 0, 0, 0);
    GameObject& panelObject = panelRoot->GetGameObject();
    // The debug button and the sliding panel are children of this object, so they stay hidden with
    // it until the tool opens.
    panelObject.SetActive(false);
    auto* editor = panelObject.AddComponent<EditorGMTool>();

    Platform::Button* debugButton =
        MakeButton(Corner("BtnGMTool", panelObject, {0, 0.5f}, L::DebugButtonPosition, L::DebugButtonSize),
                   L::DebugButton, L::DebugButtonFontSize, "GM");
    // The listener keeps a Ref rather than the raw pointer, so a click after the editor is
    // destroyed finds null.
    Platform::Ref<EditorGMTool> editorRef(editor);
    debugButton->OnClick().AddListener([editorRef] {
        if (EditorGMTool* live = editorRef.Get()) {
            live->DoToggleShow();
        }
    });

    // Hidden to the right of the screen at pivot x 0, shown at pivot x 1.
    GameObject* panelRectObject = GameObject::Create("Panel", &panelObject);
    auto* panelRect = panelRectObject->AddComponent<Platform::RectTransform>();
    // Both x anchors lie on the right edge, so the width is absolute, while the y anchors stretch.
    // On a canvas 2340 high the panel is 900 wide and 2340 - 200 = 2140 high.
    panelRect->SetAnchors({1, 0}, {1, 1});
    panelRect->SetPivot({0, 0.5f});
    panelRect->SetSizeDelta({L::PanelWidth, -2 * L::PanelMargin});
    panelRect->SetAnchoredPosition({0, 0});
    panelRectObject->AddComponent<Platform::Image>()->SetColor(L::Panel);

    auto* buildNumber = panelRectObject->AddComponent<Tovrik::GMTool2::UIBuildNumber>();
    Platform::Text* buildLabel = Label(
        Inset("BuildNumber", *panelRectObject, L::Padding, L::Padding, L::Padding, 0), L::SmallFontSize);
    // Inset stretched the label over the panel in both directions. These four calls replace that
    // with a strip along the top edge, 60 high and starting 20 below it, so it ends 80 down.
    buildLabel->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    buildLabel->GetRectTransform().SetPivot({0.5f, 1});
    buildLabel->GetRectTransform().SetSizeDelta({-2 * L::Padding, L::BuildNumberHeight});
    buildLabel->GetRectTransform().SetAnchoredPosition({0, -L::Padding});
    buildLabel->SetColor(L::LightText);
    buildNumber->SetBuildNumberConfig(assets->buildNumberConfig);
    buildNumber->SetTmpBuildNumber(buildLabel);

    // The top inset of 2 * 20 + 60 = 100 leaves a gap of 20 under the build label, and the bottom
    // inset of 320 + 20 = 340 leaves the same gap above the log. Changing either strip's height
    // moves the content with it.
    Platform::RectTransform* content =
        Inset("Content", *panelRectObject, L::Padding, L::Padding, 2 * L::Padding + L::BuildNumberHeight,
              L::LogHeight + L::Padding);
    auto* layout = content->GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    layout->SetSpacing(L::Spacing);
    layout->SetControlChildCrossSize(true);
    layout->SetChildAlignment(Platform::LayoutAlignment::UpperCenter);

    Platform::RectTransform* logRect = Inset("Log", *panelRectObject, L::Padding, L::Padding, 0, L::Padding);
    // As with the build label, the stretched rectangle becomes a strip, here along the bottom
    // edge. It starts 20 up and is 320 - 20 = 300 high, so its top lies at 320, as the content's
    // bottom inset expects.
    logRect->SetAnchors({0, 0}, {1, 0});
    logRect->SetPivot({0.5f, 0});
    logRect->SetSizeDelta({-2 * L::Padding, L::LogHeight - L::Padding});
    logRect->SetAnchoredPosition({0, L::Padding});
    Platform::Text* logLabel = Label(logRect, L::SmallFontSize);
    logLabel->SetColor(L::LightText);
    logLabel->SetAlignment(Platform::TextAlignment::Left);
    // The service goes on the root and not under the panel, so it is not switched off with the
    // panel; only its label is hidden.
    root->AddComponent<Velloc::Services::DebugLogService>()->SetContentText(logLabel);

    editor->SetContaner(&content->GetGameObject());
    editor->SetRectTransform(panelRect);
    editor->SetBtnGMTool(debugButton);
    editor->SetDebugRuntimeData(assets->debugRuntimeData);
    editor->SetCurrencyRuntimeData(assets->currencyRuntimeData);
    editor->SetLevelModelRuntimeData(assets->levelModelRuntimeData);
    // This and the setters above must run while the batch is still open, or the components would
    // start without their references.
    host->SetEditorGMTool(editor);
    return host;
}

void DebugToolScene::PlaceOnHome(GameObject& screenRoot, const std::shared_ptr<DebugToolAssets>& assets) {
    namespace L = Layout;
    Platform::ActivationBatch batch;
    GameObject* opener = GameObject::Create("GMCombo", &screenRoot);
    auto* openerRect = opener->AddComponent<Platform::RectTransform>();
    openerRect->SetAnchors({0, 0}, {0, 0});
    openerRect->SetPivot({0, 0});
    // Room for two cells of 120 each way, 240 by 240 in the corner.
    openerRect->SetSizeDelta({2 * L::OpenerCell.x, 2 * L::OpenerCell.y});
    openerRect->SetAnchoredPosition({0, 0});
    // Scene order gives the digits: 1 2 above, 3 4 below. Fully transparent, still tappable.
    const Vector2 cells[] = {{0, L::OpenerCell.y}, {L::OpenerCell.x, L::OpenerCell.y}, {0, 0}, {L::OpenerCell.x, 0}};
    // Btn1 gets {0, 120}, Btn2 {120, 120}, Btn3 {0, 0} and Btn4 {120, 0}. The creation order sets
    // the digits, so reordering the cells changes which taps match the configured sequence.
    for (int i = 0; i < 4; ++i) {
        Platform::RectTransform* cell =
            Corner("Btn" + std::to_string(i + 1), *opener, {0, 0}, cells[i], L::OpenerCell);
        cell->GetGameObject().AddComponent<Platform::Image>()->SetColor({1, 1, 1, 0});
        cell->GetGameObject().AddComponent<Platform::Button>();
    }
    auto* combo = opener->AddComponent<ComboToShowGMTool>();
    combo->SetPassWord(assets->settings.passWord);
    combo->SetTimeout(assets->settings.timeout);

    GameObject& zone = MakeZone(screenRoot);
    auto* homeZone = zone.AddComponent<UIHome_DebugZone>();
    homeZone->SetCurrencyRuntimeData(assets->currencyRuntimeData);
    // MakeZone always creates this child, so the result is used unchecked; the name has to match
    // the one given there.
    GameObject& buttons = *zone.Find("Buttons");
    // Copied once, so the caption and the click use the same amount and the listener need not keep
    // the assets alive. With 500 the button reads "+500 coins" and passes 500.
    const std::int32_t coins = assets->settings.homeCoinAmount;
    Platform::Button* addCoin =
        MakeButton(Corner("BtnAddCoin", buttons, {1, 0}, {-L::ZoneGap, L::ZoneGap}, L::ZoneButtonSize), L::ZoneButton,
                   L::ZoneFontSize, "+" + std::to_string(coins) + " coins");
    Platform::Ref<UIHome_DebugZone> zoneRef(homeZone);
    addCoin->OnClick().AddListener([zoneRef, coins] {
        if (UIHome_DebugZone* live = zoneRef.Get()) {
            live->OnBtnAddCoinClicked(coins);
        }
    });
}

void DebugToolScene::PlaceInLevel(GameObject& screenRoot, const std::shared_ptr<DebugToolAssets>& assets) {
    namespace L = Layout;
    Platform::ActivationBatch batch;
    // A screen without this path just gets no hiding top bar; the buttons below are still placed.
    if (GameObject* topBar = screenRoot.Find("SafeArea/TopBar")) {
        topBar->AddComponent<Tovrik::DebugTool::DebugUI_SetActive>()->SetDebugRuntimeData(assets->debugRuntimeData);
    }
    GameObject& zone = MakeZone(screenRoot);
    auto* gameplayZone = zone.AddComponent<UIGamePlay_DebugZone>();
    GameObject& buttons = *zone.Find("Buttons");
    Platform::Ref<UIGamePlay_DebugZone> zoneRef(gameplayZone);
    struct Entry {
        const char* name;
        const char* caption;
        // A member function pointer per row lets one loop create and wire the three buttons.
        void (UIGamePlay_DebugZone::*action)();
    };
    const Entry entries[] = {{"BtnReplay", "Replay", &UIGamePlay_DebugZone::OnBtnReplayClicked},
                             {"BtnNext", "Next", &UIGamePlay_DebugZone::OnBtnPlayNextClicked},
                             {"BtnForceWin", "Win", &UIGamePlay_DebugZone::OnBtnForceWinClicked}};
    // Positions are centres, so the first button goes under the debug button by half of each
    // height plus a gap: 300 - 75 - 16 - 45 = 164.
    float y = L::DebugButtonPosition.y - L::DebugButtonSize.y / 2 - L::ZoneGap - L::ZoneButtonSize.y / 2;
    for (const Entry& entry : entries) {
        Platform::Button* button = MakeButton(Corner(entry.name, buttons, {0, 0.5f}, {L::DebugButtonPosition.x, y},
                                                     L::ZoneButtonSize),
                                              L::ZoneButton, L::ZoneFontSize, entry.caption);
        // The action is copied into the listener because the table is gone when the function
        // returns.
        button->OnClick().AddListener([zoneRef, action = entry.action] {
            if (UIGamePlay_DebugZone* live = zoneRef.Get()) {
                (live->*action)();
            }
        });
        // One height plus one gap, 90 + 16 = 106, so the centres lie at 164, 58 and -48.
        y -= L::ZoneButtonSize.y + L::ZoneGap;
    }
}

} // namespace Tovrik::ModuleGMTool2

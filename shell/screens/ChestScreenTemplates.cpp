/*
 * Builds the object trees of the chest progress screen, the chest reward screen and a reward item.
 * Both screen builders add the screen component, pass it runtime data from the context, create the
 * children, collect pointers to them in an Elements struct and hand that over with SetElements
 * once it is complete. The item is not built along with the reward screen: RegisterItemTemplate
 * registers its builder under the same name that BuildChestReward stores as the item prefab.
 */
#include "shell/screens/ChestScreenTemplates.h"

#include <memory>
#include <string>

#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/currency/UI_CurrencyValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/motion/Animator.h"
#include "platform/motion/AnimatorController.h"
#include "shell/screens/ChestScreenSettings.h"
#include "shell/screens/TemplateBuilding.h"
#include "shell/screens/UIChest.h"
#include "shell/screens/UIChestReward.h"

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

namespace ChestScreenTemplates {

namespace {

namespace S = ChestScreenSettings;
namespace P = ScreenSettings::Palette;
using TemplateBuilding::Label;
using TemplateBuilding::MakeScreen;
using TemplateBuilding::PanelFace;
using TemplateBuilding::Paint;
using TemplateBuilding::Picture;
using TemplateBuilding::Rect;
using TemplateBuilding::Stretch;

Platform::Button* MakeButton(const std::string& name, GameObject& parent, Vector2 position, Color color,
                             const std::string& caption) {
    return TemplateBuilding::CaptionedButton(name, parent, position, S::ButtonSize, S::ButtonFontSize, color, caption);
}

// The player's coins, pinned to the top of the screen's safe area.
void CoinCount(GameObject& root, const ScreenTemplateContext& context) {
    RectTransform* safeArea = TemplateBuilding::SafeAreaPanel(root);
    RectTransform* badge =
        Rect("Coins", safeArea->GetGameObject(), S::Coins::Position, S::Coins::Size, TemplateBuilding::Pin::Top);
    Picture(badge, P::BadgeArt);
    Picture(Rect("Icon", badge->GetGameObject(), S::Coins::IconPosition, S::Coins::IconSize), P::CoinArt)
        ->SetPreserveAspect(true);
    Platform::Text* amount =
        Label(Rect("Text", badge->GetGameObject(), S::Coins::TextPosition, S::Coins::TextSize), S::Coins::FontSize);
    amount->SetColor(P::Ink);
    // The label gets no text here; the currency component receives it together with the player's
    // currency data.
    auto* value = badge->GetGameObject().AddComponent<Pennfold::ModuleCurrency::UI_CurrencyValue>();
    value->SetRuntimeData(context.currencyRuntimeData);
    value->SetTmpCurValue(amount);
}

Platform::Text* Title(GameObject& parent, Vector2 position, Vector2 size, const std::string& text, Color color) {
    Platform::Text* title = Label(Rect("Title", parent, position, size), S::TitleFontSize, text);
    title->SetColor(color);
    return title;
}

// Makes a new controller on each call, so no two chests share one. The state and event names come
// from the constants of the reward screen and its animation handler, which ties the clips to the
// code that plays them and listens to them.
std::shared_ptr<Platform::AnimatorController> ChestClips() {
    namespace R = S::Reward;
    auto clips = std::make_shared<Platform::AnimatorController>();
    clips->AddState("Idle", Platform::AnimationClip{"Idle", 0, false, {}});
    Platform::AnimationClip drop{UIChestReward::DropChestState, R::DropSeconds, false, {}};
    // Placed at the clip's full length, 0.6 s in, so the drop counts as done only when the clip
    // has run to its end.
    drop.AddEvent(R::DropSeconds, UIChestReward_ChestAnimHandler::DropDoneEvent);
    clips->AddState(UIChestReward::DropChestState, drop);
    Platform::AnimationClip open{UIChestReward::OpenChestState, R::OpenSeconds, false, {}};
    // 0.25 s into a clip of 0.5 s is halfway through; the time has to stay within OpenSeconds, or
    // the event would lie past the clip's end.
    open.AddEvent(R::ItemsAppearAt, UIChestReward_ChestAnimHandler::StartOpenEvent);
    clips->AddState(UIChestReward::OpenChestState, open);
    return clips;
}

// The rectangle and the item component both go on root itself, with the icon and the amount as its
// children. The amount gets no text here, as it depends on the reward.
void BuildItem(GameObject& root) {
    namespace R = S::Reward;
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(R::ItemSize);
    UIChestReward_ItemReward::Elements elements;
    elements.rectTransform = rect;
    elements.itemIcon = Picture(Rect("Icon", root, R::ItemIconPosition, R::ItemIconSize), "");
    elements.itemIcon->SetPreserveAspect(true);
    elements.itemAmount =
        Label(Rect("Amount", root, R::ItemAmountPosition, R::ItemAmountSize), R::ItemAmountFontSize);
    root.AddComponent<UIChestReward_ItemReward>()->SetElements(elements);
}

} // namespace

Velloc::GUI::GUIBase* BuildChest(GameObject& root, const ScreenTemplateContext& context) {
    namespace G = S::Progress;
    auto* screen = MakeScreen<UIChest>(root, GUIName::UIChestHandler);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    // As a raycast target over the full screen, the dim catches the taps that land beside the
    // panel.
    Paint(Stretch("Dim", root), P::Dim)->SetRaycastTarget(true);
    RectTransform* panelRect = Rect("Panel", root, {0, 0}, G::PanelSize);
    PanelFace(panelRect);
    GameObject& panel = panelRect->GetGameObject();
    Title(panel, G::TitlePosition, G::TitleSize, "CHEST", P::Ink);
    Picture(Rect("Chest", panel, G::ChestPosition, G::ChestSize), S::ChestArt)->SetPreserveAspect(true);

    UIChest::Elements elements;
    RectTransform* bar = Rect("ProgressBar", panel, G::BarPosition, G::BarSize);
    Paint(bar, P::Bar);
    // The fill covers the whole bar and shows a share of it through its fill amount, so progress
    // changes need no resizing: 0.5 shows 360 of the bar's 720 units.
    elements.progressFill = Paint(Stretch("Fill", bar->GetGameObject()), P::Gold);
    elements.progressFill->SetType(Platform::ImageType::Filled);
    elements.progressFill->SetFillMethod(Platform::FillMethod::Horizontal);
    elements.progressFill->SetFillOrigin(0);
    elements.progressFill->SetFillAmount(0);
    // Beside the bar rather than on it, so it reads the same over the empty and the filled part.
    elements.progressTMP = Label(Rect("Progress", panel, G::ProgressPosition, G::ProgressSize), G::BarFontSize);
    elements.progressTMP->SetColor(P::Ink);
    elements.levelNextTMP = Label(Rect("Level", panel, G::LevelPosition, G::LevelSize), G::LevelFontSize);
    elements.levelNextTMP->SetColor(P::Ink);
    // Both buttons take the same position, so only one of them should be active at a time; neither
    // is hidden here, and both reach the screen through Elements.
    elements.btnContinue = MakeButton("BtnContinue", panel, G::ButtonPosition, P::Green, "CONTINUE");
    elements.btnOpen = MakeButton("BtnOpen", panel, G::ButtonPosition, P::Gold, "OPEN");
    screen->SetElements(elements);
    CoinCount(root, context);
    return screen;
}

Velloc::GUI::GUIBase* BuildChestReward(GameObject& root, const ScreenTemplateContext& context) {
    namespace R = S::Reward;
    auto* screen = MakeScreen<UIChestReward>(root, GUIName::UIChestRewardHandler);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    // A context without game state falls back to the shared instance rather than passing null on.
    screen->SetGameControllerRuntimeData(context.gameControllerRuntimeData
                                             ? context.gameControllerRuntimeData
                                             : Pennfold::Gameplay::GameControllerRuntimeData::Shared());
    screen->SetAnalyticHelperRuntimeData(context.analyticHelperRuntimeData);
    Paint(Stretch("Dim", root), P::Dim)->SetRaycastTarget(true);
    Title(root, R::TitlePosition, R::TitleSize, "REWARDS", P::Gold);

    UIChestReward::Elements elements;
    RectTransform* chest = Rect("Chest", root, R::ChestPosition, R::ChestSize);
    Picture(chest, S::ChestOpenArt)->SetPreserveAspect(true);
    elements.chestAnimator = chest->GetGameObject().AddComponent<Platform::Animator>(ChestClips());
    // The handler sits on the same object as the animator whose clips raise its two named events.
    elements.chestAnimHandler = chest->GetGameObject().AddComponent<UIChestReward_ChestAnimHandler>();
    // The items start at the chest and fly to their slots.
    elements.itemRewardRoot = &Rect("Items", root, R::ChestPosition, {0, 0})->GetGameObject();
    // Only the template's name is stored, so RegisterItemTemplate must have run before an item is
    // created from it.
    elements.itemRewardPrefab = S::ItemRewardTemplate;
    elements.slotCenter = &Rect("SlotCenter", root, R::SlotCenter, R::ItemSize)->GetGameObject();
    // Pushed in the order of the settings, so slots[i] lies at Slots[i]: Slot0 at (-150, -200),
    // Slot1 at (150, -200) and Slot2 at (0, -490).
    for (std::size_t i = 0; i < R::Slots.size(); ++i) {
        elements.slots.push_back(&Rect("Slot" + std::to_string(i), root, R::Slots[i], R::ItemSize)->GetGameObject());
    }
    elements.btnX2 = MakeButton("BtnX2", root, R::X2Position, P::Blue, "CLAIM x2");
    // The 560-wide button reaches 280 to each side of its centre, so the 100-wide icon centred at
    // -210 ends 20 units inside the left edge.
    Picture(Rect("Icon", elements.btnX2->GetGameObject(), R::ButtonIconPosition, R::ButtonIconSize), P::VideoArt)
        ->SetPreserveAspect(true);
    elements.btnNext = MakeButton("BtnNext", root, R::NextPosition, P::Green, "NEXT");
    screen->SetElements(elements);
    CoinCount(root, context);
    return screen;
}

void RegisterItemTemplate() { Platform::Templates::Register(S::ItemRewardTemplate, BuildItem); }

} // namespace ChestScreenTemplates

/*
 * Builds the confirmation dialog from UI objects and turns its buttons into a single call of the
 * given callback. Show hangs everything under one root: a veil whose object also carries the card,
 * then the panel with its texts and buttons. A tap goes from the button to the card's Answer and
 * on to the callback, which is expected to close the dialog, as nothing here does so after an
 * answer. Find works without the dialog object, searching the world's roots by name, so the names
 * used in Show and in Find must agree.
 */
#include "platform/sdk/store/DesktopStoreDialog.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/KitCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Sdk {
namespace {

using namespace KitCanvas;

// The look, in reference units; the colours are the game's ink, cream, green and red.
namespace Look {
constexpr Color Veil{0, 0, 0, 0.6f};
constexpr Color Ink{0.24f, 0.15f, 0.07f, 1};
constexpr Color Light{1, 1, 1, 1};
constexpr Color Cream{1, 0.97f, 0.9f, 1};
constexpr Color Buy{0.18f, 0.49f, 0.2f, 1};
constexpr Color Cancel{0.72f, 0.18f, 0.18f, 1};
constexpr Color Note{0.42f, 0.33f, 0.24f, 1};

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 PanelSize{900, 780};
constexpr Vector2 HeaderPosition{0, 260};
constexpr Vector2 HeaderSize{760, 80};
constexpr float HeaderFontSize = 40;
constexpr Vector2 QuestionPosition{0, 90};
constexpr Vector2 QuestionSize{780, 220};
constexpr float QuestionFontSize = 60;
constexpr Vector2 NotePosition{0, -70};
constexpr Vector2 NoteSize{780, 70};
constexpr float NoteFontSize = 34;
constexpr Vector2 ButtonSize{340, 130};
// The button centres lie 390 apart and each button is 340 wide, which leaves a gap of 50 between
// them.
constexpr Vector2 CancelPosition{-195, -240};
constexpr Vector2 BuyPosition{195, -240};
constexpr float ButtonFontSize = 52;
} // namespace Look

constexpr const char* PanelArt = "ui/panel";
constexpr const char* ButtonArt = "ui/button";
constexpr const char* CardName = "Dialog";

Button* DialogButton(const char* name, GameObject& panel, Vector2 position, Color face, const char* caption,
                     DesktopStoreDialogCard* card, bool buy) {
    RectTransform* rect = Rect(name, panel, Look::Centre, position, Look::ButtonSize);
    // The handler keeps a Ref rather than the raw pointer, so a tap that arrives after the card is
    // destroyed does nothing.
    Button* button = Tappable(Picture(rect, ButtonArt, face), [ref = Ref<DesktopStoreDialogCard>(card), buy] {
        if (DesktopStoreDialogCard* live = ref.Get()) {
            live->Answer(buy);
        }
    });
    Label(Stretch("Text", rect->GetGameObject()), Look::ButtonFontSize, caption, Look::Light, true);
    return button;
}

} // namespace

void DesktopStoreDialogCard::Setup(std::string productId, std::function<void(bool buy)> onAnswer) {
    _productId = std::move(productId);
    _onAnswer = std::move(onAnswer);
}

void DesktopStoreDialogCard::Answer(bool buy) {
    // A second tap, on either button, is ignored, so one dialog cannot both buy and cancel.
    if (_answered) {
        return;
    }
    _answered = true;
    // Moved out first: the answer closes the dialog, which destroys this card.
    std::function<void(bool)> onAnswer = std::move(_onAnswer);
    if (onAnswer) {
        onAnswer(buy);
    }
}

// The dialog's objects belong to the world and outlast scene loads, so without this they would
// stay on screen with a callback into an owner that is gone.
DesktopStoreDialog::~DesktopStoreDialog() {
    Close();
}

void DesktopStoreDialog::Show(const std::string& productId, const std::string& question,
                              std::function<void(bool buy)> onAnswer) {
    // A dialog that is replaced goes away without an answer: its callback is not called with
    // false.
    Close();
    ActivationBatch batch;
    GameObject& root = MakeRoot(RootName, SortingOrder);
    _root = &root;
    // The veil takes every tap, so nothing of the game below can be reached meanwhile.
    RectTransform* cardRect = Stretch(CardName, root);
    Picture(cardRect, "", Look::Veil)->SetRaycastTarget(true);
    auto* card = cardRect->GetGameObject().AddComponent<DesktopStoreDialogCard>();
    // The card gets its product and callback before the buttons that answer through it exist.
    card->Setup(productId, std::move(onAnswer));

    RectTransform* panelRect =
        Rect("Panel", cardRect->GetGameObject(), Look::Centre, {0, 0}, Look::PanelSize);
    Picture(panelRect, PanelArt, Look::Cream)->SetRaycastTarget(true);
    GameObject& panel = panelRect->GetGameObject();
    Label(Rect("Header", panel, Look::Centre, Look::HeaderPosition, Look::HeaderSize), Look::HeaderFontSize,
          "DESKTOP STORE", Look::Note, true);
    Label(Rect("Question", panel, Look::Centre, Look::QuestionPosition, Look::QuestionSize),
          Look::QuestionFontSize, question, Look::Ink, true);
    Label(Rect("Note", panel, Look::Centre, Look::NotePosition, Look::NoteSize), Look::NoteFontSize,
          "Nothing is charged on this machine.", Look::Note);
    DialogButton(CancelButtonName, panel, Look::CancelPosition, Look::Cancel, "Cancel", card, false);
    DialogButton(BuyButtonName, panel, Look::BuyPosition, Look::Buy, "Buy", card, true);
}

void DesktopStoreDialog::Close() {
    // The Ref gives null once the root is gone, so closing twice is harmless, as when an answer
    // closes the dialog and the destructor does so again.
    if (GameObject* root = _root.Get()) {
        Object::Destroy(root);
    }
    // Cleared at once, so IsShown is false right after Close and the next purchase is not refused
    // as pending.
    _root = nullptr;
}

bool DesktopStoreDialog::IsShown() const {
    const GameObject* root = _root.Get();
    return root != nullptr && root->ActiveInHierarchy();
}

std::optional<DesktopStoreDialog::Shown> DesktopStoreDialog::Find() {
    for (GameObject* root : World::Instance().Roots()) {
        if (root->Name() != RootName || !root->ActiveInHierarchy()) {
            continue;
        }
        GameObject* cardObject = root->Find(CardName);
        auto* card = cardObject == nullptr ? nullptr : cardObject->GetComponent<DesktopStoreDialogCard>();
        // The name alone is not enough: a root that is called the same but holds no card is
        // skipped and the search goes on.
        if (card == nullptr) {
            continue;
        }
        // The paths start at the card's object, giving "Panel/BtnBuy" and "Panel/BtnCancel";
        // renaming the panel in Show would leave both buttons null here.
        return Shown{card->ProductId(), cardObject->Find(std::string("Panel/") + BuyButtonName),
                     cardObject->Find(std::string("Panel/") + CancelButtonName)};
    }
    return std::nullopt;
}

} // namespace Platform::Sdk

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class GameObject;
}

namespace Platform::Sdk {

// The open confirmation dialog: which product it asks about and what its answer does. Its
// buttons answer through it; a dialog answers once.
class DesktopStoreDialogCard : public Component {
public:
    void Setup(std::string productId, std::function<void(bool buy)> onAnswer);
    const std::string& ProductId() const { return _productId; }
    void Answer(bool buy);

private:
    std::string _productId;
    std::function<void(bool buy)> _onAnswer;
    bool _answered = false;
};

// The desktop store's confirmation dialog as the player sees it: "Buy <title> for <price>?" with
// Buy and Cancel, over a veil that keeps every tap from the game below, on a canvas of its own
// above the game's screens. It is drawn with the game's own panel and button sprites, in
// the window and in headless screenshots alike; its objects survive scene loads.
class DesktopStoreDialog {
public:
    static constexpr const char* RootName = "DesktopStore";
    static constexpr int SortingOrder = 9000;
    static constexpr const char* BuyButtonName = "BtnBuy";
    static constexpr const char* CancelButtonName = "BtnCancel";

    DesktopStoreDialog() = default;
    ~DesktopStoreDialog();
    DesktopStoreDialog(const DesktopStoreDialog&) = delete;
    DesktopStoreDialog& operator=(const DesktopStoreDialog&) = delete;

    // Puts the dialog up (replacing one that is up) with the question; onAnswer gets true for Buy.
    void Show(const std::string& productId, const std::string& question,
              std::function<void(bool buy)> onAnswer);
    void Close();
    bool IsShown() const;

    // The dialog on screen, found in the world (for scripted sessions); none when none is up.
    struct Shown {
        std::string productId;
        GameObject* buyButton = nullptr;
        GameObject* cancelButton = nullptr;
    };
    static std::optional<Shown> Find();

private:
    Ref<GameObject> _root;
};

} // namespace Platform::Sdk

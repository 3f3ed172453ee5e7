/*
 * Runs the chest reward sequence, where animation events and not timers move it from step to step.
 * Show rebuilds the item views, hooks the two chest events and starts the drop; the drop's end
 * event calls DoOpenChest, and the open animation's event calls DoShowReward, which flies the
 * views made earlier. _data and _itemRewardViews belong to one showing and are replaced by the
 * next Show, while _isClaimX2Requested stops a second video within a showing. SetElements has to
 * run before Awake, which binds the stored buttons.
 */
#include "shell/screens/UIChestReward.h"

#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/chest/ChestModel.h"
#include "modules/chest/ChestRewards.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/io/Format.h"
#include "platform/motion/Tweens.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticHelper.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "shell/screens/ScreenSounds.h"

using Pennfold::ModuleChest::ChestRewardModel;
using Pennfold::ModuleChest::ChestRewards;
using Platform::GameObject;
using Velloc::GUI::GUIParameter;

void UIChestReward::SetElements(const Elements& elements) {
    _chestAnimator = elements.chestAnimator;
    _chestAnimHandler = elements.chestAnimHandler;
    _btnX2 = elements.btnX2;
    _btnNext = elements.btnNext;
    _itemRewardRoot = elements.itemRewardRoot;
    _itemRewardPrefab = elements.itemRewardPrefab;
    _slotCenter = elements.slotCenter;
    _slots.assign(elements.slots.begin(), elements.slots.end());
}

void UIChestReward::Awake() {
    BindButton(_btnX2.Get(), [this] { OnBtnClaimX2Clicked(); });
    BindButton(_btnNext.Get(), [this] { OnBtnNextClicked(); });
}

std::string UIChestReward::AmountText(const std::string& value, int multiplier) {
    // The test is whether a number was read, not its value, so "0" still takes this branch. Other
    // text is kept as it is and the multiplier has no effect on it.
    if (std::optional<std::int32_t> number = ChestRewards::ReadValue(value)) {
        return Platform::Format("x{0}", ChestRewards::Multiplied(*number, multiplier));
    }
    return "x" + value;
}

bool UIChestReward::Show(const GUIParameter& parameter) {
    // Per-showing state is cleared first, so a Show without a usable record leaves no old rewards
    // to fly and no claim still marked as requested.
    _data.reset();
    _isClaimX2Requested = false;
    if (_itemRewardViews) {
        for (const auto& view : *_itemRewardViews) {
            // A view may have been destroyed since the last showing; its handle then gives null
            // and is skipped.
            if (UIChestReward_ItemReward* live = view.Get()) {
                Platform::Object::Destroy(&live->GetGameObject());
            }
        }
        _itemRewardViews.reset();
    }
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    if (_data) {
        if (_btnX2) {
            _btnX2->GetGameObject().SetActive(!_data->isHideClaimX2());
        }
        const std::vector<ChestRewardModel>* rewards =
            _data->chestModel() ? _data->chestModel()->chestRewardModels() : nullptr;
        // With no reward list the optional stays empty, and DoShowReward returns at once when the
        // chest opens.
        if (rewards != nullptr) {
            _itemRewardViews.emplace();
            // The loop walks its own copy, so a change to the model's list while views are being
            // made cannot disturb it.
            const std::vector<ChestRewardModel> listed = *rewards;
            // With two slots and three rewards, items 0 and 1 take slots 0 and 1 and item 2 takes
            // the centre. A single reward uses the centre even though slot 0 exists.
            for (std::size_t i = 0; i < listed.size(); ++i) {
                // A reward past the last slot goes to the centre rather than nowhere.
                GameObject* slot = listed.size() == 1 || i >= _slots.size() ? _slotCenter.Get() : _slots[i].Get();
                DoGenItemReward(listed[i], slot, _data->multiplier());
            }
        }
    }
    if (_chestAnimHandler) {
        // The actions stay on the chest's handler, so they hold the screen by handle and do
        // nothing once it is gone.
        Platform::Ref<UIChestReward> self(this);
        _chestAnimHandler->OnChestDropDoneAction = [self] {
            if (self) {
                self->DoOpenChest();
            }
        };
        _chestAnimHandler->OnChestStartOpenAction = [self] {
            if (self) {
                self->DoShowReward();
            }
        };
    }
    // Started only after the views exist and the actions are set, because the animation's events
    // depend on both.
    DoDropChest();
    return GUIBase::Show(parameter);
}

void UIChestReward::Hide(const GUIParameter& parameter) {
    GUIBase::Hide(parameter);
}

UIChestReward_ItemReward* UIChestReward::DoGenItemReward(const ChestRewardModel& rewardModel, GameObject* tfParent,
                                                         int multiplier) {
    // The view is parented to the item root. Despite its name, tfParent is only stored as the
    // flight's destination.
    GameObject* object = Platform::Templates::Instantiate(_itemRewardPrefab, _itemRewardRoot.Get());
    UIChestReward_ItemReward* view = object == nullptr ? nullptr : object->GetComponent<UIChestReward_ItemReward>();
    if (view == nullptr) {
        Platform::Log::Error("[UIChestReward] DoGenItemReward | the item template \"" + _itemRewardPrefab +
                             "\" makes no item view");
        // An object without the item component is of no use here, so it is destroyed rather than
        // left under the root.
        if (object != nullptr) {
            Platform::Object::Destroy(object);
        }
        return nullptr;
    }
    if (Platform::Image* icon = view->itemIcon()) {
        icon->SetSprite(rewardModel.rewardIcon());
    }
    if (Platform::Text* amount = view->itemAmount()) {
        amount->SetText(AmountText(rewardModel.chestRewardValue(), multiplier));
    }
    view->SetTargetSlot(tfParent);
    object->GetTransform().SetLocalPosition({0, 0, 0});
    object->SetActive(false);
    // Show has already created the list; this covers a direct call made before any showing with
    // rewards.
    if (!_itemRewardViews) {
        _itemRewardViews.emplace();
    }
    _itemRewardViews->emplace_back(view);
    return view;
}

void UIChestReward::DoDropChest() {
    if (_chestAnimator) {
        _chestAnimator->Play(DropChestState, 0, 0.0f);
    }
}

void UIChestReward::DoOpenChest() {
    if (_audioRuntimeData) {
        _audioRuntimeData->PlaySFX(Tovrik::AudioManager::AudioChannels::Channel_General,
                                   Tovrik::AudioManager::AudioIDs::GENERAL_ChestOpen);
    }
    if (_chestAnimator) {
        _chestAnimator->Play(OpenChestState, 0, 0.0f);
    }
}

void UIChestReward::DoShowReward() {
    if (!_itemRewardViews) {
        return;
    }
    for (const auto& view : *_itemRewardViews) {
        UIChestReward_ItemReward* live = view.Get();
        if (live == nullptr) {
            continue;
        }
        Platform::Transform& transform = live->GetGameObject().GetTransform();
        // Scale and position are reset while the item is still hidden, so it first appears at the
        // root's origin with no size. Old tweens are ended so that they cannot pull against the
        // new flight.
        transform.SetLocalScale({0, 0, 0});
        transform.SetLocalPosition({0, 0, 0});
        Platform::Tweens::KillAllOf(transform);
        live->GetGameObject().SetActive(true);
        GameObject* slot = live->targetSlot();
        Platform::TweenSequence sequence = Platform::Tweens::Sequence();
        sequence.SetTarget(&live->GetGameObject());
        sequence.Then(Platform::Tweens::ScaleTo(transform, 1.0f, FlySeconds).SetEase(Platform::Ease::OutCubic));
        // Growth and flight run together for FlySeconds. An item without a slot still grows to
        // full size, but stays where it appeared.
        if (slot != nullptr) {
            sequence.With(Platform::Tweens::MoveTo(transform, slot->GetTransform().Position(), FlySeconds)
                              .SetEase(Platform::Ease::Linear));
        }
    }
}

void UIChestReward::OnBtnClaimX2Clicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    if (_isClaimX2Requested) {
        return;
    }
    // Without an ads manager the request flag stays false, so a later tap can try again.
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr) {
        Platform::Log::Warning("[UIChestReward] OnBtnClaimX2Clicked | no AdsManager; no doubled claim");
        return;
    }
    // Set before the request, so that a callback arriving during the call can clear it and have
    // the last word.
    _isClaimX2Requested = true;
    Platform::Ref<UIChestReward> self(this);
    // The record is captured apart from the screen: a video watched to the end pays the claim of
    // the showing that asked for it, even if the screen has since been destroyed or shown with
    // another record.
    std::shared_ptr<Data> data = _data;
    ads->ShowRewardVideoAds(
        [self, data](bool isSuccess, const std::string& /*errorTxt*/) {
            UIChestReward* screen = self.Get();
            if (!isSuccess) {
                if (screen != nullptr) {
                    // A failed or abandoned video frees the button for another try. After a
                    // success the flag stays set until the next Show.
                    screen->_isClaimX2Requested = false;
                }
                return;
            }
            if (data && data->onBtnClaimX2Clicked()) {
                std::function<void()> claim = data->onBtnClaimX2Clicked();
                claim();
            }
            if (screen == nullptr || screen->_analyticHelperRuntimeData == nullptr) {
                return;
            }
            if (Pennfold::ModuleAnalytic::AnalyticHelper* analytics =
                    screen->_analyticHelperRuntimeData->curAnalyticHelper()) {
                const auto& state = screen->_gameControllerRuntimeData;
                // Zeros are logged when there is no game state to read the level from.
                analytics->Log_rv_x2rw(state ? state->curLevelNumber() : 0, state ? state->curLevelSubNumber() : 0);
            }
        },
        ClaimX2Placement, {});
}

void UIChestReward::OnBtnNextClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    // Copied before it runs, since the callback may show this screen again and replace _data.
    std::function<void()> next = _data ? _data->onBtnNextClicked() : nullptr;
    if (next) {
        next();
    }
    Hide(GUIParameter{});
}

std::vector<UIChestReward_ItemReward*> UIChestReward::itemRewardViews() const {
    std::vector<UIChestReward_ItemReward*> views;
    if (_itemRewardViews) {
        for (const auto& view : *_itemRewardViews) {
            // A destroyed view gives a null entry instead of being left out, so indexes still
            // match the order of creation. Callers must check for null.
            views.push_back(view.Get());
        }
    }
    return views;
}

#pragma once

#include <cstdint>

#include "gameplay/items/FreshOnCopy.h"
#include "gameplay/items/MapItem_Attachable_Base.h"
#include "gameplay/items/TweenSettings.h"
#include "platform/core/Event.h"
#include "platform/motion/Tween.h"

class MapItemClickHandler;

namespace Pennfold::Gameplay {

// A key lying on the board; picked up by tapping it or by an animal walking over it. It is shown
// only while nothing covers it, popping in when it appears.
class MapItem_Attachable_Key : public Platform::CloneableComponent<MapItem_Attachable_Key, MapItem_Attachable_Base> {
public:
    // Colour of a key and of a lock.
    enum class KeyType : std::int32_t { none = 0, red = 1, blue = 2, yellow = 3, silver = 4, brown = 5 };

    static inline Platform::Event<MapItem_Attachable_Key*> OnKeyClicked;

    AttachableType attachableTypeType() const override { return AttachableType::key; }
    KeyType keyType() const { return _keyType; }

    void DoInit(RuntimeDataPtr mapItemRuntimeData) override;
    // Shows the key with its pop-in (nothing when already shown) or hides it.
    void DoActive(bool value);
    void OnPoolPreCollectedThis() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

    // Template settings.
    void SetKeyType(KeyType keyType) { _keyType = keyType; }
    void SetClickHandler(MapItemClickHandler* clickHandler);
    void SetTweenSettingsScale(const TweenSettings& settings) { _tweenSettingsScale = settings; }

private:
    void StopScaleTween();

    KeyType _keyType = KeyType::none;
    Platform::Ref<MapItemClickHandler> _clickHandler;
    TweenSettings _tweenSettingsScale;
    FreshOnCopy<Platform::Tween> _tweenScale;
};

} // namespace Pennfold::Gameplay

#pragma once

#include <cstdint>

#include "gameplay/items/MapItemBase.h"
#include "platform/core/Event.h"

class MapItemClickHandler;

namespace Pennfold::Gameplay {

// A booster lying on the board; tapping it reports it to the rules.
class MapItem_Booster_Base : public MapItemBase {
public:
    enum class BoosterType : std::int32_t { Remove_Obstacle_Or_Animal = 0 };

    static inline Platform::Event<MapItem_Booster_Base*> OnBoosterClicked;

    MapItemType itemType() const override { return MapItemType::Booster; }
    virtual BoosterType boosterType() const = 0;
    bool GetCrossable(AdvancedMatrixDirection) const override { return false; }
    bool GetStandable(AdvancedMatrixDirection) const override { return false; }

    void DoInit(RuntimeDataPtr mapItemRuntimeData) override;
    // The tap handler bound to the click handler; kinds may react differently.
    virtual void OnClicked();

    void SetClickHandler(MapItemClickHandler* clickHandler);
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    Platform::Ref<MapItemClickHandler> _clickHandler;
};

} // namespace Pennfold::Gameplay

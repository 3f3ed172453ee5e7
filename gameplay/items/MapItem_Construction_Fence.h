/*
 * Answers whether a mover may cross or stand on a fence from two independent masks. Both checks
 * use IsWithinMask, so one facing bit outside the mask is enough to refuse.
 */
#pragma once

#include "gameplay/items/DirectionName.h"
#include "gameplay/items/MapItem_Construction.h"

namespace Pennfold::Gameplay {

// A fence: crossed by movers whose facing lies within its cross mask.
class MapItem_Construction_Fence
    : public Platform::CloneableComponent<MapItem_Construction_Fence, MapItem_Construction> {
public:
    ConstructionType constructionType() const override { return ConstructionType::fence; }

    bool GetCrossable(AdvancedMatrixDirection fromDirection) const override {
        return IsWithinMask(fromDirection, _allowCrossDirection);
    }
    bool GetStandable(AdvancedMatrixDirection fromDirection) const override {
        return IsWithinMask(fromDirection, _allowStandDirection);
    }

    AdvancedMatrixDirection allowCrossDirection() const { return _allowCrossDirection; }
    AdvancedMatrixDirection allowStandDirection() const { return _allowStandDirection; }
    // Replaces both masks whole; bits of the old ones are not merged in.
    void SetMasks(AdvancedMatrixDirection allowCross, AdvancedMatrixDirection allowStand) {
        _allowCrossDirection = allowCross;
        _allowStandDirection = allowStand;
    }

private:
    // Until SetMasks is called, only the direction None passes either check, since any set bit
    // lies outside an empty mask.
    AdvancedMatrixDirection _allowCrossDirection = AdvancedMatrixDirection::None;
    AdvancedMatrixDirection _allowStandDirection = AdvancedMatrixDirection::None;
};

} // namespace Pennfold::Gameplay

#pragma once

#include <memory>
#include <vector>

#include "foundation/pool/GameObjectPool.h"
#include "gameplay/effects/VFX_Item_Particles.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Pennfold::Gameplay {

// Plays the hit effect where an animal bumps into something. Effects come from a pool made in
// DoInit and go back to it after a fixed time; several can be out at once, each on its own timer.
class VFXController : public Platform::Component {
public:
    using Pool = Tovrik::Pooling::GameObjectPool<VFX_Item_Particles>;

    VFXController() = default;
    VFXController(const VFXController&) = delete;
    VFXController& operator=(const VFXController&) = delete;

    // Scene settings, set before DoInit.
    void SetVfxContainer(Platform::GameObject* container) {
        _vfxContainer = Platform::Ref<Platform::GameObject>(container);
    }
    void SetVfxHit(VFX_Item_Particles* templateItem) {
        _vfx_Hit = Platform::Ref<VFX_Item_Particles>(templateItem);
    }
    void SetPoolCount(int poolCount) { _poolCount = poolCount; }
    void SetVfxHitDuration(float seconds) { _vfx_hit_duration = seconds; }

    bool isInitialized() const { return _isInitialized; }
    // The hit-effect pool; null before DoInit.
    Pool* vfxHitPool() const { return _vfx_Hit_Pool.get(); }

    // Makes the pool, one effect per frame; completes at once when already initialised. A call
    // while the pool is still being made shares that work.
    Platform::Task<void> DoInit();

    // Plays a hit effect at the world position; it goes back to the pool after the set time.
    void Do_VFX_Hit(Platform::Vector3 wPos);

    void OnDestroy() override;

private:
    Platform::Task<void> RunInit();
    static Platform::Task<void> CollectAfter(Platform::Ref<VFX_Item_Particles> item, double seconds,
                                             Platform::CancellationToken token);

    Platform::Ref<Platform::GameObject> _vfxContainer;
    Platform::Ref<VFX_Item_Particles> _vfx_Hit;
    int _poolCount = 0;
    float _vfx_hit_duration = 1.0f;
    bool _isInitialized = false;
    std::unique_ptr<Platform::CancellationTokenSource> _delayCollectCTS;
    std::unique_ptr<Pool> _vfx_Hit_Pool;
    Platform::Task<void> _initTask;
};

} // namespace Pennfold::Gameplay

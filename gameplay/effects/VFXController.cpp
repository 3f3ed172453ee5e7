/*
 * Hands out pooled hit effects and takes each one back after a delay. DoInit has to come first:
 * its RunInit makes both the pool and _delayCollectCTS, and Do_VFX_Hit only logs a warning while
 * either is missing. Each hit starts its own CollectAfter, and OnDestroy cancels the ones still
 * waiting.
 */
#include "gameplay/effects/VFXController.h"

#include "platform/core/Log.h"
#include "platform/core/Tasks.h"

namespace Pennfold::Gameplay {

Platform::Task<void> VFXController::DoInit() {
    if (_isInitialized) {
        return Platform::Tasks::Completed();
    }
    // Returning the running task keeps a second RunInit from replacing a pool that is still being
    // filled.
    if (_initTask.IsValid() && !_initTask.IsCompleted()) {
        return _initTask;
    }
    _initTask = RunInit();
    return _initTask;
}

Platform::Task<void> VFXController::RunInit() {
    if (_delayCollectCTS != nullptr) {
        _delayCollectCTS->Cancel();
    }
    _delayCollectCTS = std::make_unique<Platform::CancellationTokenSource>();
    // The pool is stored before the wait below, so Do_VFX_Hit passes its null check while the pool
    // is still filling.
    _vfx_Hit_Pool = std::make_unique<Pool>(_vfx_Hit.Get(), "VFX_Hit", Tovrik::Pooling::PoolType::Dynamic,
                                           _poolCount, _vfxContainer.Get(), nullptr, false);
    // The pool stops its own work when it is dropped with this controller.
    co_await _vfx_Hit_Pool->Initialize(1);
    _isInitialized = true;
}

void VFXController::Do_VFX_Hit(Platform::Vector3 wPos) {
    if (_vfx_Hit_Pool == nullptr || _delayCollectCTS == nullptr) {
        Platform::Log::Warning("[VFXController] Do_VFX_Hit | not initialised");
        return;
    }
    VFX_Item_Particles* item = _vfx_Hit_Pool->Provide(nullptr, false, Tovrik::Pooling::PoolAddType::AddLast);
    if (item == nullptr) {
        return;
    }
    item->GetGameObject().SetActive(true);
    item->GetTransform().SetPosition(wPos);
    item->DoParticle();
    // Cancelled with the controller, whose pool the take-back calls into.
    auto token = Platform::CancellationTokenSource::CreateLinked(
        {_delayCollectCTS->Token(), Platform::CancellationToken::FromObject(*this)});
    CollectAfter(Platform::Ref<VFX_Item_Particles>(item), _vfx_hit_duration, token.Token())
        .Forget("[VFXController] hit take-back");
}

Platform::Task<void> VFXController::CollectAfter(Platform::Ref<VFX_Item_Particles> item, double seconds,
                                                 Platform::CancellationToken token) {
    co_await Platform::Tasks::Delay(seconds, token);
    // The effect may have been destroyed during the delay, so the reference is resolved only now
    // and the hook is tested before the call.
    if (VFX_Item_Particles* live = item.Get(); live != nullptr && live->DoPoolCollectThis) {
        live->DoPoolCollectThis();
    }
}

void VFXController::OnDestroy() {
    if (_delayCollectCTS != nullptr) {
        _delayCollectCTS->Cancel();
        _delayCollectCTS->Dispose();
    }
}

} // namespace Pennfold::Gameplay

#pragma once

#include "foundation/pool/IItemPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/ParticleSystem.h"

namespace Pennfold::Gameplay {

// A pooled particle effect (the hit effect). Its pool hooks do nothing: an effect keeps its
// place and look until it is provided again.
class VFX_Item_Particles : public Platform::CloneableComponent<VFX_Item_Particles>,
                           public Tovrik::Pooling::IItemPoolable<VFX_Item_Particles> {
public:
    Platform::ParticleSystem* particle() const { return _particle.Get(); }
    void SetParticle(Platform::ParticleSystem* particle) {
        _particle = Platform::Ref<Platform::ParticleSystem>(particle);
    }

    // Activates the particle's object and plays it.
    void DoParticle();

    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    Platform::Ref<Platform::ParticleSystem> _particle;
};

} // namespace Pennfold::Gameplay

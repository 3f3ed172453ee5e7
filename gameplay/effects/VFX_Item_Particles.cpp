/*
 * Plays the particle system that a pooled effect item refers to; without one, DoParticle does
 * nothing.
 */
#include "gameplay/effects/VFX_Item_Particles.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRemap.h"

namespace Pennfold::Gameplay {

void VFX_Item_Particles::DoParticle() {
    Platform::ParticleSystem* particle = _particle.Get();
    if (particle == nullptr) {
        return;
    }
    // The object is activated before Play, as it may still be inactive.
    particle->GetGameObject().SetActive(true);
    particle->Play();
}

void VFX_Item_Particles::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_particle);
}

} // namespace Pennfold::Gameplay

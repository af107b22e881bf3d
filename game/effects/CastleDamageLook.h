#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class MeshLook;
class ParticleEmitter;
}  // namespace engine

namespace Project_Karvold {

class CastleDurability;

// Shows a castle part's wear on its drawn meshes only: they darken step by step as its durability falls, and every
// hit flashes them bright for a moment and puffs dust. Colliders, blockers and the battle never see it.
class CastleDamageLook : public engine::Component {
public:
    CastleDamageLook() { TakePart(engine::phases::kFrame); }

    // The shade of a part with this share of its durability left: 1 whole, darkest gone, in a straight line between.
    static float ShadeAt(float durabilityLeft, float darkest);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    void Cache();
    void HandleDurabilityChange(int durability);
    // The share of the part's durability this is.
    float Left(int durability);
    // The brightening of the hit still showing, 1 once it is over.
    float Flash() const;
    void Paint(float shade);

    engine::Ref<CastleDurability> _durability;      // the part on this object if empty
    float _darkest = 0.45f;                         // 0 .. 1, clamped
    float _flashShade = 1.6f;                       // how bright a hit starts, times the worn shade
    float _flashSeconds = 0.18f;                    // 0 or less: no flash
    engine::Ref<engine::ParticleEmitter> _hitDust;  // optional, played from its start on every hit

    bool isCached = false;
    // The meshes of the object and its children, the part's whole look.
    std::vector<engine::Ref<engine::MeshLook>> looks;
    float wornShade = 1;
    float flashLeft = 0;
};

}  // namespace Project_Karvold

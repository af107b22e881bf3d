#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/events/Channels.h"
#include "game/effects/VFX.h"
#include "game/effects/VFXPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Project_Karvold {

// Shows the battle's effects (a component of the game scene): an effect where a unit reaches a castle part, and
// one where a player unit or a soldier dies, each taken from the effect pool and returned to it when it has run
// its course. When the battle screen closes, every effect still showing goes back at once. Hears its three
// channels from its first frame to its destruction.
//
// The templates are named by their object names, the keys the pool knows them by. The battle screen is named by
// content too, as this layer lies below the screens.
class VFXController : public engine::Component {
public:
    // Effects showing now, in the order they began.
    const std::vector<engine::Ref<VFX>>& CurrentVFXs() const { return currentVFXs; }

    void OnFirstFrame(const engine::Frame& frame) override;
    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

private:
    // An empty name is an ArgumentNullError "name", an absent target one "target"; a name of no template is the
    // pool's error, and nothing is shown.
    void Add(std::string_view name, const engine::SceneObject* target);
    void Remove(VFX& vfx);
    void Clear();

    void HandleScreenClose(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void HandleUnitCollisionWithCastle(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void HandleUnitHealthChange(engine::Object* sender, const int& health);
    void HandleVFXHide(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);

    engine::Ref<VFX> _collisionWithCastlePrefab;
    engine::Ref<VFX> _playerUnitDeathPrefab;
    engine::Ref<VFX> _aiUnitDeathPrefab;
    engine::Ref<VFXPool> _pool;
    engine::Ref<engine::SceneObject> _battleScreen;
    TorvaneInt::EventSystem::EmptyEvent* _onScreenClose = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onUnitCollisionWithCastle = nullptr;
    TorvaneInt::EventSystem::IntEvent* _onUnitHealthChange = nullptr;

    std::vector<engine::Ref<VFX>> currentVFXs;
    bool subscribed = false;
};

}  // namespace Project_Karvold

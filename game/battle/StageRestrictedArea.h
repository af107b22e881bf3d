#pragma once

#include <cstdint>
#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class WorldSprite;
}
namespace toolkit {
class AlphaTweener;
}

namespace Project_Karvold {

class CastleDurability;
class Enemy;

// A part of a stage where no unit may be spawned. Its marker fades in while the spawn ray meets the area and out
// when it leaves; the area is lifted for good (its object deactivated) when its soldier dies or its castle part falls.
class StageRestrictedArea : public engine::Component {
public:
    // Fades the marker in; nothing while it is shown or fading in.
    void Show();
    // Fades the marker out. While the fade-in still runs, the fade-out follows right after it ends.
    void Hide();
    bool IsVisible() const { return isVisible; }

    void OnFirstFrame(const engine::Frame& frame) override;
    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

private:
    // A missing marker or tweener is a MissingComponentError naming its type.
    void Cache();
    void HandleState(engine::Object* sender, UnitStates state);
    void HandleDestroy(engine::Object* sender);
    void StopHearing();

    engine::Ref<engine::WorldSprite> _spriteRender;
    engine::Ref<toolkit::AlphaTweener> _tweenAlpha;
    engine::Ref<Enemy> _enemy;
    engine::Ref<CastleDurability> _castleObject;

    bool isCached = false;
    bool isVisible = false;
    const std::vector<UnitStates> deadStates{UnitStates::Dead, UnitStates::Disappear, UnitStates::Hide};
    std::uint64_t finishDelegate = 0;  // the deferred hide's place among the tweener's finish callbacks, 0 when none
    bool hearsEnemy = false;
    bool hearsCastle = false;
};

}  // namespace Project_Karvold

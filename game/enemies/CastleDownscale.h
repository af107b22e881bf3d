#pragma once

#include <cstdint>

#include "game/data/MarkerComponents.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/Tweener.h"

namespace toolkit {
class ScaleTweener;
}

namespace Project_Karvold {

class CastleDurability;

// Shrink the height only, or all three axes.
enum class DownscaleType : std::int32_t { Y = 0, Full = 1 };

// Shrinks a castle part in step with its durability; the object goes away once the part is destroyed and the last
// shrinking has played out.
class CastleDownscale : public CastleComponent {
public:
    ~CastleDownscale() override;

    void OnFirstFrame(const engine::Frame& frame) override;
    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Cache();
    void HandleDurabilityChange(int durability);
    void Downscale();
    void HandleTweenFinished();

    DownscaleType _downscaleType = DownscaleType::Y;
    engine::Ref<CastleDurability> _durability;
    engine::Ref<toolkit::ScaleTweener> _tweenScale;
    bool isCached = false;
    engine::Vector3 initialScale{1, 1, 1};
    engine::Vector3 initialPosition;
    toolkit::Tweener::FinishedList::Id finishedHook = 0;
};

}  // namespace Project_Karvold

KARVOLD_ENUM(Project_Karvold::DownscaleType, {"Y", 0}, {"Full", 1});

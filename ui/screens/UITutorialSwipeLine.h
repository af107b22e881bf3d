#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class ParticleEmitter;
}
namespace toolkit {
class AlphaTweener;
class PositionTweener;
}  // namespace toolkit

namespace Project_Karvold::UI {

// The moving hint sprite of the tutorial: runs along the polyline of its points segment by segment, with a trail,
// fades out at the last point and starts again from the first, for as long as it is active.
class UITutorialSwipeLine : public engine::Component {
public:
    // When the position tweener finishes a segment.
    void OnPosition();
    // When the alpha tweener has faded the hint out.
    void OnHide();

    // Needs at least two points: an ArgumentError otherwise.
    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Listen();
    void SetSegment(std::size_t from, std::size_t to);
    void PlaySegment();
    void SetEmission(bool enabled);
    engine::Routine NextSegment();

    engine::Ref<toolkit::PositionTweener> _tweenPosition;
    engine::Ref<toolkit::AlphaTweener> _tweenAlpha;
    engine::Ref<engine::ParticleEmitter> _particleSystem;
    std::vector<engine::Vector3> _points{engine::Vector3{}, engine::Vector3{}};

    std::size_t index = 1;
    engine::Ref<toolkit::PositionTweener> heardPosition;
    engine::Ref<toolkit::AlphaTweener> heardAlpha;
    std::uint64_t positionSubscription = 0;
    std::uint64_t alphaSubscription = 0;
};

}  // namespace Project_Karvold::UI

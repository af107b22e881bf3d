#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace toolkit {
class PositionTweener;
class RotationTweener;
class Button;
}  // namespace toolkit

namespace Project_Karvold::UI {

// Moves the battle camera between its two poses, the tweeners' start and end; a move runs to its end before
// another is taken.
class BattleCamera : public engine::Component {
public:
    static constexpr float AT_BEGINNING_DISTANCE = 0.1f;

    void ToBegining();
    void ToFinish();
    // To the other pose: back to the start unless the camera stands at it.
    void Switch();

    bool IsMoving() const { return static_cast<bool>(moving); }

    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Move(bool forward);
    engine::Routine Moving(float seconds);

    engine::Ref<toolkit::PositionTweener> _tweenPosition;
    engine::Ref<toolkit::RotationTweener> _tweenRotation;

    engine::RoutineHandle moving;
};

// Makes the button of its own object switch the battle camera, in place of whatever its clicks did before.
class UICamButton : public engine::Component {
public:
    void OnFirstFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Ref<toolkit::Button> btn;
    engine::Ref<BattleCamera> battleCam;
};

}  // namespace Project_Karvold::UI

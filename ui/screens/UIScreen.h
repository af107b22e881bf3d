#pragma once

#include "core/events/Channels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace toolkit {
class AlphaTweener;
}

namespace Project_Karvold::UI {

// The base of the lobby and battle screens. Opening shows the screen at once and announces it after its opening
// time; closing slides it out, plays the full-screen transition cover half-way through its closing time and hides
// and announces it at the end. Both screens share the two channels; hearers tell them apart by the sender's type.
class UIScreen : public engine::Component {
public:
    // Ignored while an opening runs.
    void Open();
    // Ignored while a closing runs.
    void Close();

    bool IsOpening() const { return static_cast<bool>(openCoroutine); }
    bool IsClosing() const { return static_cast<bool>(closeCoroutine); }

    // Hiding the screen stops its routines; it forgets them, so that it can be opened and closed again.
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

protected:
    UIScreen() = default;

    virtual float OpenDuration() const = 0;
    virtual float CloseDuration() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;

private:
    engine::Routine Opening();
    engine::Routine Closing();

    TorvaneInt::EventSystem::EmptyEvent* _onScreenOpen = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onScreenClose = nullptr;
    engine::Ref<toolkit::AlphaTweener> _transition;

    engine::RoutineHandle openCoroutine;
    engine::RoutineHandle closeCoroutine;
};

}  // namespace Project_Karvold::UI

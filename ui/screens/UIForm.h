#pragma once

#include "core/events/Channels.h"
#include "platform/engine/Component.h"

namespace Project_Karvold::UI {

// The base of the game's forms: opening shows the form's object and announces it, closing hides it and announces
// that. Nothing guards a second opening: an open form that is opened again announces itself again.
class UIForm : public engine::Component {
public:
    void Open() { Enable(); }
    void Close() { Disable(); }

    static void Register(engine::TypeRegistry& types);

protected:
    UIForm() = default;

    virtual void Enable();
    virtual void Disable();

private:
    TorvaneInt::EventSystem::EmptyEvent* _onFormOpen = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onFormClose = nullptr;
};

}  // namespace Project_Karvold::UI

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Project_Karvold::UI {

class UIScreen;

// Opens one screen on its first frame and destroys its own object: the smallest start-up, for a scene that has no
// start-up loader of its own.
class ScreenOpener : public engine::Behaviour {
public:
    void Start() override;

    static void Register();

private:
    engine::Ref<UIScreen> _screen;
};

}  // namespace Project_Karvold::UI

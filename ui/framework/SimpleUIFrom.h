#pragma once

#include "ui/framework/UIForm.h"

namespace TorvaneInt::UI {

// A form that adds nothing to the base: what content uses for a plain panel.
class SimpleUIFrom : public UIForm {
public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace TorvaneInt::UI

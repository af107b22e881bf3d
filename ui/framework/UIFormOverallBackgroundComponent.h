#pragma once

#include "platform/engine/Component.h"

namespace TorvaneInt::UI {

// Marks the overall background: the full-screen dimming or splash sprite behind the forms that use it. With
// `closeOpenForm` and a Button on its object, a click on it closes the manager's current form.
class UIFormOverallBackgroundComponent : public engine::Component {
public:
    bool closeOpenForm() const { return _closeOpenForm; }
    void SetCloseOpenForm(bool close) { _closeOpenForm = close; }

    void OnFirstFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    bool _closeOpenForm = false;
};

}  // namespace TorvaneInt::UI

/*
 * Registers a form type that takes its fields and methods from UIForm.
 */
#include "ui/framework/SimpleUIFrom.h"

#include "platform/engine/TypeRegistry.h"

namespace TorvaneInt::UI {

void SimpleUIFrom::Register(engine::TypeRegistry& types) {
    types.Register<SimpleUIFrom>("SimpleUIFrom").Base<UIForm>();
}

}  // namespace TorvaneInt::UI

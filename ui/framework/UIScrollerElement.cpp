/*
 * Pairs a widget with a starting data index and remembers its scene object for later component
 * lookups.
 */
#include "ui/framework/UIScrollerElement.h"

#include "platform/engine/Errors.h"

namespace TorvaneInt::UI {

UIScrollerElement::UIScrollerElement(toolkit::Widget* widget, int startIndex) : widget_(widget), index_(startIndex) {
    if (widget == nullptr)
        throw engine::ArgumentNullError("widget");
    object_ = &widget->sceneObject();
}

}  // namespace TorvaneInt::UI

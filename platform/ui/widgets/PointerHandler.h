#pragma once

#include "platform/engine/Math.h"

namespace toolkit {

// What the UI camera tells the components of the object whose hit area a pointer is on. Points are screen pixels.
// A component implements it next to its engine base, as Button and Slider do.
class IPointerHandler {
public:
    // The first touch landed on the object (true), or was lifted or dragged away from it (false).
    virtual void OnPointerPress(bool /*pressed*/, engine::Vector2 /*screenPoint*/) {}
    // The pointer came over the object or left it while no touch was down (a mouse in a window).
    virtual void OnPointerHover(bool /*over*/) {}
    // The touch that pressed the object was lifted over it, without having become a drag.
    virtual void OnPointerClick() {}
    // The pressed touch moved; only for handlers that take drags (WantsDrag), which keeps a scroll view above them
    // from taking the drag instead.
    virtual void OnPointerDrag(engine::Vector2 /*screenPoint*/, engine::Vector2 /*screenDelta*/) {}
    virtual bool WantsDrag() const { return false; }

protected:
    ~IPointerHandler() = default;
};

}  // namespace toolkit

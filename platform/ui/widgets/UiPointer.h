#pragma once

#include <functional>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace toolkit {

class HitArea;
class ScrollView;
class UiScaler;

// Turns the touches of each frame into presses, clicks, drags and hovers on the widgets of its root (the UiScaler on
// its object or above it). Only the first touch counts: a second finger never presses a button.
//
// - A touch that begins over a hit area presses that object (IPointerHandler::OnPointerPress(true)).
// - Lifted over the same object, it clicks it; lifted elsewhere it only releases it.
// - Moved more than DRAG_THRESHOLD pixels, it becomes a drag: a handler that wants drags gets them; otherwise the
//   nearest ScrollView above the pressed object scrolls and the press is released without a click.
// - With no touch down, the pointer (a mouse in a window) hovers.
// What is hit is the topmost enabled hit area under the point: highest depth, then last in tree order, inside the
// clip of the scroll views above it. An area without a handler still stops the touch from reaching what lies below.
class UiPointer : public engine::Component {
public:
    UiPointer() { TakePart(engine::phases::kFrame); }
    static constexpr float DRAG_THRESHOLD = 10;  // screen pixels

    using ScreenSizeList = engine::CallbackList<std::function<void(int width, int height)>>;

    UiScaler* root() const;
    // The topmost hit area under a screen point, or null.
    HitArea* HitAreaAt(engine::Vector2 screenPoint) const;
    // Whether the pointer is over a hit area of this UI: the first touch while one is down, otherwise the pointer
    // (the mouse in a window; in a scripted run, where the last touch was).
    bool IsPointerOverUi() const;
    // The object pressed by the current touch, or null.
    engine::SceneObject* pressed() const { return pressed_.Get(); }

    // Called in the first OnFrame after the screen's size changed, with the new size; guarded one by one.
    ScreenSizeList onScreenSizeChanged;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    void CheckScreenSize();
    void Press(engine::SceneObject* object, engine::Vector2 point);
    void Release(bool click, engine::Vector2 point);
    void Drag(engine::Vector2 point);
    void Hover(engine::SceneObject* object);

    engine::Ref<engine::SceneObject> pressed_;
    engine::Ref<engine::SceneObject> hovered_;
    engine::Ref<ScrollView> dragging_;
    engine::Vector2 pressPoint_;
    engine::Vector2 lastPoint_;
    bool dragged_ = false;
    int touchFinger_ = -1;
    int screenWidth_ = -1, screenHeight_ = -1;
};

}  // namespace toolkit

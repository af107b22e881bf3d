/*
 * Turns the frame's first touch, or the pointer when nothing touches, into press, drag, click and
 * hover calls on the handlers of the object hit. A gesture runs through Press, Drag and Release,
 * which share the pressed object, the scroll view being dragged and the last point. Past a
 * threshold a press becomes a scroll, unless a handler wants drags itself. Objects are held by
 * references and fetched again on use, as handlers may destroy them.
 */
#include "platform/ui/widgets/UiPointer.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/view/Input.h"
#include "platform/ui/widgets/HitArea.h"
#include "platform/ui/widgets/PointerHandler.h"
#include "platform/ui/widgets/ScrollView.h"
#include "platform/ui/widgets/UiScaler.h"

namespace toolkit {

namespace {

// Each handler of the object, guarded on its own; the list is taken first, as a handler may destroy others.
template <class Call>
void Tell(engine::SceneObject* object, const char* what, Call call) {
    if (object == nullptr)
        return;
    std::vector<engine::Ref<engine::Component>> receivers;
    for (const auto& component : object->components())
        if (dynamic_cast<IPointerHandler*>(component.get()) != nullptr)
            receivers.emplace_back(component.get());
    for (const auto& receiver : receivers) {
        engine::Component* component = receiver.Get();
        if (component == nullptr)
            continue;
        // The cast cannot give null here, since the list took only components that passed it.
        engine::Guard(*component, what, [&] { call(*dynamic_cast<IPointerHandler*>(component)); });
    }
}

// One handler that wants drags is enough to claim them for the whole object.
bool WantsDrag(const engine::SceneObject* object) {
    if (object == nullptr)
        return false;
    for (const auto& component : object->components())
        if (const auto* handler = dynamic_cast<const IPointerHandler*>(component.get()))
            if (handler->WantsDrag())
                return true;
    return false;
}

engine::Vector2 PointerPosition(const engine::Frame& frame) {
    return frame.touches.empty() ? frame.pointer : frame.touches.front().position;
}

}  // namespace

UiScaler* UiPointer::root() const {
    return FindInParents<UiScaler>();
}

HitArea* UiPointer::HitAreaAt(engine::Vector2 screenPoint) const {
    const UiScaler* uiRoot = root();
    if (uiRoot == nullptr)
        return nullptr;
    // With depths 3, 5 and 5 the second 5 is chosen.
    HitArea* best = nullptr;
    // In tree order, so that of equal depths the later one, drawn on top, wins.
    for (HitArea* area : uiRoot->sceneObject().FindAllInChildren<HitArea>(false))
        if (area->Hits(screenPoint) && (best == nullptr || area->depth() >= best->depth()))
            best = area;
    return best;
}

// Tests the point afresh instead of reading hovered_, which is cleared while a touch is down.
bool UiPointer::IsPointerOverUi() const {
    return HitAreaAt(PointerPosition(sceneObject().world()->frame())) != nullptr;
}

void UiPointer::OnCreate() {
    if (root() == nullptr)
        engine::Log::Error("UiPointer on '" + name() + "': no UiScaler on its object or above it, so nothing is hit");
}

// Takes the current size as the baseline, so a change made while inactive is not announced.
void UiPointer::OnActivate() {
    if (const engine::ScreenState* screen = engine::Screen::Current()) {
        screenWidth_ = screen->Width();
        screenHeight_ = screen->Height();
    }
}

// Ends a press without a click and clears the hover, so that no handler is left in either state.
// With the finger forgotten, a touch still down on reactivation starts a new press.
void UiPointer::OnDeactivate() {
    if (pressed_)
        Release(false, lastPoint_);
    Hover(nullptr);
    touchFinger_ = -1;
}

void UiPointer::OnFrame(const engine::Frame& frame) {
    CheckScreenSize();
    if (frame.touches.empty()) {
        // The touch went away without an Up stage, so it ends without a click. Both references are
        // tested because the pressed object may be gone while its scroll view remains.
        if (pressed_ || dragging_)
            Release(false, lastPoint_);
        touchFinger_ = -1;
        const HitArea* over = HitAreaAt(PointerPosition(frame));
        Hover(over != nullptr ? &over->sceneObject() : nullptr);
        return;
    }
    const engine::Touch touch = frame.touches.front();
    // Another finger at the front counts as a new press even without a Down stage; the old press
    // ends without a click.
    if (touch.stage == engine::TouchStage::Down || touch.fingerId != touchFinger_) {
        if (pressed_ || dragging_)
            Release(false, lastPoint_);
        Hover(nullptr);
        touchFinger_ = touch.fingerId;
        const HitArea* under = HitAreaAt(touch.position);
        Press(under != nullptr ? &under->sceneObject() : nullptr, touch.position);
        return;
    }
    // Drag comes before the check for Up, so movement in the last frame can still turn the touch
    // into a drag and rule out the click.
    Drag(touch.position);
    if (touch.stage == engine::TouchStage::Up) {
        const HitArea* under = HitAreaAt(touch.position);
        // Compared before Release, which clears pressed_. A click needs the finger to lift over
        // the object it pressed.
        const bool overPressed = under != nullptr && pressed_ && &under->sceneObject() == pressed_.Get();
        Release(overPressed && !dragged_, touch.position);
        touchFinger_ = -1;
    }
}

void UiPointer::CheckScreenSize() {
    const engine::ScreenState* screen = engine::Screen::Current();
    if (screen == nullptr || (screen->Width() == screenWidth_ && screen->Height() == screenHeight_))
        return;
    // A negative width means no size is known yet: the first one is stored without a notification.
    const bool first = screenWidth_ < 0;
    screenWidth_ = screen->Width();
    screenHeight_ = screen->Height();
    if (first)
        return;
    const int width = screenWidth_, height = screenHeight_;
    onScreenSizeChanged.ForEach(
        [&](const auto& callback) { engine::Guard(*this, "onScreenSizeChanged", [&] { callback(width, height); }); });
}

void UiPointer::Press(engine::SceneObject* object, engine::Vector2 point) {
    // The state is complete before any handler runs, so if one causes OnDeactivate, Release finds
    // the new press.
    pressed_ = object;
    dragging_ = nullptr;
    dragged_ = false;
    pressPoint_ = lastPoint_ = point;
    Tell(object, "OnPointerPress", [&](IPointerHandler& h) { h.OnPointerPress(true, point); });
}

void UiPointer::Drag(engine::Vector2 point) {
    const engine::Vector2 delta = point - lastPoint_;
    lastPoint_ = point;
    if (delta == engine::Vector2{})
        return;
    engine::SceneObject* object = pressed_.Get();
    // Such an object gets each movement from the first, with no threshold. As dragged_ stays
    // false, it can still be clicked if the finger lifts over it.
    if (WantsDrag(object)) {
        Tell(object, "OnPointerDrag", [&](IPointerHandler& h) { h.OnPointerDrag(point, delta); });
        return;
    }
    if (!dragged_) {
        // Measured from the press point rather than the last one, so a slow drag of small steps
        // adds up to the threshold.
        if ((point - pressPoint_).Magnitude() <= DRAG_THRESHOLD)
            return;
        dragged_ = true;
        // Past the threshold the touch is a drag: what it pressed lets go, and the scroll view takes the whole way
        // travelled since the press.
        if (object != nullptr) {
            // Looked up before the handlers are told, as they may destroy the object.
            dragging_ = object->FindInParents<ScrollView>();
            Tell(object, "OnPointerPress", [&](IPointerHandler& h) { h.OnPointerPress(false, point); });
        }
        if (ScrollView* view = dragging_.Get())
            view->ScrollByScreen(point - pressPoint_);
        return;
    }
    // From here on only the step since the last frame is added, as the way up to the threshold is
    // already applied.
    if (ScrollView* view = dragging_.Get())
        view->ScrollByScreen(delta);
}

void UiPointer::Release(bool click, engine::Vector2 point) {
    engine::SceneObject* object = pressed_.Get();
    // Read before dragged_ is reset. A press that became a scroll was already told to let go in
    // Drag, so it is not told twice.
    const bool stillPressed = !dragged_ || WantsDrag(object);
    // Cleared ahead of the callbacks, so a Release they cause finds nothing pressed.
    pressed_ = nullptr;
    dragging_ = nullptr;
    dragged_ = false;
    if (stillPressed)
        Tell(object, "OnPointerPress", [&](IPointerHandler& h) { h.OnPointerPress(false, point); });
    // A click always follows the release call.
    if (click)
        Tell(object, "OnPointerClick", [](IPointerHandler& h) { h.OnPointerClick(); });
}

void UiPointer::Hover(engine::SceneObject* object) {
    // Handlers hear of changes only; moving between two hit areas of one object tells them
    // nothing.
    if (hovered_.Get() == object)
        return;
    // The old object is told it lost the pointer before the new one is told it has it.
    Tell(hovered_.Get(), "OnPointerHover", [](IPointerHandler& h) { h.OnPointerHover(false); });
    hovered_ = object;
    Tell(object, "OnPointerHover", [](IPointerHandler& h) { h.OnPointerHover(true); });
}

void UiPointer::Register(engine::TypeRegistry& types) {
    types.Register<UiPointer>("UiPointer");
}

}  // namespace toolkit

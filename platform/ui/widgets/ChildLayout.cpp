/*
 * Runs the layout and decides when it is due, by comparing the ids of the active children with
 * those of the last run.
 */
#include "platform/ui/widgets/ChildLayout.h"

#include "platform/engine/World.h"
#include "platform/ui/widgets/ChildList.h"

namespace toolkit {

void ChildLayout::Reposition() {
    const std::vector<engine::Transform*> children = ActiveChildren(transform());
    // Recorded before the callbacks run, so a child one of them adds counts as a change next
    // frame.
    laidOut_ = IdsOf(children);
    Arrange(children);
    onReposition.ForEach([this](const auto& callback) { engine::Guard(*this, "onReposition", callback); });
}

void ChildLayout::OnFirstFrame(const engine::Frame& /*frame*/) {
    Reposition();
}

void ChildLayout::OnFrame(const engine::Frame& /*frame*/) {
    if (IdsOf(ActiveChildren(transform())) != laidOut_)
        Reposition();
}

}  // namespace toolkit

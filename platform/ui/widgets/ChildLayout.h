#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"

namespace engine {
class Transform;
}

namespace toolkit {

// A component that places the active children of its object. Reposition() lays out now; the layout also runs when
// the component starts and in every OnFrame after its set of active children changed (added, removed, activated,
// deactivated, reordered).
class ChildLayout : public engine::Component {
public:
    ChildLayout() { TakePart(engine::phases::kFrame); }
    using RepositionList = engine::CallbackList<std::function<void()>>;

    void Reposition();
    // After every layout.
    RepositionList onReposition;

    void OnFirstFrame(const engine::Frame& frame) override;
    void OnFrame(const engine::Frame& frame) override;

protected:
    // Places the children, given in sibling order.
    virtual void Arrange(const std::vector<engine::Transform*>& children) = 0;

private:
    std::vector<std::int64_t> laidOut_;
};

}  // namespace toolkit

/*
 * Places an object at a fraction of its root's visible area plus an offset. It does so on
 * activation, on a new anchor and when the visible size differs from the last one used; in other
 * frames the position is left to others.
 */
#include "platform/ui/widgets/UiPin.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/UIGeometry.h"
#include "platform/ui/widgets/UiScaler.h"

namespace toolkit {

void UiPin::SetAnchor(engine::Vector2 point, engine::Vector2 offset) {
    _point = point;
    _offset = offset;
    Apply();
}

void UiPin::Apply() {
    const UiScaler* root = geometry::RootOf(transform());
    if (root == nullptr)
        return;
    const engine::Vector2 visible = root->visibleSize();
    appliedFor_ = visible;
    // The root's origin is the centre of the visible area: with point 1, width 800 and offset -50,
    // x is 400 - 50 = 350.
    const engine::Vector3 inRoot{(_point.x - 0.5f) * visible.x + _offset.x, (_point.y - 0.5f) * visible.y + _offset.y,
                                 0};
    const engine::Vector3 world = root->transform().TransformPoint(inRoot);
    engine::Transform& t = transform();
    // Goes through world space because the parent may be any object below the root.
    const engine::Vector3 local = t.parent() != nullptr ? t.parent()->InverseTransformPoint(world) : world;
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
}

void UiPin::OnActivate() {
    Apply();
}

void UiPin::OnFrame(const engine::Frame& /*frame*/) {
    const UiScaler* root = geometry::RootOf(transform());
    if (root != nullptr && !(root->visibleSize() == appliedFor_))
        Apply();
}

void UiPin::Register(engine::TypeRegistry& types) {
    types.Register<UiPin>("UiPin").Field("_point", &UiPin::_point).Field("_offset", &UiPin::_offset);
}

}  // namespace toolkit

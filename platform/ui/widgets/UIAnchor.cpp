/*
 * Turns a fraction of the visible area plus an offset into a local position. SetAnchor and
 * OnEnable place the object at once; Update compares the root's visible size with the one stored
 * by the last placement and places again only when they differ.
 */
#include "platform/ui/widgets/UIAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/UIGeometry.h"
#include "platform/ui/widgets/UIRoot.h"

namespace toolkit {

void UIAnchor::SetAnchor(engine::Vector2 point, engine::Vector2 offset) {
    _point = point;
    _offset = offset;
    Apply();
}

void UIAnchor::Apply() {
    const UIRoot* root = geometry::RootOf(transform());
    if (root == nullptr)
        return;
    const engine::Vector2 visible = root->visibleSize();
    appliedFor_ = visible;
    // The root's origin is the middle of the screen, hence the 0.5: with 1280 x 720 visible, point
    // (1, 0) and offset (-50, 40) give (590, -320).
    const engine::Vector3 inRoot{(_point.x - 0.5f) * visible.x + _offset.x, (_point.y - 0.5f) * visible.y + _offset.y,
                                 0};
    const engine::Vector3 world = root->transform().TransformPoint(inRoot);
    engine::Transform& t = transform();
    const engine::Vector3 local = t.parent() != nullptr ? t.parent()->InverseTransformPoint(world) : world;
    t.SetLocalPosition({local.x, local.y, t.localPosition().z});
}

void UIAnchor::OnEnable() {
    Apply();
}

void UIAnchor::Update() {
    const UIRoot* root = geometry::RootOf(transform());
    if (root != nullptr && !(root->visibleSize() == appliedFor_))
        Apply();
}

void UIAnchor::Register() {
    engine::TypeRegistry::Instance()
        .Register<UIAnchor>("UIAnchor")
        .Field("_point", &UIAnchor::_point)
        .Field("_offset", &UIAnchor::_offset);
}

}  // namespace toolkit

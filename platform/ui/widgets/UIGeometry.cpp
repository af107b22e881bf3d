/*
 * Converts rects between an object's own space, another object's space and screen pixels. The
 * conversions share one middle step: InRoot finds an origin and scale in the root's space, and
 * Place applies them to a local rect. Without a root, world space takes its place and one unit
 * counts as one pixel. ClipAbove instead combines the screen rects of scroll views up the parent
 * chain.
 */
#include "platform/ui/widgets/UIGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/widgets/ScrollView.h"
#include "platform/ui/widgets/UiScaler.h"

namespace toolkit::geometry {

namespace {

// Where a transform's origin lies in its root's space and how large its unit is there. Rotation is left out on
// purpose: UI rects stay axis-aligned.
struct Placement {
    engine::Vector2 origin;
    engine::Vector2 scale{1, 1};
};

Placement InRoot(const engine::Transform& transform, const UiScaler* root) {
    const engine::Vector3 scale = transform.worldScale();
    if (root == nullptr) {
        const engine::Vector3 p = transform.position();
        return {{p.x, p.y}, {std::abs(scale.x), std::abs(scale.y)}};
    }
    const engine::Transform& rootTransform = root->transform();
    const engine::Vector3 p = rootTransform.InverseTransformPoint(transform.position());
    const engine::Vector3 rootScale = rootTransform.worldScale();
    // World scale 3 under a root of scale 1.5 gives 2. Absolute values keep box sizes from turning
    // negative on mirrored objects, and a zero root scale leaves the object's own scale undivided.
    auto ratio = [](float a, float b) { return b != 0 ? std::abs(a / b) : std::abs(a); };
    return {{p.x, p.y}, {ratio(scale.x, rootScale.x), ratio(scale.y, rootScale.y)}};
}

// A local x of -50 and width of 100, at origin 300 and scale 2, gives x 200 and width 200.
UiBox Place(const Placement& at, UiBox local) {
    return {at.origin.x + local.x * at.scale.x, at.origin.y + local.y * at.scale.y, local.width * at.scale.x,
            local.height * at.scale.y};
}

}  // namespace

UiScaler* RootOf(const engine::Transform& transform) {
    return transform.sceneObject().FindInParents<UiScaler>();
}

UiBox ToScreen(const engine::Transform& transform, UiBox local) {
    const UiScaler* root = RootOf(transform);
    const UiBox inRoot = Place(InRoot(transform, root), local);
    if (root == nullptr)
        return inRoot;
    const float ppu = root->pixelsPerUnit();
    // Only the corner goes through the root's mapping; the size needs just the pixels per unit,
    // the same on both axes.
    const engine::Vector2 corner = root->ToScreen({inRoot.x, inRoot.y});
    return {corner.x, corner.y, inRoot.width * ppu, inRoot.height * ppu};
}

UiBox ToSpaceOf(const engine::Transform& transform, UiBox local, const engine::Transform* space) {
    const UiScaler* root = RootOf(transform);
    const UiBox inRoot = Place(InRoot(transform, root), local);
    if (space == nullptr)
        return inRoot;
    // Measured against the first transform's root, so both transforms should sit under that root.
    const Placement of = InRoot(*space, root);
    // Undoes the scale of `space`: root x 200 seen from an origin of 100 at scale 2 is 50. A zero
    // scale leaves the value undivided.
    auto over = [](float a, float b) { return b != 0 ? a / b : a; };
    return {over(inRoot.x - of.origin.x, of.scale.x), over(inRoot.y - of.origin.y, of.scale.y),
            over(inRoot.width, of.scale.x), over(inRoot.height, of.scale.y)};
}

// Two factors multiply: a scale of 0.5 in the root at 4 pixels per unit gives 2.
engine::Vector2 ScreenScale(const engine::Transform& transform) {
    const UiScaler* root = RootOf(transform);
    const Placement at = InRoot(transform, root);
    const float ppu = root != nullptr ? root->pixelsPerUnit() : 1;
    return {at.scale.x * ppu, at.scale.y * ppu};
}

std::optional<UiBox> ClipAbove(const engine::Transform& transform) {
    std::optional<UiBox> clip;
    // Starts at the parent, so a scroll view is not clipped by its own rect.
    for (const engine::Transform* t = transform.parent(); t != nullptr; t = t->parent()) {
        const ScrollView* view = t->sceneObject().GetComponent<ScrollView>();
        if (view == nullptr || !view->clipping() || !view->IsEnabled())
            continue;
        const UiBox area = view->screenRect();
        clip = clip ? UiBox::Intersect(*clip, area) : area;
    }
    // No value means nothing clips; an empty box means the views above do not overlap and nothing
    // shows.
    return clip;
}

}  // namespace toolkit::geometry

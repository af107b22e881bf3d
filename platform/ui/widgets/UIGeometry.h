#pragma once

#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/widgets/UiBox.h"

namespace toolkit {

class UiScaler;

// From an object's own space (UI units, before its scale) to screen pixels, through its UiScaler; shared by widgets,
// hit areas and layouts so that all of them agree on where a thing is.
namespace geometry {

UiScaler* RootOf(const engine::Transform& transform);
// A rect in the transform's own space, in screen pixels.
UiBox ToScreen(const engine::Transform& transform, UiBox local);
// A rect in the transform's own space, in the space of `space` (the root's space when null), scale included.
UiBox ToSpaceOf(const engine::Transform& transform, UiBox local, const engine::Transform* space);
// Screen pixels per unit of the transform's own space, along x and y.
engine::Vector2 ScreenScale(const engine::Transform& transform);
// The clip area the clipping scroll views strictly above the transform leave, in screen pixels.
std::optional<UiBox> ClipAbove(const engine::Transform& transform);

}  // namespace geometry

}  // namespace toolkit

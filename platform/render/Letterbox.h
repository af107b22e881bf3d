#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Viewport.h"

namespace render {

// Where the picture goes in a drawable of `width` x `height` pixels: the whole of it when `aspect` (width over
// height) is 0, else the largest centred rectangle of that aspect, with bars on two sides. Never smaller than 1 x 1
// for a drawable of at least that; a drawable of size 0 (minimised) gives an empty viewport.
Viewport Letterbox(int width, int height, float aspect);

// A point of the drawable given from its top-left corner (as windows report them) in the picture's pixels from its
// bottom-left corner, as the engine's screen points are. Points on the bars fall outside 0 .. size.
engine::Vector2 PicturePoint(const Viewport& picture, int drawableHeight, float x, float yDown);

}  // namespace render

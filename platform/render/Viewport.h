#pragma once

namespace render {

// A rectangle of the drawable in pixels, origin at the bottom-left corner (as GL has it).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What drawing one frame took.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace render

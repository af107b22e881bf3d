#pragma once

// The one place that chooses the GL API: OpenGL 3.3 core through libepoxy's loader on the desktop, OpenGL ES 3.0
// (WebGL 2) from Emscripten's own headers in the browser. The renderer keeps to what both have; the few calls that
// differ are here.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace render::gl {

// The desktop's glClearDepth takes a double that ES lacks; glClearDepthf needs OpenGL 4.1 on the desktop.
inline void ClearDepth(float depth) {
#ifdef __EMSCRIPTEN__
    glClearDepthf(depth);
#else
    glClearDepth(depth);
#endif
}

}  // namespace render::gl

#pragma once

#include <string>
#include <string_view>

namespace render::gl {

// The renderer's shaders are written once, in GLSL 3.30 core, and begin with its version line. Their GLSL ES 3.00
// form (WebGL 2) differs only in that line and in the precisions ES asks for; the source of a shader lacking the
// line is returned as it is, so that GL's own compiler names the fault.
std::string GlslEs300Form(std::string_view desktopSource);

// The source as this build's GL compiles it: the desktop's unchanged, the browser's in its ES form.
std::string ForThisGl(std::string_view desktopSource);

}  // namespace render::gl

#include "platform/render/gl/ShaderDialect.h"

namespace render::gl {

namespace {
constexpr std::string_view kDesktopVersion = "#version 330 core\n";
// ES gives fragment shaders no default float precision and shadow samplers none in either stage; highp everywhere
// keeps the desktop's arithmetic.
constexpr std::string_view kEsPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
}  // namespace

std::string GlslEs300Form(std::string_view desktopSource) {
    if (!desktopSource.starts_with(kDesktopVersion))
        return std::string(desktopSource);
    std::string es(kEsPreamble);
    es += desktopSource.substr(kDesktopVersion.size());
    return es;
}

std::string ForThisGl(std::string_view desktopSource) {
#ifdef __EMSCRIPTEN__
    return GlslEs300Form(desktopSource);
#else
    return std::string(desktopSource);
#endif
}

}  // namespace render::gl

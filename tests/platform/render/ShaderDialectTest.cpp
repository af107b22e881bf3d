/*
 * Checks the rewriting of desktop GLSL sources into their ES 3.00 form, first on a small made-up
 * source and then on the world's own fragment shader. Only text is compared, so no GL context is
 * needed.
 */
#include <gtest/gtest.h>

#include "platform/render/WorldShaders.h"
#include "platform/render/gl/ShaderDialect.h"

namespace {

using render::gl::GlslEs300Form;

TEST(ShaderDialectTest, TheEsFormSwapsOnlyTheVersionLineForEsHeadersAndKeepsTheBody) {
    const std::string body = "#define RECEIVES_SHADOWS\nuniform sampler2DShadow shadow;\nvoid main() {}\n";
    const std::string es = GlslEs300Form("#version 330 core\n" + body);
    // GLSL wants the version directive ahead of any other code, so the precision lines have to
    // follow it.
    EXPECT_TRUE(es.starts_with("#version 300 es\n")) << es;
    EXPECT_NE(es.find("precision highp float;\n"), std::string::npos) << es;
    EXPECT_NE(es.find("precision highp sampler2DShadow;\n"), std::string::npos) << es;
    // The newline in front shows that the body starts on a line of its own, unchanged to its last
    // character.
    EXPECT_TRUE(es.ends_with("\n" + body)) << es;
    EXPECT_EQ(es.find("330"), std::string::npos) << es;
}

TEST(ShaderDialectTest, ASourceWithoutTheDesktopVersionLineIsLeftForTheCompilerToReject) {
    // Sources that do not start with the exact core version line must come back untouched.
    EXPECT_EQ(GlslEs300Form("void main() {}\n"), "void main() {}\n");
    EXPECT_EQ(GlslEs300Form("#version 330 compatibility\nvoid main() {}\n"),
              "#version 330 compatibility\nvoid main() {}\n");
}

TEST(ShaderDialectTest, TheWorldsMeshFragmentShaderHasAnEsFormWithItsDefineAfterThePrecisions) {
    const std::string es = GlslEs300Form(render::shaders::MeshFragment(true));
    EXPECT_TRUE(es.starts_with("#version 300 es\n"));
    EXPECT_GT(es.find("#define RECEIVES_SHADOWS"), es.find("precision highp sampler2DShadow;"));
}

}  // namespace

/*
 * Compiles and links small programs in a GL context and checks what a caller gets back: for bad
 * source an exception with the stage and GL's log, for good source a usable id and uniform
 * locations. The context comes from the shared fixture, since no shader can be built without one.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <gtest/gtest.h>

#include "tests/support/GlTestContext.h"

namespace {

constexpr const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
)";
constexpr const char* FRAGMENT = R"(#version 330 core
out vec4 color;
void main() { color = vec4(1.0); }
)";

using ShaderProgramTest = testing_support::GlTest;

TEST_F(ShaderProgramTest, CompileAndLinkErrorsNameTheStageAndQuoteTheLog) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* stage;
        const char* says;
    };
    // Each case breaks one step and leaves the rest sound. The link case compiles because helper()
    // is declared, and fails only when the linker finds no body for it.
    const Case cases[] = {
        {.name = "vertex",
         .vertex = "#version 330 core\nvoid main() { gl_Position = nope; }\n",
         .fragment = FRAGMENT,
         .stage = "vertex",
         .says = "the vertex shader of the test program did not compile: "},
        {.name = "fragment",
         .vertex = VERTEX,
         .fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = 1; ",
         .stage = "fragment",
         .says = "the fragment shader of the test program did not compile: "},
        {.name = "link",
         .vertex = VERTEX,
         .fragment = "#version 330 core\nout vec4 c;\nvoid helper();\nvoid main() { helper(); c = vec4(1.0); }\n",
         .stage = "link",
         .says = "the test program did not link: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            render::gl::ShaderProgram program("test", c.vertex, c.fragment);
            ADD_FAILURE() << "built";
        } catch (const render::gl::ShaderError& e) {
            EXPECT_EQ(e.stage(), c.stage);
            const std::string message = e.what();
            // Searching from position 0 backwards can match only at the start, so this is a prefix
            // test. What follows is the driver's own text, so only its presence is checked.
            EXPECT_EQ(message.rfind(c.says, 0), 0u) << message;
            EXPECT_GT(message.size(), std::string(c.says).size()) << "GL's log is missing";
        }
    }
}

TEST_F(ShaderProgramTest, GoodSourceLinksAndFindsItsUniforms) {
    render::gl::ShaderProgram program(
        "test", VERTEX, "#version 330 core\nuniform vec4 tint;\nout vec4 c;\nvoid main() { c = tint; }\n");
    EXPECT_NE(program.id(), 0u);
    // tint feeds the output colour, so it stays active; a uniform the shader doesn't use may be
    // dropped by the linker and then has location -1 as well.
    EXPECT_GE(program.Location("tint"), 0);
    EXPECT_EQ(program.Location("absent"), -1);
}

}  // namespace

/*
 * Blurs a texture into the caller's framebuffer with a Gaussian split into two one-dimensional
 * passes, which costs far fewer samples than a square kernel. The horizontal pass draws into an
 * intermediate target of the source's size, and the vertical pass reads that and draws into the
 * target viewport. The intermediate is kept between calls and remade when the size changes. With
 * no blur the first pass is skipped and the second simply copies.
 */
#include "platform/render/ui/BlurPass.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/VertexArray.h"

namespace render {

namespace {

// A full-screen triangle from the vertex number alone.
constexpr const char* VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// `step` is the distance between taps in texels along the pass's axis; linear filtering fills in between them.
constexpr const char* FRAGMENT = R"(#version 330 core
uniform sampler2D source;
uniform vec2 direction;
uniform float sigma;
uniform float step;
uniform int taps;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 texel = direction / vec2(textureSize(source, 0));
    vec4 sum = texture(source, vUv);
    float total = 1.0;
    for (int i = 1; i <= taps; ++i) {
        float x = float(i) * step;
        float w = exp(-0.5 * x * x / (sigma * sigma));
        sum += w * (texture(source, vUv + texel * x) + texture(source, vUv - texel * x));
        total += 2.0 * w;
    }
    fragColor = sum / total;
}
)";

}  // namespace

struct BlurPass::Impl {
    gl::ShaderProgram program{"blur", VERTEX, FRAGMENT};
    // Holds no attributes, since the vertices come from gl_VertexID, but a core profile still
    // needs a vertex array bound to draw.
    gl::VertexArray empty;
    std::optional<gl::Framebuffer> across;

    void Pass(unsigned int texture, float dx, float dy, float sigma) {
        const float reach = 3 * sigma;
        // Taps reach three sigma to each side, beyond which the weights are negligible. A sigma of
        // 2.5 reaches 7.5 texels, so 8 taps stand 0.9375 apart if MAX_TAPS allows; when the cap
        // applies, the same reach is covered with wider steps.
        const int taps = sigma > 0 ? std::min(MAX_TAPS, static_cast<int>(std::ceil(reach))) : 0;
        program.Set("direction", dx, dy);
        // Keeps the shader's divisor above zero; with no taps its loop does not run and the centre
        // sample passes through unchanged.
        program.Set("sigma", std::max(sigma, 1e-3f));
        program.Set("step", taps > 0 ? reach / static_cast<float>(taps) : 1.0f);
        program.Set("taps", taps);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
};

BlurPass::BlurPass() : impl_(std::make_unique<Impl>()) {}
BlurPass::~BlurPass() = default;

// Scales with height so that one amount looks equally strong at different resolutions; amounts
// outside 0 to 1 are clamped.
float BlurPass::Sigma(float amount, int height) {
    return std::clamp(amount, 0.0f, 1.0f) * MAX_SIGMA * static_cast<float>(std::max(height, 0));
}

void BlurPass::Apply(unsigned int sourceTexture, int width, int height, float amount, const Viewport& target,
                     DrawStats& stats) {
    if (width <= 0 || height <= 0)
        return;
    Impl& d = *impl_;
    GLint bound = 0;
    // Read before the intermediate target is bound, because the final pass has to return to this
    // framebuffer.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const float sigma = Sigma(amount, height);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    d.program.Use();
    d.program.Set("source", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(d.empty.id());

    unsigned int down = sourceTexture;
    if (sigma > 0) {
        // Creating the target leaves its own texture bound, which does no harm because Pass binds
        // its input again.
        if (!d.across || d.across->width() != width || d.across->height() != height)
            d.across = gl::Framebuffer::Color(width, height, false);
        d.across->Bind();
        d.Pass(sourceTexture, 1, 0, sigma);
        ++stats.drawCalls;
        ++stats.triangles;
        down = d.across->colorTexture();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    // Binding the intermediate set the viewport to its full size, so the caller's rectangle is put
    // back before the final pass.
    glViewport(target.x, target.y, target.width, target.height);
    d.Pass(down, 0, 1, sigma);
    ++stats.drawCalls;
    ++stats.triangles;
    glBindVertexArray(0);
}

}  // namespace render

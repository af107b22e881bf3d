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

// Stretched over the target; at the source's own size every fragment lands on a texel's centre, an exact copy.
constexpr const char* COPY = R"(#version 330 core
uniform sampler2D source;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(source, vUv);
}
)";

// Each fetch falls between four texels, which linear filtering averages: four fetches `offset` texels from the
// centre average the whole block of a pixel reduced 4 times, and its 2 x 2 texels at a reduction of 2.
constexpr const char* REDUCE = R"(#version 330 core
uniform sampler2D source;
uniform float offset;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 o = vec2(offset) / vec2(textureSize(source, 0));
    fragColor = 0.25 * (texture(source, vUv + vec2(-o.x, -o.y)) + texture(source, vUv + vec2(o.x, -o.y)) +
                        texture(source, vUv + vec2(-o.x, o.y)) + texture(source, vUv + vec2(o.x, o.y)));
}
)";

// `step` is the distance between taps in texels along the pass's axis; linear filtering fills in between them.
constexpr const char* GAUSSIAN = R"(#version 330 core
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

// The variance, in reduced pixels squared, that averaging blocks of `reduction` pixels and stretching the result
// back with linear filtering add on their own: a box of that width, then a tent of one reduced pixel each side.
float ResamplingVariance(int reduction) {
    if (reduction <= 1)
        return 0;
    const auto r = static_cast<float>(reduction);
    return (r * r - 1) / 12 / (r * r) + 1.0f / 6;
}

void Count(DrawStats& stats) {
    ++stats.drawCalls;
    ++stats.triangles;
}

// A target of the given size, remade only when the size changes.
gl::Framebuffer& Sized(std::optional<gl::Framebuffer>& target, int width, int height) {
    if (!target || target->width() != width || target->height() != height)
        target = gl::Framebuffer::Color(width, height, false);
    return *target;
}

}  // namespace

struct BlurPass::Impl {
    gl::ShaderProgram copy{"blur copy", VERTEX, COPY};
    gl::ShaderProgram reduce{"blur reduce", VERTEX, REDUCE};
    gl::ShaderProgram gaussian{"blur", VERTEX, GAUSSIAN};
    gl::VertexArray empty;
    std::optional<gl::Framebuffer> reduced;
    std::optional<gl::Framebuffer> across;
    std::optional<gl::Framebuffer> blurred;  // what DrawBlurred shows

    // Whole-picture passes of one triangle over the target, with none of the world's tests or blending.
    void BeginPasses() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(empty.id());
    }

    static void Draw(gl::ShaderProgram& program, unsigned int texture) {
        program.Use();
        program.Set("source", 0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    void Gaussian(unsigned int texture, float dx, float dy, float sigma) {
        const float reach = 3 * sigma;
        const int taps = std::min(MAX_TAPS, static_cast<int>(std::ceil(reach)));
        gaussian.Use();
        gaussian.Set("direction", dx, dy);
        gaussian.Set("sigma", std::max(sigma, 1e-3f));
        gaussian.Set("step", taps > 0 ? reach / static_cast<float>(taps) : 1.0f);
        gaussian.Set("taps", taps);
        Draw(gaussian, texture);
    }
};

BlurPass::BlurPass() : impl_(std::make_unique<Impl>()) {}
BlurPass::~BlurPass() = default;

// Scales with height so that one amount looks equally strong at different resolutions; amounts
// outside 0 to 1 are clamped.
float BlurPass::Sigma(float amount, int height) {
    return std::clamp(amount, 0.0f, 1.0f) * MAX_SIGMA * static_cast<float>(std::max(height, 0));
}

int BlurPass::Reduction(float sigma) {
    int reduction = 1;
    while (reduction < MAX_REDUCTION && sigma / static_cast<float>(reduction * 2) >= MIN_REDUCED_SIGMA)
        reduction *= 2;
    return reduction;
}

void BlurPass::Blur(unsigned int sourceTexture, int width, int height, float amount, DrawStats& stats) {
    if (width <= 0 || height <= 0)
        return;
    Impl& d = *impl_;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    d.BeginPasses();

    const float sigma = Sigma(amount, height);
    const int reduction = Reduction(sigma);
    const int w = (width + reduction - 1) / reduction;
    const int h = (height + reduction - 1) / reduction;
    gl::Framebuffer& out = Sized(d.blurred, w, h);
    if (sigma <= 0) {
        out.Bind();
        Impl::Draw(d.copy, sourceTexture);
        Count(stats);
    } else {
        unsigned int picture = sourceTexture;
        if (reduction > 1) {
            Sized(d.reduced, w, h).Bind();
            d.reduce.Use();
            d.reduce.Set("offset", static_cast<float>(reduction) / 4);
            Impl::Draw(d.reduce, sourceTexture);
            Count(stats);
            picture = d.reduced->colorTexture();
        }
        const float r = static_cast<float>(reduction);
        const float spread = std::sqrt(std::max(sigma * sigma / (r * r) - ResamplingVariance(reduction), 0.0f));
        Sized(d.across, w, h).Bind();
        d.Gaussian(picture, 1, 0, spread);
        Count(stats);
        out.Bind();
        d.Gaussian(d.across->colorTexture(), 0, 1, spread);
        Count(stats);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

void BlurPass::DrawBlurred(const Viewport& target, DrawStats& stats) {
    Impl& d = *impl_;
    if (!d.blurred)
        return;
    d.BeginPasses();
    glViewport(target.x, target.y, target.width, target.height);
    Impl::Draw(d.copy, d.blurred->colorTexture());
    Count(stats);
    glBindVertexArray(0);
}

void BlurPass::Apply(unsigned int sourceTexture, int width, int height, float amount, const Viewport& target,
                     DrawStats& stats) {
    Blur(sourceTexture, width, height, amount, stats);
    DrawBlurred(target, stats);
}

}  // namespace render

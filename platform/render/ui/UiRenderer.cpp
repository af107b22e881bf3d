/*
 * Draws a UiDrawList with GL: each quad becomes four vertices in a buffer refilled on every draw,
 * and an index buffer with a fixed pattern joins them into two triangles, so a batch is just a
 * range of indices. Draw uploads the whole list first, then for each batch settles its textures,
 * binds them, sets the scissor and issues one indexed call. Impl keeps the GL objects, the glyph
 * atlas and the loaded sheets between draws. The list is built before the glyph texture is
 * compared with the atlas, so glyphs added while building are on the texture when drawn.
 */
#include "platform/render/ui/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/device/Screen.h"
#include "platform/render/PngFile.h"
#include "platform/render/gl/Buffer.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/Texture2D.h"
#include "platform/render/gl/VertexArray.h"
#include "platform/render/ui/GlyphAtlas.h"
#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/widgets/Atlas.h"

namespace render {

namespace {

// Texture coordinates arrive in pixels and each vertex says which of the batch's textures it samples; GLSL 3.30
// cannot index a sampler array by a varying, hence the chain.
constexpr const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float slot;
uniform vec2 screenSize;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColor = color;
    vSlot = int(slot + 0.5);
}
)";

// Pixel coordinates are divided by the size of the texture sampled, so u = 64 reads a quarter
// across a 256 pixel wide sheet. The chain has one branch per batch texture and must be extended
// together with UiBatch::MAX_TEXTURES.
constexpr const char* FRAGMENT = R"(#version 330 core
uniform sampler2D texture0;
uniform sampler2D texture1;
uniform sampler2D texture2;
uniform sampler2D texture3;
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
out vec4 fragColor;
vec4 Sample(sampler2D t) { return texture(t, vUv / vec2(textureSize(t, 0))); }
void main() {
    vec4 texel;
    if (vSlot == 0) texel = Sample(texture0);
    else if (vSlot == 1) texel = Sample(texture1);
    else if (vSlot == 2) texel = Sample(texture2);
    else texel = Sample(texture3);
    fragColor = texel * vColor;
}
)";

// One corner of a quad. The attributes set up in Impl read x-y, u-v and r-g-b-a as runs of
// adjacent floats, so the fields of each run must stay together and in this order.
struct Vertex {
    float x, y, u, v, r, g, b, a, slot;
};

}  // namespace

struct UiRenderer::Impl {
    explicit Impl(const std::filesystem::path& fontFile)
        : glyphs(fontFile), program("UI", VERTEX, FRAGMENT), blank(1, 1, BLANK) {
        // Sampler uniforms belong to the program and keep their values, so pointing texture0 to
        // texture3 at units 0 to 3 once is enough; Draw only binds textures to those units.
        program.Use();
        for (int i = 0; i < UiBatch::MAX_TEXTURES; ++i)
            program.Set(("texture" + std::to_string(i)).c_str(), i);
        vertexArray.Bind();
        // An attribute remembers the array buffer bound when it is described, so the vertex buffer
        // has to be bound before the four calls below.
        vertices.Bind();
        gl::VertexArray::FloatAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, x));
        gl::VertexArray::FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, u));
        gl::VertexArray::FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, r));
        gl::VertexArray::FloatAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, slot));
        // The element buffer binding is recorded in the bound vertex array, so this comes before
        // the vertex array is unbound.
        indices.Bind();
        glBindVertexArray(0);
    }

    // A transparent texel times any widget colour still has zero alpha, so a quad sampling this
    // texture leaves the framebuffer's colour unchanged.
    static constexpr std::uint8_t BLANK[4] = {0, 0, 0, 0};

    // The glyph atlas's texture follows its sheet: made again when the sheet grew, refreshed when glyphs were added.
    const gl::Texture2D& GlyphTexture() {
        // Only the height is compared, so growth is noticed as a change of height. With several
        // text batches in one draw, the later calls find size and version equal and upload
        // nothing.
        if (!glyphTexture || glyphTexture->height() != glyphs.height()) {
            glyphTexture.emplace(glyphs.width(), glyphs.height(), glyphs.pixels().data());
            glyphVersion = glyphs.version();
        } else if (glyphVersion != glyphs.version()) {
            glyphTexture->Upload(0, 0, glyphs.width(), glyphs.height(), glyphs.pixels().data());
            glyphVersion = glyphs.version();
        }
        return *glyphTexture;
    }

    // Rows go up top first, so a texture row number is the sheet's pixel row, as the quads' coordinates count.
    const gl::Texture2D& SheetTexture(const std::filesystem::path& image) {
        auto found = sheets.find(image);
        if (found == sheets.end()) {
            std::optional<gl::Texture2D> texture;
            try {
                const Image picture = PngFile::Read(image, toolkit::Atlas::MAX_IMAGE_SIDE);
                texture.emplace(picture.width, picture.height, picture.rgba.data());
            } catch (const engine::Error& e) {
                engine::Log::Error(std::string("UI: an atlas image does not load, its sprites are not drawn: ") +
                                   e.what());
            }
            // A failed load is stored as an empty optional, which is what stops the file from
            // being read and logged again on the next draw. Map nodes do not move on insertion, so
            // texture pointers Draw has already collected for other slots stay valid while a new
            // sheet is added.
            found = sheets.emplace(image, std::move(texture)).first;
        }
        return found->second ? *found->second : blank;
    }

    // Corners go counter-clockwise from the bottom-left, which the index pattern 0 1 2, 0 2 3
    // relies on: the second quad's triangles are 4 5 6 and 4 6 7.
    void Upload(const UiDrawList& list) {
        std::vector<Vertex> data;
        data.reserve(list.quads().size() * 4);
        for (const UiQuad& q : list.quads()) {
            const float slot = static_cast<float>(q.slot);
            const engine::Color c = q.color;
            const toolkit::UiBox& r = q.rect;
            data.push_back({r.x, r.y, q.uv.u0, q.uv.v0, c.r, c.g, c.b, c.a, slot});
            data.push_back({r.xMax(), r.y, q.uv.u1, q.uv.v0, c.r, c.g, c.b, c.a, slot});
            data.push_back({r.xMax(), r.yMax(), q.uv.u1, q.uv.v1, c.r, c.g, c.b, c.a, slot});
            data.push_back({r.x, r.yMax(), q.uv.u0, q.uv.v1, c.r, c.g, c.b, c.a, slot});
        }
        vertices.Upload(data.data(), data.size() * sizeof(Vertex), GL_STREAM_DRAW);
        // The index pattern never changes, so it only grows.
        if (indexQuads < list.quads().size()) {
            // At least doubling keeps rebuilds rare: going from 100 quads to 101 makes a pattern
            // for 200.
            indexQuads = std::max<std::size_t>(list.quads().size(), indexQuads * 2);
            std::vector<std::uint32_t> pattern;
            pattern.reserve(indexQuads * 6);
            for (std::uint32_t i = 0; i < indexQuads; ++i)
                for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                    pattern.push_back(i * 4 + corner);
            // The element buffer binding is part of whichever vertex array is bound, so the
            // renderer's own one is bound before the index buffer is touched.
            glBindVertexArray(vertexArray.id());
            indices.Upload(pattern.data(), pattern.size() * sizeof(std::uint32_t));
        }
    }

    GlyphAtlas glyphs;
    gl::ShaderProgram program;
    gl::VertexArray vertexArray;
    gl::Buffer vertices{GL_ARRAY_BUFFER};
    gl::Buffer indices{GL_ELEMENT_ARRAY_BUFFER};
    // How many quads the index buffer covers, which may be more than the current list has.
    std::size_t indexQuads = 0;
    gl::Texture2D blank;
    std::optional<gl::Texture2D> glyphTexture;
    std::uint64_t glyphVersion = 0;
    std::map<std::filesystem::path, std::optional<gl::Texture2D>> sheets;
};

UiRenderer::UiRenderer(const std::filesystem::path& fontFile) : impl_(std::make_unique<Impl>(fontFile)) {
    // The toolkit gets a pointer into Impl, which lives on the heap and stays at one address for
    // the renderer's whole life.
    toolkit::TextMeasure::Use(&impl_->glyphs);
}

UiRenderer::~UiRenderer() {
    // A renderer made later may have installed its own atlas, which must stay in use. This runs
    // before impl_ is destroyed, so the toolkit is not left measuring with a dead atlas.
    if (&toolkit::TextMeasure::Current() == &impl_->glyphs)
        toolkit::TextMeasure::Use(nullptr);
}

GlyphAtlas& UiRenderer::glyphs() {
    return impl_->glyphs;
}

void UiRenderer::Draw(engine::World& world, const Viewport& viewport, DrawStats& stats) {
    Draw(UiDrawList::Build(world, impl_->glyphs), viewport, stats);
}

void UiRenderer::Draw(const UiDrawList& list, const Viewport& viewport, DrawStats& stats) {
    // Returning here leaves the GL state untouched. A full run leaves blending on, depth test and
    // culling off, and the viewport changed, so whatever draws next has to set what it needs.
    if (list.quads().empty() || viewport.width <= 0 || viewport.height <= 0)
        return;
    Impl& d = *impl_;
    const engine::ScreenState* screen = engine::Screen::Current();
    // A screen with a zero side counts as none, which also keeps the divisions below away from
    // zero.
    const bool sized = screen != nullptr && screen->Width() > 0 && screen->Height() > 0;
    const auto screenWidth = static_cast<float>(sized ? screen->Width() : viewport.width);
    const auto screenHeight = static_cast<float>(sized ? screen->Height() : viewport.height);
    const float toViewportX = static_cast<float>(viewport.width) / screenWidth;
    const float toViewportY = static_cast<float>(viewport.height) / screenHeight;

    d.Upload(list);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // Overlap is decided by list order alone: all quads lie at the same depth, and later ones
    // blend over earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha in, and the destination's alpha kept meaningful for a picture read back.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    d.program.Use();
    d.program.Set("screenSize", screenWidth, screenHeight);
    glBindVertexArray(d.vertexArray.id());

    for (const UiBatch& batch : list.batches()) {
        // Every texture is made or refreshed before any is bound: making one binds it to the active unit.
        std::array<const gl::Texture2D*, UiBatch::MAX_TEXTURES> bound{};
        for (int slot = 0; slot < UiBatch::MAX_TEXTURES; ++slot) {
            // Slots beyond the batch's count get -1 and so the blank texture; no unit keeps what
            // an earlier batch left there.
            const int texture = slot < batch.textureCount ? batch.textures[static_cast<std::size_t>(slot)] : -1;
            bound[static_cast<std::size_t>(slot)] =
                texture == UiDrawList::GLYPHS ? &d.GlyphTexture()
                : texture > 0                 ? &d.SheetTexture(list.textures()[static_cast<std::size_t>(texture)])
                                              : &d.blank;
        }
        for (int slot = 0; slot < UiBatch::MAX_TEXTURES; ++slot)
            bound[static_cast<std::size_t>(slot)]->Bind(slot);
        if (batch.clip) {
            // Outward to whole pixels, so that a clip on a pixel boundary keeps the pixels it covers.
            const float left = std::floor(batch.clip->x * toViewportX);
            const float bottom = std::floor(batch.clip->y * toViewportY);
            const float right = std::ceil(batch.clip->xMax() * toViewportX);
            const float top = std::ceil(batch.clip->yMax() * toViewportY);
            glEnable(GL_SCISSOR_TEST);
            // The scissor is in framebuffer pixels and ignores glViewport, hence the viewport's
            // origin is added and the clip scaled by hand. At scale 0.5, a clip from x = 101 to
            // 201 becomes 50 to 101, 51 pixels wide.
            glScissor(viewport.x + static_cast<int>(left), viewport.y + static_cast<int>(bottom),
                      static_cast<int>(right - left), static_cast<int>(top - bottom));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is a byte offset into the index buffer: a batch starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(
            GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += batch.quadCount * 2;
    }
    // The last batch may have left the scissor on, and it would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace render

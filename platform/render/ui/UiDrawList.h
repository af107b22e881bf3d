#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/widgets/Atlas.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/UiBox.h"

namespace engine {
class World;
}
namespace toolkit {
class Label;
class UiScaler;
class Widget;
}  // namespace toolkit

namespace render {

class GlyphAtlas;

// Texture coordinates in pixels of the quad's texture for its bottom-left (u0, v0) and top-right (u1, v1) corners;
// v runs down the sheet from its top row, as the image stores it. Pixels rather than fractions, so a texture that
// grows (the glyph atlas) leaves earlier quads right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    friend bool operator==(UvRect, UvRect) = default;
};

struct UiQuad {
    toolkit::UiBox rect;  // drawable pixels, origin bottom-left
    UvRect uv;
    engine::Color color;  // the widget's final colour: its own times every widget's above it
    int texture = 0;      // into UiDrawList::textures()
    int slot = 0;         // which of its batch's textures
};

// Quads drawn with one call: up to MAX_TEXTURES textures bound at once, one scissor.
struct UiBatch {
    static constexpr int MAX_TEXTURES = 4;
    std::array<int, MAX_TEXTURES> textures{};
    int textureCount = 0;
    std::optional<toolkit::UiBox> clip;  // drawable pixels
    int firstQuad = 0;
    int quadCount = 0;
};

// What the UI of a frame draws, without GL: every widget's quads in draw order, merged into batches. A batch ends
// only where the scissor changes or a fifth texture would be needed, so a screen drawn from one atlas and one font
// is one batch per clipping scroll view plus the ones around it, however its sprites and labels interleave.
//
// Light text gets a soft dark shadow down and to the right, drawn before the label's glyphs, so that white labels
// stay readable over a bright sky or stone.
class UiDrawList {
public:
    static constexpr int GLYPHS = 0;                     // texture 0 is the glyph atlas
    static constexpr float SHADOW_MIN_LUMINANCE = 0.5f;  // darker text has no shadow
    static constexpr float SHADOW_ALPHA = 0.5f;          // times the label's alpha
    static constexpr float SHADOW_OFFSET = 1.0f / 16;    // of the font's pixel size, at least a pixel

    // Every enabled UiScaler of the scene that is not below another one, in scene order, each in its own draw order
    // (depth, then tree order).
    static UiDrawList Build(const engine::World& world, GlyphAtlas& glyphs);
    void AddRoot(const toolkit::UiScaler& root, GlyphAtlas& glyphs);

    const std::vector<UiQuad>& quads() const { return quads_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    // The image file of each texture; the glyph atlas's entry (GLYPHS) is empty.
    const std::vector<std::filesystem::path>& textures() const { return textures_; }

private:
    void AddSprite(const toolkit::Sprite& sprite, const std::optional<toolkit::UiBox>& clip);
    void AddLabel(const toolkit::Label& label, const std::optional<toolkit::UiBox>& clip, GlyphAtlas& glyphs);
    void AddQuad(toolkit::UiBox rect, UvRect uv, engine::Color color, int texture,
                 const std::optional<toolkit::UiBox>& clip);
    int TextureOf(const std::filesystem::path& image);

    std::vector<UiQuad> quads_;
    std::vector<UiBatch> batches_;
    std::vector<std::filesystem::path> textures_{std::filesystem::path{}};
};

// A sprite's pieces over `rect` (drawable pixels): the whole picture for a simple sprite; for a sliced one up to nine,
// the borders keeping their sheet sizes times `borderScale` (drawable pixels per sheet pixel, along x and y), shrunk
// evenly where the rect is smaller than the two borders together.
struct SpritePiece {
    toolkit::UiBox rect;
    UvRect uv;
};
std::vector<SpritePiece> SpritePieces(const toolkit::AtlasSprite& sprite, toolkit::SpriteType type, toolkit::UiBox rect,
                                      engine::Vector2 borderScale);

// Cuts a piece down to `area`, its texture coordinates with it; false when nothing of it is left.
bool ClipPiece(SpritePiece& piece, toolkit::UiBox area);

}  // namespace render

/*
 * Turns the enabled UI roots of a world into a flat list of textured quads, grouped into batches
 * that share a clip and a limited set of textures. Build picks the roots, AddRoot passes their
 * widgets in draw order to AddSprite or AddLabel, and both end in AddQuad, which extends the last
 * batch or starts another. Screen rectangles have y up, while texture coordinates are sheet pixels
 * with y down. Labels may add glyphs to the atlas on the way, so its pixels and height are settled
 * only once Build returns.
 */
#include "platform/render/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/ui/GlyphAtlas.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/UIGeometry.h"
#include "platform/ui/widgets/UiScaler.h"
#include "platform/ui/widgets/Widget.h"

namespace render {

using toolkit::UiBox;

namespace {

// The sizes of the three spans along one axis: border, middle, border, shrunk evenly when the borders do not fit.
std::array<float, 3> Spans(float length, float first, float last) {
    // A length of 30 with borders of 20 and 40 shrinks both by 0.5, giving 10, 0 and 20. Testing
    // borders > 0 avoids a division by zero when the length is negative and there are no borders.
    const float borders = first + last;
    if (borders > length && borders > 0) {
        const float shrink = length / borders;
        return {first * shrink, 0, last * shrink};
    }
    return {first, length - borders, last};
}

}  // namespace

// Cuts a sprite into the quads that draw it: one for Simple, up to nine for other types.
// borderScale sizes the borders on the screen only; in the sheet they keep their own pixels, and
// the middle spans take up the stretching.
std::vector<SpritePiece> SpritePieces(const toolkit::AtlasSprite& sprite, toolkit::SpriteType type, UiBox rect,
                                      engine::Vector2 borderScale) {
    const auto left = static_cast<float>(sprite.x), top = static_cast<float>(sprite.y);
    const auto right = left + static_cast<float>(sprite.width), bottom = top + static_cast<float>(sprite.height);
    if (type == toolkit::SpriteType::Simple)
        return {{rect, {left, bottom, right, top}}};

    const std::array<float, 3> xs = Spans(rect.width, static_cast<float>(sprite.borderLeft) * borderScale.x,
                                          static_cast<float>(sprite.borderRight) * borderScale.x);
    const std::array<float, 3> ys = Spans(rect.height, static_cast<float>(sprite.borderBottom) * borderScale.y,
                                          static_cast<float>(sprite.borderTop) * borderScale.y);
    const std::array<float, 4> us = {left, left + static_cast<float>(sprite.borderLeft),
                                     right - static_cast<float>(sprite.borderRight), right};
    // Up the screen is up the picture: the bottom border is the sheet's lowest rows.
    const std::array<float, 4> vs = {bottom, bottom - static_cast<float>(sprite.borderBottom),
                                     top + static_cast<float>(sprite.borderTop), top};
    std::vector<SpritePiece> pieces;
    float y = rect.y;
    for (int row = 0; row < 3; ++row) {
        float x = rect.x;
        for (int column = 0; column < 3; ++column) {
            // Spans without size yield no quad, so a sprite with no borders comes out as its
            // middle alone.
            if (xs[column] > 0 && ys[row] > 0) {
                pieces.push_back({{x, y, xs[column], ys[row]}, {us[column], vs[row], us[column + 1], vs[row + 1]}});
            }
            x += xs[column];
        }
        y += ys[row];
    }
    return pieces;
}

// Trims a piece to the area and its texture coordinates in proportion, so the picture is cut off
// rather than squeezed: a piece from x 0 to 10 with u 100 to 120, cut at x 5, keeps u 100 to 110.
// Returns false and leaves the piece unchanged when nothing remains.
bool ClipPiece(SpritePiece& piece, UiBox area) {
    const UiBox cut = UiBox::Intersect(piece.rect, area);
    if (cut.Empty())
        return false;
    const UiBox& r = piece.rect;
    const UvRect& uv = piece.uv;
    const auto u = [&](float x) { return uv.u0 + (uv.u1 - uv.u0) * (x - r.x) / r.width; };
    const auto v = [&](float y) { return uv.v0 + (uv.v1 - uv.v0) * (y - r.y) / r.height; };
    // r and uv refer into piece, so the new value must be complete before the assignment
    // overwrites them.
    piece = {cut, {u(cut.x), v(cut.y), u(cut.xMax()), v(cut.yMax())}};
    return true;
}

UiDrawList UiDrawList::Build(const engine::World& world, GlyphAtlas& glyphs) {
    UiDrawList list;
    for (const toolkit::UiScaler* root : world.FindAll<toolkit::UiScaler>()) {
        const engine::Transform* parent = root->transform().parent();
        // The search begins at the parent's object, so the scaler cannot find itself and count as
        // nested.
        const bool nested = parent != nullptr && parent->sceneObject().FindInParents<toolkit::UiScaler>();
        if (root->IsEnabled() && !nested)
            list.AddRoot(*root, glyphs);
    }
    return list;
}

void UiDrawList::AddRoot(const toolkit::UiScaler& root, GlyphAtlas& glyphs) {
    for (const toolkit::Widget* widget : root.WidgetsInDrawOrder()) {
        // No clip means the widget is not clipped at all; only a clip that is present but empty
        // hides it.
        const std::optional<UiBox> clip = widget->clipRect();
        if (clip && clip->Empty())
            continue;
        if (const auto* sprite = dynamic_cast<const toolkit::Sprite*>(widget))
            AddSprite(*sprite, clip);
        else if (const auto* label = dynamic_cast<const toolkit::Label*>(widget))
            AddLabel(*label, clip, glyphs);
    }
}

void UiDrawList::AddSprite(const toolkit::Sprite& sprite, const std::optional<UiBox>& clip) {
    const toolkit::AtlasSprite* picture = sprite.sprite();
    const engine::Color color = sprite.finalColor();
    if (picture == nullptr || color.a <= 0)
        return;
    // A sprite with a picture must also have an atlas, which is used here without a check.
    const int texture = TextureOf(sprite.atlas()->imageFile());
    const UiBox filled = sprite.filledScreenRect();
    // The pieces are laid out over the whole rectangle and only then cut to the filled part, so a
    // partial fill reveals the picture without rescaling it or its borders.
    for (SpritePiece piece : SpritePieces(*picture, sprite.type(), sprite.screenRect(),
                                          toolkit::geometry::ScreenScale(sprite.transform()))) {
        if (ClipPiece(piece, filled))
            AddQuad(piece.rect, piece.uv, color, texture, clip);
    }
}

// The label measures and places its lines with the toolkit's measure, which is this glyph atlas while a renderer is
// up: the pen walks the same advances that decided the shown size, the breaks and the alignment. Bitmaps snap to
// whole pixels to stay sharp.
void UiDrawList::AddLabel(const toolkit::Label& label, const std::optional<UiBox>& clip, GlyphAtlas& glyphs) {
    const engine::Color color = label.finalColor();
    if (color.a <= 0 || label.text().empty())
        return;
    const UiBox rect = label.screenRect();
    const engine::Vector2 scale = toolkit::geometry::ScreenScale(label.transform());
    const toolkit::ITextMeasure& measure = toolkit::TextMeasure::Current();
    const float fontSize = label.shownFontSize();
    const float pixelSize = label.screenFontSize();
    // At 18.6 screen pixels the glyphs are rasterised at 19 and stretch is 1; at 512 they are
    // rasterised at 256 and stretch is 2.
    const int rasterSize = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, GlyphAtlas::MAX_PIXEL_SIZE);
    // Past the largest rasterised size the bitmaps are stretched; below it they are drawn pixel for pixel.
    const float stretch = std::max(1.0f, pixelSize / static_cast<float>(GlyphAtlas::MAX_PIXEL_SIZE));
    const float lineHeight = measure.LineHeight(fontSize) * scale.y;
    float baseline = rect.yMax() - label.firstBaseline() * scale.y;
    std::vector<SpritePiece> ink;
    for (const toolkit::TextLine& line : label.lines()) {
        float pen = rect.x;
        if (label.alignment() == toolkit::TextAlignment::Center)
            pen += (rect.width - line.width * scale.x) * 0.5f;
        else if (label.alignment() == toolkit::TextAlignment::Right)
            pen += rect.width - line.width * scale.x;
        // Only the drawn positions are rounded. The pen and the baseline keep their fractions, so
        // rounding errors do not add up along a line or from line to line.
        const float snappedBaseline = std::round(baseline);
        for (const char32_t c : toolkit::DecodeUtf8(line.text)) {
            const Glyph& glyph = glyphs.Get(c, rasterSize);
            if (glyph.width > 0) {
                const float x = std::round(pen) + static_cast<float>(glyph.left) * stretch;
                const float top = snappedBaseline + static_cast<float>(glyph.top) * stretch;
                const auto w = static_cast<float>(glyph.width), h = static_cast<float>(glyph.height);
                const auto u = static_cast<float>(glyph.x), v = static_cast<float>(glyph.y);
                // The rectangle starts at the glyph's bottom left, and the bottom is the larger v
                // on the sheet. Coordinates in pixels stay right if a later Get makes the sheet
                // higher.
                ink.push_back({{x, top - h * stretch, w * stretch, h * stretch}, {u, v + h, u + w, v}});
            }
            pen += measure.Advance(c, fontSize) * scale.x;
        }
        baseline -= lineHeight;
    }
    // All the shadows go first, so that no glyph's shadow falls over its neighbour.
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    // The weights add up to 1, so white gives 1 and pure blue 0.0722; text darker than the
    // threshold gets no shadow.
    if (luminance >= SHADOW_MIN_LUMINANCE) {
        // Whole pixels keep the shadow as sharp as its glyph, and at least one keeps it visible
        // under small text.
        const float offset = std::max(1.0f, std::round(pixelSize * SHADOW_OFFSET));
        const engine::Color shade{0, 0, 0, color.a * SHADOW_ALPHA};
        for (const SpritePiece& glyph : ink)
            AddQuad({glyph.rect.x + offset, glyph.rect.y - offset, glyph.rect.width, glyph.rect.height}, glyph.uv,
                    shade, GLYPHS, clip);
    }
    for (const SpritePiece& glyph : ink)
        AddQuad(glyph.rect, glyph.uv, color, GLYPHS, clip);
}

// Drops a quad that lies wholly outside the clip; one partly inside is kept whole, and its batch
// carries the clip.
void UiDrawList::AddQuad(UiBox rect, UvRect uv, engine::Color color, int texture, const std::optional<UiBox>& clip) {
    if (clip && UiBox::Intersect(rect, *clip).Empty())
        return;
    UiBatch* batch = batches_.empty() ? nullptr : &batches_.back();
    int slot = -1;
    // Only the last batch may grow: adding to an earlier one would change which quads are drawn
    // over which.
    if (batch != nullptr && batch->clip == clip) {
        const auto begin = batch->textures.begin(), end = begin + batch->textureCount;
        // A texture the batch lacks gives textureCount, which is also the slot it takes if there
        // is room: with two textures in use, a third gets slot 2. In a full batch the slot becomes
        // -1, which starts a new batch below.
        slot = static_cast<int>(std::find(begin, end, texture) - begin);
        if (slot == batch->textureCount) {
            if (batch->textureCount < UiBatch::MAX_TEXTURES)
                batch->textures[static_cast<std::size_t>(batch->textureCount++)] = texture;
            else
                slot = -1;
        }
    }
    if (slot < 0) {
        UiBatch next;
        next.textures[0] = texture;
        next.textureCount = 1;
        next.clip = clip;
        // Each batch covers one unbroken run of quads_, beginning at the list's present end.
        next.firstQuad = static_cast<int>(quads_.size());
        batches_.push_back(next);
        // Adding to the vector may have moved its elements, so the pointer is taken afresh.
        batch = &batches_.back();
        slot = 0;
    }
    quads_.push_back({rect, uv, color, texture, slot});
    ++batch->quadCount;
}

// Gives an image's index in textures_, adding it on first use. Entries are only appended here, so
// indices already stored in quads stay right. GLYPHS travels in the same field and must be a value
// that no image's index can take.
int UiDrawList::TextureOf(const std::filesystem::path& image) {
    const auto found = std::find(textures_.begin(), textures_.end(), image);
    if (found != textures_.end())
        return static_cast<int>(found - textures_.begin());
    textures_.push_back(image);
    return static_cast<int>(textures_.size()) - 1;
}

}  // namespace render

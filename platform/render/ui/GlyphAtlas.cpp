/*
 * Rasterises glyphs on demand with SDL2_ttf into one RGBA sheet in memory, and answers text
 * measurements from a separate, unhinted font at a large reference size. Get looks a glyph up by
 * code point and pixel size; on a miss it renders and trims the bitmap, has Place reserve room on
 * the sheet, copies the coverage and raises the version. Measuring never touches the sheet. Both
 * paths go through Drawn, so a code point the font lacks is measured as the character that is
 * drawn for it.
 */
#include "platform/render/ui/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"

namespace render {

namespace {

// Large enough that the integer advances SDL2_ttf reports are within a fraction of a percent of the outline's.
constexpr int REFERENCE_SIZE = 512;

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

// The reference font answers measurements and which code points exist; the fonts in bySize serve
// only the bitmaps and their placing.
struct GlyphAtlas::Fonts {
    std::filesystem::path file;
    FontHandle reference;
    std::map<int, FontHandle> bySize;

    // Opens the font at this size on first use and keeps it. A failed open returns null and leaves
    // a null handle, so the next call for that size tries again.
    TTF_Font* AtSize(int pixelSize) {
        FontHandle& font = bySize[pixelSize];
        if (!font) {
            font.reset(TTF_OpenFont(file.string().c_str(), pixelSize));
            if (font)
                TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
        }
        return font.get();
    }
};

GlyphAtlas::GlyphAtlas(const std::filesystem::path& fontFile) : fonts_(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0)
        throw engine::InvalidOperationError(std::string("Cannot start the font rasteriser: ") + TTF_GetError());
    fonts_->file = fontFile;
    fonts_->reference.reset(TTF_OpenFont(fontFile.string().c_str(), REFERENCE_SIZE));
    if (!fonts_->reference) {
        // A constructor that throws never reaches the destructor, so TTF_Init is balanced here.
        // The message is copied first, because the clean-up could replace it.
        const std::string reason = TTF_GetError();
        fonts_.reset();
        TTF_Quit();
        throw engine::ArgumentError("Cannot load the font " + fontFile.string() + ": " + reason, "fontFile");
    }
    TTF_SetFontHinting(fonts_->reference.get(), TTF_HINTING_NONE);
    pixels_.assign(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(height_) * 4, 0);
}

GlyphAtlas::~GlyphAtlas() {
    // The fonts must be closed while SDL2_ttf is still running; left to the member's own
    // destruction, they would be closed after TTF_Quit.
    fonts_.reset();
    TTF_Quit();
}

bool GlyphAtlas::Provides(char32_t codePoint) const {
    return TTF_GlyphIsProvided32(fonts_->reference.get(), static_cast<Uint32>(codePoint)) != 0;
}

char32_t GlyphAtlas::Drawn(char32_t codePoint) const {
    if (Provides(codePoint))
        return codePoint;
    return Provides(U'\uFFFD') ? U'\uFFFD' : U'?';
}

float GlyphAtlas::Advance(char32_t codePoint, float fontSize) const {
    auto found = advances_.find(codePoint);
    // Cached under the code point asked for, not the one drawn, so a missing one is resolved only
    // once. A failed measurement is cached as 0.
    if (found == advances_.end()) {
        int advance = 0;
        if (TTF_GlyphMetrics32(fonts_->reference.get(), static_cast<Uint32>(Drawn(codePoint)), nullptr, nullptr,
                               nullptr, nullptr, &advance) != 0)
            advance = 0;
        found = advances_.emplace(codePoint, static_cast<float>(advance)).first;
    }
    // An advance of 256 at the reference size of 512 becomes 256 * 16 / 512 = 8 pixels at font
    // size 16.
    return found->second * fontSize / REFERENCE_SIZE;
}

float GlyphAtlas::LineHeight(float fontSize) const {
    return static_cast<float>(TTF_FontLineSkip(fonts_->reference.get())) * fontSize / REFERENCE_SIZE;
}

float GlyphAtlas::Ascent(float fontSize) const {
    return static_cast<float>(TTF_FontAscent(fonts_->reference.get())) * fontSize / REFERENCE_SIZE;
}

float GlyphAtlas::Descent(float fontSize) const {
    // SDL2_ttf gives the descent as a negative distance from the baseline.
    return -static_cast<float>(TTF_FontDescent(fonts_->reference.get())) * fontSize / REFERENCE_SIZE;
}

const Glyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    // Clamped before the key is made, so every size above MAX_PIXEL_SIZE shares one entry.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    const auto key = std::make_pair(codePoint, pixelSize);
    if (const auto found = glyphs_.find(key); found != glyphs_.end())
        return found->second;

    // The entry exists before anything is rasterised, so each early return below leaves a blank
    // glyph behind and the failure is not tried again. References handed out stay valid as more
    // glyphs arrive, since std::map does not move its elements.
    Glyph& glyph = glyphs_[key];
    TTF_Font* font = fonts_->AtSize(pixelSize);
    const char32_t drawn = Drawn(codePoint);
    int minX = 0;
    if (font == nullptr ||
        TTF_GlyphMetrics32(font, static_cast<Uint32>(drawn), &minX, nullptr, nullptr, nullptr, nullptr) != 0)
        return glyph;
    SurfaceHandle rendered(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(drawn), SDL_Color{255, 255, 255, 255}));
    if (!rendered)
        return glyph;
    // One known 32-bit layout lets alphaAt read the coverage from the top byte, whatever format
    // the rendered surface had.
    SurfaceHandle surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface || SDL_LockSurface(surface.get()) != 0)
        return glyph;
    const auto alphaAt = [&](int x, int y) {
        const auto* row =
            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
    };
    // The bitmap is trimmed to its inked pixels; the surface's own origin is the pen (moved left by a negative
    // bearing) at the line's top, ascent above the baseline.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        SDL_UnlockSurface(surface.get());
        return glyph;  // a blank, such as a space: advances but draws nothing
    }
    const int width = x1 - x0 + 1, height = y1 - y0 + 1;
    const auto [atX, atY] = Place(width, height);
    // Without room on the sheet the glyph stays blank and the version does not rise.
    if (atX >= 0) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Four bytes a texel: sheet position (10, 2) starts at byte (2 * 1024 + 10) * 4 =
                // 8232.
                std::uint8_t* texel = &pixels_[(static_cast<std::size_t>(atY + y) * WIDTH + atX + x) * 4];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = alphaAt(x0 + x, y0 + y);
            }
        }
        // With minX -2 and the first ink in column 1, left is -1. A positive minX adds nothing
        // here, as it already shows up as blank columns counted in x0. With an ascent of 14 and
        // the first ink in row 3, top is 11.
        glyph = Glyph{.x = atX,
                      .y = atY,
                      .width = width,
                      .height = height,
                      .left = std::min(0, minX) + x0,
                      .top = TTF_FontAscent(font) - y0};
        ++version_;
    }
    SDL_UnlockSurface(surface.get());
    return glyph;
}

// Shelves left to right, top to bottom; a full sheet doubles its height, keeping every glyph where it was.
std::pair<int, int> GlyphAtlas::Place(int width, int height) {
    // Padding counts on both sides: a 10 x 12 glyph reserves 12 x 14, and the position returned is
    // that of the glyph inside its padding.
    const int paddedWidth = width + 2 * PADDING, paddedHeight = height + 2 * PADDING;
    if (paddedWidth > WIDTH)
        return {-1, -1};
    // The next shelf starts below the tallest glyph of this one; room left at the end of a shelf
    // is not used again.
    if (shelfX_ + paddedWidth > WIDTH) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + paddedHeight > height_) {
        // full_ only keeps the error from being logged twice; a later glyph low enough for the
        // current shelf is still placed.
        if (height_ * 2 > MAX_HEIGHT) {
            if (full_)
                return {-1, -1};
            full_ = true;
            engine::Log::Error("Glyph atlas: the sheet is full at " + std::to_string(WIDTH) + " x " +
                               std::to_string(height_) + " pixels; further glyphs are left blank");
            return {-1, -1};
        }
        height_ *= 2;
        // Rows are stored top first at a fixed width, so adding rows at the end leaves the
        // existing texels at their offsets.
        pixels_.resize(static_cast<std::size_t>(WIDTH) * static_cast<std::size_t>(height_) * 4, 0);
    }
    const std::pair<int, int> at{shelfX_ + PADDING, shelfY_ + PADDING};
    shelfX_ += paddedWidth;
    shelfHeight_ = std::max(shelfHeight_, paddedHeight);
    return at;
}

}  // namespace render

#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/Viewport.h"
#include "platform/render/ui/GlyphAtlas.h"

namespace engine {
class World;
}

namespace render {

class UiDrawList;

// Draws every UI tree of a world (UiDrawList) over whatever the bound framebuffer holds: alpha-blended, one draw
// call per batch. Widgets are placed in the pixels of engine::Screen (the viewport's size when none is installed),
// stretched onto the viewport.
//
// Made and destroyed while a GL 3.3 core context is current. While it lives its glyph atlas is the toolkit's text
// measure, so labels break their lines with the widths they are drawn at. Atlas images are read on first use; one
// that does not load is logged once and its sprites draw nothing.
class UiRenderer {
public:
    // Throws engine::ArgumentError naming a font file that does not load.
    explicit UiRenderer(const std::filesystem::path& fontFile = GlyphAtlas::DEFAULT_FONT);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(engine::World& world, const Viewport& viewport, DrawStats& stats);
    // The same for a list built already.
    void Draw(const UiDrawList& list, const Viewport& viewport, DrawStats& stats);

    GlyphAtlas& glyphs();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace render

/*
 * Checks how a tree of widgets becomes a flat list of textured quads and the batches that draw
 * them. Tests add sprites and labels under the fixture's root, call Build and inspect the quads
 * for order, position, texture coordinates and colour. The list is a snapshot: after a change to a
 * widget, Build has to be called again. SpritePieces, which cuts a sprite into its slices, is also
 * tested directly with no world. Expected positions are screen pixels with y upwards, while
 * texture coordinates count sheet pixels from the top.
 */
#include "platform/render/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/ui/GlyphAtlas.h"
#include "platform/ui/widgets/AtlasCache.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/ScrollView.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"

namespace render {
namespace {

using engine::Color;
using toolkit::AtlasSprite;
using toolkit::Label;
using toolkit::Sprite;
using toolkit::SpriteType;
using toolkit::UiBox;

// The widget tests' sheet: "dot" (32 x 32 at 0, 0) and "button" (48 x 48 at 32, 0, borders 16 8 16 8), under a
// 1280 x 720 screen where a UI unit is a pixel and the root's origin is the screen point (640, 360).
class UiDrawListTest : public toolkit::testing::WidgetTest {
protected:
    // The folder is set through a static call and would outlast the test, so the destructor puts
    // the usual one back for whatever runs next.
    UiDrawListTest() {
        toolkit::AtlasCache::SetAssetsFolder(std::filesystem::path(KARVOLD_SOURCE_DIR) / "tests/platform/ui/widgets");
    }
    ~UiDrawListTest() override { toolkit::AtlasCache::SetAssetsFolder("assets"); }

    // Picture is the sprite's name within the sheet, while name is only that of the scene object.
    Sprite& AddSprite(const std::string& name, float x, float y, engine::Vector2 size, const char* picture,
                      engine::SceneObject* parent = nullptr) {
        Sprite& sprite = Add<Sprite>(name, x, y, size, parent);
        sprite.SetAtlas("fixtures/Sheet");
        sprite.SetSpriteName(picture);
        return sprite;
    }
    Label& AddLabel(const std::string& name, float x, float y, const char* text,
                    engine::SceneObject* parent = nullptr) {
        Label& label = Add<Label>(name, x, y, {200, 40}, parent);
        label.SetText(text);
        return label;
    }
    // Uses the fixture's one atlas for each build, so glyphs placed by an earlier call can be
    // found again.
    UiDrawList Build() { return UiDrawList::Build(world, glyphs); }

    GlyphAtlas glyphs;
};

// Buttons of a sliced sprite and a label each, interleaved in tree order: one atlas, one font, one draw call.
TEST_F(UiDrawListTest, AScreenFromOneAtlasAndOneFontIsOneBatch) {
    for (int i = 0; i < 12; ++i) {
        // Buttons 160 wide stand 70 apart and so overlap their neighbours: the sheet and the glyph
        // atlas have to alternate in tree order and still share one batch.
        Sprite& button = AddSprite("button" + std::to_string(i), -400 + 70.0f * i, 0, {160, 60}, "button");
        button.SetType(SpriteType::Sliced);
        AddLabel("caption", 0, 0, "Play", &button.sceneObject());
        AddSprite("icon", 50, 0, {32, 32}, "dot", &button.sceneObject());
    }
    const UiDrawList list = Build();

    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].textureCount, 2) << "the sheet and the glyph atlas";
    EXPECT_EQ(list.batches()[0].quadCount, static_cast<int>(list.quads().size()));
    // Each button gives 9 + 8 + 1 = 18 quads, so twelve of them give 216.
    EXPECT_EQ(list.quads().size(), 12u * (9 + 2 * 4 + 1)) << "nine slices, four glyphs and their shadows, a dot";
    // A quad names its texture by a slot within its batch; a wrong slot would draw it from the
    // other picture.
    for (const UiQuad& quad : list.quads())
        EXPECT_EQ(list.batches()[0].textures[static_cast<std::size_t>(quad.slot)], quad.texture);
}

// A clipping view's scissor splits the batch around it; its children outside the view are dropped, and a view that
// does not clip splits nothing.
TEST_F(UiDrawListTest, AClippingScrollViewSplitsTheBatchAroundIt) {
    AddSprite("before", -500, 0, {32, 32}, "dot");
    toolkit::ScrollView& view = Add<toolkit::ScrollView>("view", 0, 0, {200, 100});
    AddSprite("inside", 0, 0, {32, 32}, "dot", &view.sceneObject());
    // Its centre is at screen height 660 and it spans 644 to 676, well above the view's top edge
    // at 410.
    AddSprite("outside", 0, 300, {32, 32}, "dot", &view.sceneObject());
    // The label's rect spans 300 to 340 and so crosses the view's lower edge at 310; its glyphs
    // are still expected in the list, with the scissor left to cut them.
    AddLabel("caption", 0, -40, "Stage", &view.sceneObject());
    AddSprite("after", 500, 0, {32, 32}, "dot");

    const UiDrawList clipped = Build();
    // One batch before the view, one inside it and one after it, though the outer two share the
    // same texture.
    ASSERT_EQ(clipped.batches().size(), 3u);
    EXPECT_FALSE(clipped.batches()[0].clip);
    ASSERT_TRUE(clipped.batches()[1].clip);
    // The view is 200 x 100 round the screen point (640, 360), so its corner is at 640 - 100 = 540
    // and 360 - 50 = 310.
    EXPECT_EQ(*clipped.batches()[1].clip, (UiBox{540, 310, 200, 100}));
    EXPECT_EQ(clipped.batches()[1].quadCount, 1 + 2 * 5)
        << "the inside dot and the caption's glyphs with their shadows, not the outside dot";
    EXPECT_FALSE(clipped.batches()[2].clip);

    // Without a scissor there is no reason left to split, as the sheet and the glyph atlas fit
    // into one batch.
    view.SetClipping(false);
    EXPECT_EQ(Build().batches().size(), 1u);
}

TEST_F(UiDrawListTest, QuadsFollowDepthThenTreeOrder) {
    // The red channel serves as a label: all the sprites share place and picture, so colour is
    // what tells their quads apart.
    const auto tinted = [&](const char* name, float red, int depth, engine::SceneObject* parent = nullptr) -> Sprite& {
        Sprite& sprite = AddSprite(name, 0, 0, {32, 32}, "dot", parent);
        sprite.SetColor({red, 1, 1, 1});
        sprite.SetDepth(depth);
        return sprite;
    };
    Sprite& top = tinted("top", 0.1f, 5);
    // A child's colour is multiplied by its parent's, so this one turns up as 0.1 * 0.2.
    tinted("top's child", 0.2f, 5, &top.sceneObject());
    tinted("back", 0.3f, -1);
    tinted("middle A", 0.4f, 0);
    tinted("middle B", 0.5f, 0);

    std::vector<float> order;
    const UiDrawList list = Build();
    for (const UiQuad& quad : list.quads())
        order.push_back(quad.color.r);
    // Depth -1 comes first, then the two at 0 in the order they were added, then depth 5 with its
    // child after it.
    EXPECT_EQ(order, (std::vector<float>{0.3f, 0.4f, 0.5f, 0.1f, 0.1f * 0.2f}));
}

// A caption goes with its button: an overlay later in the tree covers both, whatever the caption's own depth; a
// plain container draws nothing, so its children keep their depths among its neighbours.
TEST_F(UiDrawListTest, WhatHangsBelowAPictureIsDrawnWithIt) {
    Sprite& button = AddSprite("button", 0, 0, {160, 60}, "button");
    // The depths are chosen to conflict: the caption's 3 is above the overlay's 2, yet the caption
    // must stay with its button at 1.
    button.SetDepth(1);
    button.SetColor({0.1f, 1, 1, 1});
    Label& caption = AddLabel("caption", 0, 0, "I", &button.sceneObject());
    caption.SetDepth(3);
    caption.SetColor({0.2f, 0.2f, 0.2f, 1});  // dark: no shadow
    // A plain widget has no picture, so the overlay's depth of 2 is compared directly with the
    // button's 1.
    toolkit::Widget& form = Add<toolkit::Widget>("form", 0, 0, {100, 100});
    Sprite& overlay = AddSprite("overlay", 0, 0, {4000, 4000}, "dot", &form.sceneObject());
    overlay.SetDepth(2);
    overlay.SetColor({0.3f, 1, 1, 1});
    Sprite& onTop = AddSprite("on the overlay", 0, 0, {32, 32}, "dot", &form.sceneObject());
    onTop.SetDepth(3);
    onTop.SetColor({0.4f, 1, 1, 1});

    std::vector<float> order;
    const UiDrawList list = Build();
    for (const UiQuad& quad : list.quads()) {
        // Neighbouring quads of the same red count once, so nine slices make one entry. A group
        // split by something drawn in between would appear twice and fail.
        if (order.empty() || order.back() != quad.color.r)
            order.push_back(quad.color.r);
    }
    EXPECT_EQ(order, (std::vector<float>{0.1f, 0.1f * 0.2f, 0.3f, 0.4f}))
        << "the button's slices, its caption, the overlay, what lies on the overlay";
}

// A piece's uv runs left, bottom, right, top, with v counted downwards on the sheet. The lowest
// row of the button therefore goes from 48 to 40 and the highest from 8 to 0.
TEST(SpritePiecesTest, SlicedBordersKeepTheirSize) {
    // The borders cut the sheet at u = 48 and 64 and at v = 8 and 40, which are the inner edges
    // found in the pieces below.
    const AtlasSprite button{.name = "button",
                             .x = 32,
                             .y = 0,
                             .width = 48,
                             .height = 48,
                             .borderLeft = 16,
                             .borderBottom = 8,
                             .borderRight = 16,
                             .borderTop = 8};
    struct Case {
        const char* name;
        UiBox rect;
        engine::Vector2 scale;
        std::vector<SpritePiece> pieces;  // bottom row first, left to right
    };
    // In the first case the middle is what the borders leave: 200 - 16 - 16 = 168 wide and 60 - 8
    // - 8 = 44 high. In the second, doubled borders leave 100 - 32 - 32 = 36 across and 32 - 16 -
    // 16 = 0 up, so the middle row is dropped. In the third, 16 + 16 is halved to fit a width of
    // 16, and the two borders of 8 use up the height.
    const Case cases[] = {
        {.name = "stretched: the corners stay 16 x 8",
         .rect = {10, 20, 200, 60},
         .scale = {1, 1},
         .pieces = {{{10, 20, 16, 8}, {32, 48, 48, 40}},
                    {{26, 20, 168, 8}, {48, 48, 64, 40}},
                    {{194, 20, 16, 8}, {64, 48, 80, 40}},
                    {{10, 28, 16, 44}, {32, 40, 48, 8}},
                    {{26, 28, 168, 44}, {48, 40, 64, 8}},
                    {{194, 28, 16, 44}, {64, 40, 80, 8}},
                    {{10, 72, 16, 8}, {32, 8, 48, 0}},
                    {{26, 72, 168, 8}, {48, 8, 64, 0}},
                    {{194, 72, 16, 8}, {64, 8, 80, 0}}}},
        {.name = "a UI scaled twice: borders of 32 x 16 pixels, no middle row left",
         .rect = {0, 0, 100, 32},
         .scale = {2, 2},
         .pieces = {{{0, 0, 32, 16}, {32, 48, 48, 40}},
                    {{32, 0, 36, 16}, {48, 48, 64, 40}},
                    {{68, 0, 32, 16}, {64, 48, 80, 40}},
                    {{0, 16, 32, 16}, {32, 8, 48, 0}},
                    {{32, 16, 36, 16}, {48, 8, 64, 0}},
                    {{68, 16, 32, 16}, {64, 8, 80, 0}}}},
        {.name = "narrower than both borders: they shrink evenly, no middle column",
         .rect = {0, 0, 16, 16},
         .scale = {1, 1},
         .pieces = {{{0, 0, 8, 8}, {32, 48, 48, 40}},
                    {{8, 0, 8, 8}, {64, 48, 80, 40}},
                    {{0, 8, 8, 8}, {32, 8, 48, 0}},
                    {{8, 8, 8, 8}, {64, 8, 80, 0}}}},
    };
    for (const Case& c : cases) {
        const std::vector<SpritePiece> pieces = SpritePieces(button, SpriteType::Sliced, c.rect, c.scale);
        // Asserted because the loop below indexes both lists by the same number.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].rect, c.pieces[i].rect) << c.name << ", piece " << i;
            EXPECT_EQ(pieces[i].uv, c.pieces[i].uv) << c.name << ", piece " << i;
        }
    }
    // The simple type ignores the borders and gives one piece, whatever the rect's proportions.
    const std::vector<SpritePiece> simple = SpritePieces(button, SpriteType::Simple, {0, 0, 200, 60}, {1, 1});
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_EQ(simple[0].uv, (UvRect{32, 48, 80, 0})) << "the whole picture, stretched";
}

// A fill uncovers part of the picture (its texture coordinates cut with it) rather than squeezing all of it.
TEST_F(UiDrawListTest, AFilledSpriteDrawsTheFilledPart) {
    struct Case {
        const char* name;
        toolkit::FillDirection direction;
        float amount;
        std::vector<UiBox> rects;
        UvRect firstUv;
    };
    const Case cases[] = {
        {.name = "a quarter across",
         .direction = toolkit::FillDirection::Horizontal,
         .amount = 0.25f,
         .rects = {{624, 344, 8, 32}},
         .firstUv = {0, 32, 8, 0}},
        {.name = "half up",
         .direction = toolkit::FillDirection::Vertical,
         .amount = 0.5f,
         .rects = {{624, 344, 32, 16}},
         .firstUv = {0, 32, 32, 16}},
        {.name = "empty", .direction = toolkit::FillDirection::Horizontal, .amount = 0, .rects = {}, .firstUv = {}},
    };
    // The dot covers 624 to 656 across and 344 to 376 up. A quarter of its 32 pixels is 8, with u
    // cut to 0..8; half of the height is 16, counted from the bottom, with v running from 32 to
    // 16. An amount of zero gives no quad at all.
    for (const Case& c : cases) {
        Sprite& bar = AddSprite(c.name, 0, 0, {32, 32}, "dot");
        bar.SetFillDirection(c.direction);
        bar.SetFillAmount(c.amount);
        const UiDrawList list = Build();
        std::vector<UiBox> rects;
        for (const UiQuad& quad : list.quads())
            rects.push_back(quad.rect);
        EXPECT_EQ(rects, c.rects) << c.name;
        // The empty case has no first quad to look at.
        if (!list.quads().empty()) {
            EXPECT_EQ(list.quads()[0].uv, c.firstUv) << c.name;
        }
        // Destroyed at once, or the next case's list would still contain this bar.
        world.DestroyNow(bar.sceneObject());
    }

    // A sliced bar filled 60 % keeps its left border whole and loses the right one.
    Sprite& health = AddSprite("health", 0, 0, {200, 48}, "button");
    health.SetType(SpriteType::Sliced);
    health.SetFillDirection(toolkit::FillDirection::Horizontal);
    // The bar runs from 540 to 740, so 60 % of its 200 pixels ends at 660. The right border starts
    // at 724, past the cut, and must vanish rather than be squeezed in.
    health.SetFillAmount(0.6f);
    float right = 0;
    const UiDrawList list = Build();
    for (const UiQuad& quad : list.quads()) {
        // The button's right edge on the sheet is 32 + 48 = 80, so a piece ending there would
        // belong to the right border.
        EXPECT_NE(quad.uv.u1, 80) << "no piece of the right border";
        right = std::max(right, quad.rect.xMax());
    }
    // Some piece has to reach exactly as far as the fill; the loop's maximum catches a bar that
    // stops short or overruns.
    EXPECT_FLOAT_EQ(right, 540 + 120);
}

TEST_F(UiDrawListTest, LightTextHasAShadowBehindItAndDarkTextNone) {
    struct Case {
        const char* name;
        Color color;
        bool shadowed;
    };
    const Case cases[] = {
        {.name = "white", .color = {1, 1, 1, 0.8f}, .shadowed = true},
        {.name = "gold", .color = {1, 0.85f, 0.2f, 1}, .shadowed = true},
        {.name = "dark blue", .color = {0.1f, 0.1f, 0.4f, 1}, .shadowed = false},
    };
    for (const Case& c : cases) {
        Label& label = AddLabel(c.name, 0, 0, "Wall");
        label.SetColor(c.color);
        label.SetFontSize(32);
        const UiDrawList list = Build();
        // Four letters give four quads, and twice as many with shadows. Asserted, since the loop
        // below reads up to index 7.
        ASSERT_EQ(list.quads().size(), c.shadowed ? 8u : 4u) << c.name;
        if (c.shadowed) {
            // The four shadows come before the four glyphs rather than in pairs, so a letter's
            // shadow never covers the letter before it. Shadow i belongs to glyph i + 4.
            for (std::size_t i = 0; i < 4; ++i) {
                const UiQuad& shadow = list.quads()[i];
                const UiQuad& glyph = list.quads()[i + 4];
                // A shadow is black and fades with its text: its alpha is the text's own, such as
                // 0.8 for the white case, times SHADOW_ALPHA.
                EXPECT_EQ(shadow.color, (Color{0, 0, 0, c.color.a * UiDrawList::SHADOW_ALPHA})) << c.name;
                EXPECT_EQ(glyph.color, c.color) << c.name;
                // The same piece of the glyph atlas drawn twice, so the shadow needs no bitmap of
                // its own.
                EXPECT_EQ(shadow.uv, glyph.uv) << c.name;
                EXPECT_EQ(shadow.rect.x - glyph.rect.x, 2) << c.name << ": down and right by 32 / 16 pixels";
                EXPECT_EQ(shadow.rect.y - glyph.rect.y, -2) << c.name;
            }
        }
        // Removes the label so that the next case counts just its own quads.
        world.DestroyNow(label.sceneObject());
    }
}

TEST_F(UiDrawListTest, ColourAndAlphaMultiplyDownToTheQuads) {
    toolkit::Widget& panel = Add("panel", 0, 0, {400, 300});
    // The panel is a plain widget: it adds no quad, but its colour and alpha still reach its
    // children.
    panel.SetColor({0.5f, 1, 1, 0.5f});
    Sprite& icon = AddSprite("icon", 0, 0, {32, 32}, "dot", &panel.sceneObject());
    icon.SetColor({1, 0.5f, 0.2f, 0.8f});
    Label& caption = AddLabel("caption", 0, 0, "Ж", &panel.sceneObject());
    // Pure blue is dark enough to get no shadow, which keeps the caption to a single quad.
    caption.SetColor({0, 0, 1, 1});

    const UiDrawList shown = Build();
    ASSERT_EQ(shown.quads().size(), 2u);
    // Channel by channel: 0.5 * 1, 1 * 0.5, 1 * 0.2, and an alpha of 0.5 * 0.8 = 0.4.
    EXPECT_EQ(shown.quads()[0].color, (Color{0.5f, 0.5f, 0.2f, 0.4f}));
    // The panel's halved red has no effect on a caption with no red, while its alpha of 0.5 does
    // carry over.
    EXPECT_EQ(shown.quads()[1].color, (Color{0, 0, 1, 0.5f}));
    // Glyph quads carry this marker as their texture in place of a sheet.
    EXPECT_EQ(shown.quads()[1].texture, UiDrawList::GLYPHS);

    // Zero times any child's alpha is zero, and such quads are left out of the list rather than
    // drawn invisibly.
    panel.SetAlpha(0);
    EXPECT_TRUE(Build().quads().empty()) << "a faded-out panel draws nothing below it";
}

}  // namespace
}  // namespace render

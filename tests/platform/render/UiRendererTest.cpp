#include "platform/render/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/render/PngFile.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/ui/UiDrawList.h"
#include "platform/ui/widgets/AtlasCache.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/ScrollView.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempFolder.h"

namespace render {
namespace {

constexpr int WIDTH = 320, HEIGHT = 180;

// A 320 x 180 screen under a root of the same size (a UI unit is a pixel, the root's origin at (160, 90)), drawn
// into a framebuffer of that size. The atlas "Sheet" is opaque white; its sprite "dot" is a 32 x 32 part of it.
class UiRendererTest : public toolkit::testing::WidgetTest {
protected:
    void SetUp() override {
        context_ = std::make_unique<testing_support::GlTestContext>();
        if (!context_->ok())
            GTEST_SKIP() << context_->error();
        screen.SetSize(WIDTH, HEIGHT);
        root.SetReference(WIDTH, HEIGHT, toolkit::UiFit::Inside);
        PngFile::Write(assets_.path() / "Sheet.png", Image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)});
        std::ofstream(assets_.path() / "Sheet.atlas.json")
            << R"({"image": "Sheet.png", "sprites": {"dot": {"rect": [0, 0, 32, 32]}}})";
        toolkit::AtlasCache::SetAssetsFolder(assets_.path());
        renderer_ = std::make_unique<UiRenderer>();
        target_.emplace(gl::Framebuffer::Color(WIDTH, HEIGHT, false));
    }
    void TearDown() override {
        target_.reset();
        renderer_.reset();
        context_.reset();
        toolkit::AtlasCache::SetAssetsFolder("assets");
    }

    // The picture, bottom row first, after drawing the UI over black.
    std::vector<std::uint8_t> Draw(DrawStats& stats) {
        target_->Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->Draw(world, Viewport{0, 0, WIDTH, HEIGHT}, stats);
        return target_->ReadPixels();
    }
    // Pixels matching `test`, inside and outside a rect (x, y from the bottom-left).
    template <class Test>
    static std::pair<int, int> Count(const std::vector<std::uint8_t>& pixels, toolkit::UiBox rect, Test test) {
        int inside = 0, outside = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * WIDTH + x) * 4];
                if (test(p[0], p[1], p[2]))
                    ++(rect.Contains({x + 0.5f, y + 0.5f}) ? inside : outside);
            }
        }
        return {inside, outside};
    }

    testing_support::TempFolder assets_;
    std::unique_ptr<testing_support::GlTestContext> context_;
    std::unique_ptr<UiRenderer> renderer_;
    std::optional<gl::Framebuffer> target_;
};

// A sprite and a label in one batch: the sheet and the glyph atlas bound side by side.
TEST_F(UiRendererTest, ALabelsColourAppearsInsideItsRectBesideASprite) {
    auto& badge = Add<toolkit::Sprite>("badge", 100, 0, {40, 40});
    badge.SetAtlas("Sheet");
    badge.SetSpriteName("dot");
    badge.SetColor({0, 1, 0, 1});
    toolkit::Label& label = Add<toolkit::Label>("stage", -60, 0, {160, 60});
    label.SetText("Замок 7");
    label.SetFontSize(32);
    label.SetColor({1, 0.2f, 0.1f, 1});

    DrawStats stats;
    const std::vector<std::uint8_t> pixels = Draw(stats);
    const auto [inside, outside] =
        Count(pixels, label.screenRect(), [](int r, int g, int b) { return r > 150 && g < 80 && b < 60; });
    EXPECT_GT(inside, 150) << "the text's ink";
    EXPECT_EQ(outside, 0);
    const auto green = [](int r, int g, int b) { return r < 10 && g > 245 && b < 10; };
    EXPECT_EQ(Count(pixels, badge.screenRect(), green), std::make_pair(40 * 40, 0));
    EXPECT_EQ(stats.drawCalls, 1);
}

// The sheet's dot, tinted, in a view that clips it to its lower half; and a second dot beside it unclipped.
TEST_F(UiRendererTest, SpritesAreTintedAndScissoredToTheirScrollView) {
    toolkit::ScrollView& view = Add<toolkit::ScrollView>("view", 60, -20, {80, 40});
    const auto dot = [&](const char* name, float x, float y, engine::SceneObject* parent) -> toolkit::Sprite& {
        auto& sprite = Add<toolkit::Sprite>(name, x, y, {64, 64}, parent);
        sprite.SetAtlas("Sheet");
        sprite.SetSpriteName("dot");
        sprite.SetColor({0, 0, 1, 1});
        return sprite;
    };
    dot("clipped", 0, 20, &view.sceneObject());
    dot("free", -100, 0, nullptr);

    const toolkit::UiBox viewRect = view.screenRect();  // (180, 50) to (260, 90)
    const UiDrawList list = UiDrawList::Build(world, renderer_->glyphs());
    DrawStats stats;
    const std::vector<std::uint8_t> pixels = Draw(stats);
    EXPECT_EQ(stats.drawCalls, static_cast<int>(list.batches().size()));

    const auto tinted = [](int r, int g, int b) { return r < 10 && g < 10 && b > 245; };
    const toolkit::UiBox spreadOfClipped{viewRect.x, viewRect.y, viewRect.width, 64};
    const toolkit::UiBox freeRect{28, 58, 64, 64};
    const auto [inView, elsewhere] = Count(pixels, viewRect, tinted);
    const auto [inFree, notFree] = Count(pixels, freeRect, tinted);
    EXPECT_EQ(inView, 64 * 32) << "the dot's lower 32 rows, where it overlaps the view";
    EXPECT_EQ(inFree, 64 * 64) << "the free dot whole";
    EXPECT_EQ(elsewhere, inFree) << "nothing of the clipped dot above the view";
    EXPECT_EQ(Count(pixels, spreadOfClipped, tinted).first, inView);
}

}  // namespace
}  // namespace render

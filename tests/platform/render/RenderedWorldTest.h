#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/view/ViewTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Viewport.h"
#include "platform/render/gl/Framebuffer.h"
#include "tests/support/GlTestContext.h"

namespace render {

// A world of its own, drawn by a whole renderer into a SIZE x SIZE target that is read back; skipped where no GL
// context can be made.
class RenderedWorldTest : public testing_support::GlTest {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        engine::RegisterEffectsTypes(engine::TypeRegistry::Instance());
        engine::RegisterViewTypes(engine::TypeRegistry::Instance());
        renderer_ = std::make_unique<Renderer>();
        target_ = std::make_unique<gl::Framebuffer>(gl::Framebuffer::Color(SIZE, SIZE));
    }
    void TearDown() override {
        renderer_.reset();
        target_.reset();
        GlTest::TearDown();
    }

    // The frame's pixels, RGBA rows from the bottom.
    std::vector<std::uint8_t> DrawFrame(Viewport viewport = {0, 0, SIZE, SIZE}) {
        target_->Bind();
        renderer_->DrawFrame(engine_.world(), viewport);
        return target_->ReadPixels();
    }

    engine::Engine engine_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<gl::Framebuffer> target_;
};

}  // namespace render

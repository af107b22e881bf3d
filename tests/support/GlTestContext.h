#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct SDL_Window;

namespace testing_support {

// Keeps every library loaded now (the GL driver and what it pulled in) mapped until the process ends. Unloaded at
// exit, the allocations they keep would reach the leak checker as frames of no library, which no suppression can
// name. Call it once a GL context is up.
void KeepLoadedLibraries();

// A hidden SDL window with a current OpenGL 3.3 core context, on the display VirtualDisplay::Ensure() provides.
// Draw into a framebuffer object of your own: a hidden window's own pixels are not reliably read back.
class GlTestContext {
public:
    explicit GlTestContext(int width = 64, int height = 64);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    // Empty when the context is current; otherwise the reason, for GTEST_SKIP.
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }
    SDL_Window* window() const { return window_; }

private:
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// A fixture whose tests run with a current context, skipped with the reason where none can be made.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = std::make_unique<GlTestContext>();
        if (!context_->ok()) {
            GTEST_SKIP() << context_->error();
        }
    }
    void TearDown() override { context_.reset(); }

    std::unique_ptr<GlTestContext> context_;
};

}  // namespace testing_support

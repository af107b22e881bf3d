/*
 * Makes three kinds of off-screen render target, moves and frees them, and reads colour pixels
 * back. Each factory saves the current framebuffer binding, generates an object, attaches storage
 * of the asked size, checks completeness and returns the target by value with the earlier binding
 * restored. An id left at 0 marks an attachment the kind does not have, so one destructor and one
 * pair of move operations serve all three. The GL context must be current when a target is made,
 * bound, read or destroyed.
 */
#include "platform/render/gl/Framebuffer.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace render::gl {
namespace {

// Checks whichever framebuffer is bound, so it must run before the factory's guard restores the
// old binding. When it throws, the target's destructor frees what was generated so far.
void CheckComplete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string("the ") + what + " framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

// Making a framebuffer binds it; the one bound before is bound again afterwards, whatever happens, so that making
// one in the middle of drawing does not send the rest of the picture into it.
class KeepBoundFramebuffer {
public:
    KeepBoundFramebuffer() { glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound_); }
    // When a factory throws, this runs after the target's destructor, because the guard was
    // declared first. Deleting a bound framebuffer drops the binding to 0, and this then puts the
    // earlier one back.
    ~KeepBoundFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound_)); }
    KeepBoundFramebuffer(const KeepBoundFramebuffer&) = delete;
    KeepBoundFramebuffer& operator=(const KeepBoundFramebuffer&) = delete;

private:
    GLint bound_ = 0;
};

}  // namespace

Framebuffer::Framebuffer(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &id_);
}

Framebuffer Framebuffer::Color(int width, int height, bool withDepth) {
    const KeepBoundFramebuffer keep;
    Framebuffer target(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.id_);
    glGenTextures(1, &target.color_);
    glBindTexture(GL_TEXTURE_2D, target.color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color_, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &target.depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer_);
    }
    CheckComplete("colour");
    return target;
}

Framebuffer Framebuffer::DepthOnly(int width, int height) {
    const KeepBoundFramebuffer keep;
    Framebuffer target(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.id_);
    glGenTextures(1, &target.depthTexture_);
    glBindTexture(GL_TEXTURE_2D, target.depthTexture_);
    // ES takes a 24-bit depth only as unsigned integers; with no pixels given the desktop does not mind which.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // With comparison on, linear filtering lets GL blend the results of neighbouring comparisons,
    // which softens a shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#ifdef __EMSCRIPTEN__
    // ES 3.0 has no border: the shader that reads the map lights what lies past its edge itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float lit[] = {1, 1, 1, 1};  // outside the map nothing is in shadow
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, lit);
#endif
    // A lookup returns the outcome of reference <= stored depth, not the depth itself: against a
    // stored 0.55, a reference of 0.40 gives 1 (lit) and 0.60 gives 0 (shadowed).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depthTexture_, 0);
    const GLenum noColour = GL_NONE;  // glDrawBuffer, the desktop's short form, is not in ES
    // There is no colour attachment to draw to or read from, and desktop GL 3.3 can call the
    // framebuffer incomplete if these still name one. Both settings belong to this framebuffer
    // object alone.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    CheckComplete("depth");
    return target;
}

Framebuffer Framebuffer::Multisampled(int width, int height, int samples) {
    const KeepBoundFramebuffer keep;
    Framebuffer target(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.id_);
    glGenRenderbuffers(1, &target.colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, target.colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colorBuffer_);
    glGenRenderbuffers(1, &target.depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer_);
    // The same sample count as the colour buffer: attachments with differing counts make a
    // framebuffer incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer_);
    CheckComplete("multisampled");
    return target;
}

// GL ignores the id 0, so unused attachments and moved-from targets need no checks.
Framebuffer::~Framebuffer() {
    glDeleteTextures(1, &color_);
    glDeleteTextures(1, &depthTexture_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteFramebuffers(1, &id_);
}

Framebuffer::Framebuffer(Framebuffer&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      color_(std::exchange(other.color_, 0)),
      depthTexture_(std::exchange(other.depthTexture_, 0)),
      depthBuffer_(std::exchange(other.depthBuffer_, 0)),
      colorBuffer_(std::exchange(other.colorBuffer_, 0)),
      width_(other.width_),
      height_(other.height_) {}

// Swapping hands this target's old objects to the other one, whose destructor frees them;
// assigning to itself changes nothing.
Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
    std::swap(id_, other.id_);
    std::swap(color_, other.color_);
    std::swap(depthTexture_, other.depthTexture_);
    std::swap(depthBuffer_, other.depthBuffer_);
    std::swap(colorBuffer_, other.colorBuffer_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    return *this;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> Framebuffer::ReadPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, id_);
    // Rows must be packed as tightly as the vector: under an alignment of 8, the 12-byte rows of a
    // 3-pixel-wide picture would start 16 bytes apart and run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace render::gl

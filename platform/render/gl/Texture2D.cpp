/*
 * Creates and refills an RGBA8 texture; each function here binds it to the active texture unit and
 * leaves it bound, so a caller must expect that unit's 2D binding to change.
 */
#include "platform/render/gl/Texture2D.h"

namespace render::gl {

Texture2D::Texture2D(int width, int height, const std::uint8_t* rgba, Filter filter) : width_(width), height_(height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SetFilter(filter);
}

void Texture2D::Upload(int x, int y, int w, int h, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture2D::SetFilter(Filter filter) {
    glBindTexture(GL_TEXTURE_2D, id_);
    const GLint mode = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter wants mipmaps, and only level 0 is filled, so without this the
    // texture would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

}  // namespace render::gl

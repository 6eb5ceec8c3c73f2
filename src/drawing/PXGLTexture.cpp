/*
 * Uploads pixels into a new GL texture and deletes that texture with the object. The constructor
 * and the setters bind the texture through the state cache and leave it bound on the active unit.
 */
#include "drawing/PXGLTexture.h"

#include "platform/engine/GLStateCache.h"

PXGLTexture::PXGLTexture(GLenum format, int pixelsWide, int pixelsHigh, const void* pixels)
    : width(pixelsWide), height(pixelsHigh)
{
    glGenTextures(1, &name);
    engine::GLStateCache::bindTexture2D(name);
    // Alpha rows of odd widths are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2 requires the internal format to equal the pixel format, so one value serves both. Only
    // level 0 is filled.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Back to GL's default, so that later uploads do not inherit the tight packing.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

PXGLTexture::~PXGLTexture()
{
    if (name != 0) {
        engine::GLStateCache::deleteTexture(name);
    }
}

// A mipmap minFilter needs generateMipmap first, since a texture without its smaller levels is
// incomplete and samples as black.
void PXGLTexture::setFilter(GLenum minFilter, GLenum magFilter) const
{
    engine::GLStateCache::bindTexture2D(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
}

void PXGLTexture::setWrap(GLenum wrap) const
{
    engine::GLStateCache::bindTexture2D(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
}

void PXGLTexture::generateMipmap() const
{
    engine::GLStateCache::bindTexture2D(name);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// drawing/PXGLTexture.h
#pragma once

// A GL texture the drawing engine made itself (brush discs, the fallback pattern, decoded
// images), owned by this object and deleted with it. Pixel data comes from memory.

#include <GLES2/gl2.h>

class PXGLTexture {
public:
    // format GL_ALPHA or GL_RGBA, 8 bits per channel; `pixels` may be null (undefined content).
    PXGLTexture(GLenum format, int width, int height, const void* pixels);
    ~PXGLTexture();
    PXGLTexture(const PXGLTexture&) = delete;
    PXGLTexture& operator=(const PXGLTexture&) = delete;

    GLuint getName() const { return name; }
    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }

    void setFilter(GLenum minFilter, GLenum magFilter) const;
    void setWrap(GLenum wrap) const;
    void generateMipmap() const;

private:
    GLuint name = 0;
    int width;
    int height;
};

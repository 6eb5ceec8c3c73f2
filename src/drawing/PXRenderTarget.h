// drawing/PXRenderTarget.h
#pragma once

// An RGBA render texture of the drawing surfaces: a colour texture with its framebuffer, drawn
// into between `begin` and `end`. It keeps its picture across a lost GL context: `saveContents`
// reads the pixels back while the context still exists, `restoreContents` rebuilds the GL objects
// in the new context from them. Rows are GL's: row 0 is the bottom row of the texture.
// Nested `begin`/`end` pairs are counted; only the outermost binds and restores.

#include <GLES2/gl2.h>

#include <vector>

class PXRenderTarget {
public:
    PXRenderTarget() = default;
    virtual ~PXRenderTarget();
    PXRenderTarget(const PXRenderTarget&) = delete;
    PXRenderTarget& operator=(const PXRenderTarget&) = delete;

    // False when the size is not positive or the framebuffer is incomplete.
    bool init(int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    GLuint getTexture() const { return texture; }
    GLuint getFramebuffer() const { return framebuffer; }

    // Binds the framebuffer and its viewport; `end` restores what was bound before.
    void begin();
    void end();
    virtual void clear(float r, float g, float b, float a);

    // The whole picture, width x height x 4 bytes, bottom row first.
    std::vector<unsigned char> readPixels();

    // Reads the picture back and deletes the GL objects, while the old context is current.
    virtual void saveContents();
    // Builds the GL objects in the current context from the saved picture.
    virtual bool restoreContents();

protected:
    void releaseGL();
    static GLuint createColorTexture(int pixelsWide, int pixelsHigh, const void* pixels);

private:
    int width = 0;
    int height = 0;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {};
    int depth = 0;
    std::vector<unsigned char> saved;
};

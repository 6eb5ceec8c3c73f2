// drawing/RenderTextureDoubleBuffer.h
#pragma once

// The floating layer of the surface without framebuffer fetch: a render target with a second
// colour texture of the same size. `swapbuffers` attaches the other texture to the framebuffer,
// so a shader can read one texture while drawing into the other. The layer is shown from its own
// texture; `clear` clears both textures whenever both may hold content, and both survive a lost
// context.

#include "drawing/PXRenderTarget.h"

class RenderTextureDoubleBuffer : public PXRenderTarget {
public:
    bool init(int pixelsWide, int pixelsHigh);

    // Only while the layer is the render target.
    void swapbuffers();
    GLuint getFrontBuffer() const { return frontBuffer; }
    GLuint getBackBuffer() const { return frontBuffer == getTexture() ? secondTexture : getTexture(); }
    // The second texture's pixels, bottom row first.
    std::vector<unsigned char> readSecondPixels();

    ~RenderTextureDoubleBuffer() override;
    void clear(float r, float g, float b, float a) override;
    void saveContents() override;
    bool restoreContents() override;

private:
    bool initSecondaryTexture(const void* pixels);

    GLuint secondTexture = 0;
    GLuint frontBuffer = 0;
    bool swapped = false;
    std::vector<unsigned char> savedSecond;
};

/*
 * Adds a second colour texture to a render target and switches the framebuffer between the two.
 * frontBuffer names the attached texture, and the back buffer is whichever of the pair it is not.
 * The base must have created its texture before the second one is set up, both at init and on
 * restore.
 */
#include "drawing/RenderTextureDoubleBuffer.h"

#include "platform/engine/GLStateCache.h"

bool RenderTextureDoubleBuffer::init(int pixelsWide, int pixelsHigh)
{
    return PXRenderTarget::init(pixelsWide, pixelsHigh) && initSecondaryTexture(nullptr);
}

RenderTextureDoubleBuffer::~RenderTextureDoubleBuffer()
{
    if (secondTexture != 0) {
        engine::GLStateCache::deleteTexture(secondTexture);
    }
}

bool RenderTextureDoubleBuffer::initSecondaryTexture(const void* pixels)
{
    // Without pixels to restore, the texture is filled with zeros, so it starts out transparent
    // instead of undefined.
    const std::vector<unsigned char> empty(pixels == nullptr ? static_cast<std::size_t>(getPixelsWide()) * getPixelsHigh() * 4 : 0, 0);
    secondTexture = createColorTexture(getPixelsWide(), getPixelsHigh(), pixels != nullptr ? pixels : empty.data());
    frontBuffer = getTexture();
    swapped = false;
    return secondTexture != 0;
}

void RenderTextureDoubleBuffer::swapbuffers()
{
    frontBuffer = getBackBuffer();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frontBuffer, 0);
    // Stays set even after a swap back, because by then both textures may have been drawn to.
    swapped = true;
}

void RenderTextureDoubleBuffer::clear(float r, float g, float b, float a)
{
    begin();
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (swapped) {
        GLfloat previous[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
        swapbuffers();
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(previous[0], previous[1], previous[2], previous[3]);
        // The second swap attaches the original front texture again. As swapbuffers sets the flag,
        // it can be reset only afterwards.
        swapbuffers();
        swapped = false;
    }
    end();
}

std::vector<unsigned char> RenderTextureDoubleBuffer::readSecondPixels()
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(getPixelsWide()) * getPixelsHigh() * 4);
    begin();
    // The second texture is attached only for the read; the former front goes back before end, so
    // frontBuffer stays true.
    const GLuint front = frontBuffer;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, secondTexture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, getPixelsWide(), getPixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, front, 0);
    end();
    return pixels;
}

void RenderTextureDoubleBuffer::saveContents()
{
    savedSecond = readSecondPixels();
    engine::GLStateCache::deleteTexture(secondTexture);
    // Zero keeps the destructor from deleting the same name again if no restore follows.
    secondTexture = 0;
    PXRenderTarget::saveContents();
}

bool RenderTextureDoubleBuffer::restoreContents()
{
    if (!PXRenderTarget::restoreContents()) {
        return false;
    }
    const bool ok = initSecondaryTexture(savedSecond.empty() ? nullptr : savedSecond.data());
    savedSecond.clear();
    return ok;
}

/*
 * Wraps a colour texture in a framebuffer, redirects drawing into it and puts the earlier binding
 * back afterwards. Clearing and reading pixels go through the same begin and end pair, so both
 * work inside or outside an open pair. Around a context loss, saveContents must run before
 * restoreContents, which passes the saved pixels back through init.
 */
#include "drawing/PXRenderTarget.h"

#include "platform/engine/GLStateCache.h"
#include "platform/engine/Renderer.h"

PXRenderTarget::~PXRenderTarget()
{
    releaseGL();
}

// Zeroing the names makes a second call harmless, and zeroing depth lets the next begin bind
// again. The size stays, because restoreContents needs it.
void PXRenderTarget::releaseGL()
{
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (texture != 0) {
        engine::GLStateCache::deleteTexture(texture);
    }
    framebuffer = 0;
    texture = 0;
    depth = 0;
}

GLuint PXRenderTarget::createColorTexture(int pixelsWide, int pixelsHigh, const void* pixels)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    engine::GLStateCache::bindTexture2D(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Expects no GL objects to be held, as after construction or releaseGL, because both names are
// overwritten.
bool PXRenderTarget::init(int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        return false;
    }
    width = pixelsWide;
    height = pixelsHigh;
    // Zeroes make a new target start fully transparent; a null pointer would leave its pixels
    // undefined.
    const std::vector<unsigned char> empty(static_cast<std::size_t>(width) * height * 4, 0);
    texture = createColorTexture(width, height, saved.empty() ? empty.data() : saved.data());
    saved.clear();
    GLint bound = 0;
    // The caller may be drawing into another framebuffer, so its binding is put back after the
    // setup.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return complete;
}

void PXRenderTarget::begin()
{
    // The old depth is tested: 0 goes on to bind, while 1 or more means the target is already
    // bound and the saved state must not be overwritten.
    if (depth++ > 0) {
        return;
    }
    // Quads the engine has batched belong to the target bound before this one.
    engine::Renderer::shared().flush();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void PXRenderTarget::end()
{
    // An unmatched end is ignored. With depth 2 the inner end only lowers it to 1, and the next
    // one reaches 0 and restores.
    if (depth == 0 || --depth > 0) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
}

void PXRenderTarget::clear(float r, float g, float b, float a)
{
    begin();
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    end();
}

std::vector<unsigned char> PXRenderTarget::readPixels()
{
    // Four bytes per pixel, so a 3 x 2 target gives 24 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    begin();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    end();
    return pixels;
}

void PXRenderTarget::saveContents()
{
    // The pixels must be read first, since releaseGL deletes the texture that holds them.
    saved = readPixels();
    releaseGL();
}

bool PXRenderTarget::restoreContents()
{
    return init(width, height);
}

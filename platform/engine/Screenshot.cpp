/*
 * Copies framebuffer pixels into an Image by flushing the renderer, reading RGBA bytes and turning
 * the rows over; the window variants build on the same capture.
 */
#include "platform/engine/Screenshot.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"

#include <GLES2/gl2.h>

namespace engine {

Image Screenshot::capture(int x, int y, int width, int height)
{
    // A size out of range gives a default Image, before any flush or allocation.
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        return Image();
    }
    Renderer::shared().flush();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, to match the buffer of width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Image image(width, height, std::move(pixels));
    // GL returns the bottom row first.
    image.flipVertically();
    return image;
}

Image Screenshot::captureWindow()
{
    const Size& size = Director::sharedDirector()->getWinSizeInPixels();
    return capture(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
}

bool Screenshot::saveWindowToFile(const std::string& path)
{
    return captureWindow().saveToFile(path);
}

} // namespace engine

/*
 * Creates, updates and rebuilds GL textures while keeping enough on the CPU side to survive a lost
 * context. The init methods all end in initWithData, which records size and source and calls
 * upload; upload makes the GL name if there is none and fills it. Each object registers itself in
 * a shared list on construction and leaves it on destruction, and reloadAllTextures walks that
 * list. Changes to contents or parameters first flush batched quads that use the texture, so those
 * are drawn with the old state.
 */
#include "platform/engine/Texture2D.h"

#include "platform/engine/Director.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/Image.h"
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Non-owning pointers in creation order. Being a local static, the list exists as soon as the
// first texture asks for it.
std::vector<Texture2D*>& liveTextures()
{
    static std::vector<Texture2D*> textures;
    return textures;
}

std::size_t bytesPerPixel(PixelFormat format)
{
    return format == PixelFormat::A8 ? 1 : 4;
}

bool isPowerOfTwo(int value)
{
    // A power of two has a single bit set: 64 & 63 is 0, while 96 & 95 leaves 64.
    return value > 0 && (value & (value - 1)) == 0;
}

} // namespace

Texture2D* Texture2D::create()
{
    Texture2D* texture = new Texture2D();
    // The caller has to retain the texture to keep it beyond the autorelease pool.
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D()
{
    liveTextures().push_back(this);
}

Texture2D::~Texture2D()
{
    std::vector<Texture2D*>& live = liveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (name) {
        // Quads waiting to be drawn may still sample this texture.
        Renderer::shared().flushIfUsing(name);
        GLStateCache::deleteTexture(name);
    }
}

bool Texture2D::initWithData(const void* data, PixelFormat pixelFormat, int wide, int high, const Size& size)
{
    // Checked before any member changes, so a refused call leaves the texture as it was.
    if (wide <= 0 || high <= 0 || wide > Image::kMaxSide || high > Image::kMaxSide) {
        return false;
    }
    format = pixelFormat;
    pixelsWide = wide;
    pixelsHigh = high;
    contentSize = size;
    // Both earlier sources are dropped, or a later reload would bring back the previous picture.
    filePath.clear();
    reloadData.clear();
    if (data) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        reloadData.assign(bytes, bytes + static_cast<std::size_t>(wide) * high * bytesPerPixel(format));
    }
    // Only the base level is uploaded, so any mipmaps have to be generated again.
    mipmaps = false;
    return upload(data);
}

bool Texture2D::initWithData(const void* data, PixelFormat pixelFormat, int wide, int high)
{
    const float scale = Director::sharedDirector()->getContentScaleFactor();
    // 200 pixels at a scale factor of 2 become 100 points.
    return initWithData(data, pixelFormat, wide, high, Size(wide / scale, high / scale));
}

bool Texture2D::initWithImage(const Image& image)
{
    if (!image.isValid()) {
        return false;
    }
    // GL's row 0 is the bottom row; images are stored top row first, and texture coordinates
    // are flipped to match, so the upload takes the rows as they are.
    return initWithData(image.getData().data(), PixelFormat::RGBA8888, image.getWidth(), image.getHeight());
}

bool Texture2D::initWithFile(const std::string& fullPath)
{
    Image image;
    if (!image.initWithPNGFile(fullPath) || !initWithImage(image)) {
        return false;
    }
    // Set only after initWithImage, which clears the path and keeps a copy of the pixels. With the
    // path known, that copy is no longer needed.
    filePath = fullPath;
    dropReloadData();
    return true;
}

bool Texture2D::upload(const void* data)
{
    // An existing name is reused; reload sets it to 0 to get a new one.
    if (name == 0) {
        glGenTextures(1, &name);
    }
    GLStateCache::bindTexture2D(name);
    // Rows are tightly packed. With GL's default alignment of 4, an A8 row 5 pixels wide would be
    // read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum glFormat = format == PixelFormat::A8 ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, glFormat, pixelsWide, pixelsHigh, 0, glFormat, GL_UNSIGNED_BYTE, data);
    // Filters and wrapping belong to the GL object, so a new name needs them set again.
    applyParameters();
    return name != 0;
}

void Texture2D::updateWithData(const void* data, int x, int y, int w, int h)
{
    // A region that reaches outside the texture is ignored as a whole, not clipped.
    if (!data || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > pixelsWide || y + h > pixelsHigh) {
        return;
    }
    Renderer::shared().flushIfUsing(name);
    GLStateCache::bindTexture2D(name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum glFormat = format == PixelFormat::A8 ? GL_ALPHA : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, glFormat, GL_UNSIGNED_BYTE, data);
    if (!reloadData.empty()) {
        const std::size_t pixel = bytesPerPixel(format);
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (int row = 0; row < h; ++row) {
            // The source holds only the region, w pixels per row, while the kept copy has full
            // rows. In a 64-pixel-wide RGBA texture, x = 2 and y = 3 start at byte (3 * 64 + 2) *
            // 4 = 776.
            std::memcpy(&reloadData[((y + row) * static_cast<std::size_t>(pixelsWide) + x) * pixel],
                        bytes + row * w * pixel, w * pixel);
        }
    }
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void Texture2D::applyParameters()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void Texture2D::setTexParameters(const TexParams& value)
{
    params = value;
    // Without a name the values just wait in params until upload applies them.
    if (name) {
        Renderer::shared().flushIfUsing(name);
        GLStateCache::bindTexture2D(name);
        applyParameters();
    }
}

void Texture2D::setAntiAliasTexParameters()
{
    TexParams p = params;
    // The choice depends on whether mipmaps exist at this moment, so generateMipmap has to come
    // first for the mipmap filter to be picked.
    p.minFilter = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    p.magFilter = GL_LINEAR;
    setTexParameters(p);
}

void Texture2D::setAliasTexParameters()
{
    TexParams p = params;
    p.minFilter = mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    p.magFilter = GL_NEAREST;
    setTexParameters(p);
}

bool Texture2D::generateMipmap()
{
    if (!name || !isPowerOfTwo(pixelsWide) || !isPowerOfTwo(pixelsHigh)) {
        return false;
    }
    GLStateCache::bindTexture2D(name);
    glGenerateMipmap(GL_TEXTURE_2D);
    mipmaps = true;
    return true;
}

bool Texture2D::reload()
{
    // The old name belonged to the lost context.
    name = 0;
    // Remembered now because a reload handler that calls initWithData clears the flag.
    const bool hadMipmaps = mipmaps;
    bool ok = false;
    if (!filePath.empty()) {
        Image image;
        // The file has to decode to the size recorded at creation, since the content size was
        // derived from it.
        ok = image.initWithPNGFile(filePath) && image.getWidth() == pixelsWide && image.getHeight() == pixelsHigh &&
             upload(image.getData().data());
    } else {
        ok = upload(reloadData.empty() ? nullptr : reloadData.data());
    }
    if (!ok && !name) {
        return false;
    }
    if (reloadHandler) {
        reloadHandler(*this);
    }
    // Done after the handler, so the smaller levels are made from the final picture. The flag
    // comes back only if generateMipmap succeeds.
    if (hadMipmaps) {
        mipmaps = false;
        generateMipmap();
    }
    return ok;
}

void Texture2D::reloadAllTextures()
{
    // Iterates over a copy, because a reload handler may create textures, and adding to the list
    // would invalidate the iterators.
    const std::vector<Texture2D*> snapshot = liveTextures();
    for (Texture2D* texture : snapshot) {
        texture->reload();
    }
}

std::size_t Texture2D::liveTextureCount()
{
    return liveTextures().size();
}

} // namespace engine

// platform/engine/Texture2D.h
#pragma once

// A GL texture and what it takes to make it again. Pixels are RGBA8888 (premultiplied alpha)
// or A8 (coverage only, for labels and brush discs). The content size is in points: the pixel
// size divided by the content scale at creation, unless given.
//
// Every live texture can be rebuilt in a new context (`reload`), from its source: the file it
// was decoded from, a copy of the data it was made with, or its owner's reload handler (a
// label renders its text again; a render texture uploads the pixels it saved).

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Image;

enum class PixelFormat { RGBA8888, A8 };

struct TexParams {
    GLenum minFilter = GL_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = GL_CLAMP_TO_EDGE;
    GLenum wrapT = GL_CLAMP_TO_EDGE;
};

class Texture2D : public Ref {
public:
    using ReloadHandler = std::function<void(Texture2D& texture)>;

    static Texture2D* create();
    ~Texture2D() override;

    // `data` may be null (contents undefined until drawn into); otherwise it is copied for
    // reloading, until `dropReloadData`.
    bool initWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    bool initWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh);
    // A decoded image; the texture reloads from the pixels it was given.
    bool initWithImage(const Image& image);
    // Decodes a PNG file; reloads by decoding the file again.
    bool initWithFile(const std::string& fullPath);

    // Replaces a region (in pixels, row 0 at the bottom as GL counts); kept data follows.
    void updateWithData(const void* data, int x, int y, int w, int h);

    GLuint getName() const { return name; }
    PixelFormat getPixelFormat() const { return format; }
    int getPixelsWide() const { return pixelsWide; }
    int getPixelsHigh() const { return pixelsHigh; }
    const Size& getContentSize() const { return contentSize; }
    Size getContentSizeInPixels() const { return Size(float(pixelsWide), float(pixelsHigh)); }
    bool hasPremultipliedAlpha() const { return true; }
    const std::string& getFilePath() const { return filePath; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    // Only power-of-two textures have mipmaps in GL ES 2.0; false for others.
    bool generateMipmap();
    bool hasMipmaps() const { return mipmaps; }

    // --- Reloading after a context loss
    void setReloadHandler(ReloadHandler handler) { reloadHandler = std::move(handler); }
    void dropReloadData() { reloadData.clear(); reloadData.shrink_to_fit(); }
    // Makes a new GL texture in the current context and fills it from the source.
    bool reload();
    // Every live texture, in creation order.
    static void reloadAllTextures();
    static std::size_t liveTextureCount();

private:
    Texture2D();
    bool upload(const void* data);
    void applyParameters();

    GLuint name = 0;
    PixelFormat format = PixelFormat::RGBA8888;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    Size contentSize;
    TexParams params;
    bool mipmaps = false;
    std::string filePath;
    std::vector<unsigned char> reloadData;
    ReloadHandler reloadHandler;
};

} // namespace engine

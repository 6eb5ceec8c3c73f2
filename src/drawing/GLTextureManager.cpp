/*
 * Loads a tool's image into a GL texture and falls back to a checkerboard when that fails.
 * `createTextureAdaptor` hands out plain pointers; the manager owns the textures through `loaded`
 * and `fallback`, so a loaded texture's pointer is good only until `releaseAll`. After
 * `releaseContext` there is no fallback either, and the adaptor returns null until
 * `restoreContext` has run.
 */
#include "drawing/GLTextureManager.h"

#include "framework/CSMLogger.h"
#include "framework/FileManager.h"
#include "platform/engine/Image.h"

GLTextureManager::GLTextureManager() : fallback(makeFallback()) {}

GLTextureManager::~GLTextureManager() = default;

std::vector<unsigned char> GLTextureManager::fallbackPixels()
{
    constexpr int kSide = 64;
    std::vector<unsigned char> pixels(kSide * kSide * 4);
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            // Squares are 8 pixels wide: at (0, 0) both tests are true, so the pixel is dark; at
            // (0, 8) they differ, so it is light. Dark squares are black at about half opacity.
            const bool dark = ((i % 16) < 8) == ((j % 16) < 8);
            unsigned char* p = &pixels[(i * kSide + j) * 4];
            p[0] = p[1] = p[2] = dark ? 0 : 255;
            p[3] = dark ? 128 : 255;
        }
    }
    return pixels;
}

std::unique_ptr<PXGLTexture> GLTextureManager::makeFallback() const
{
    const std::vector<unsigned char> pixels = fallbackPixels();
    auto texture = std::make_unique<PXGLTexture>(GL_RGBA, 64, 64, pixels.data());
    texture->setWrap(GL_REPEAT);
    return texture;
}

PXGLTexture* GLTextureManager::createTextureAdaptor(PXTexture* texture)
{
    if (texture == nullptr) {
        return nullptr;
    }
    // Starting from the fallback means that a missing or refused image needs no result of its own.
    PXGLTexture* result = fallback.get();
    if (result == nullptr) {
        return nullptr;
    }
    std::string fullPath;
    FileManager::getFileFullPath(texture->name, FileManager::RESOURCE, fullPath);
    engine::Image image;
    if (FileManager::checkFileExist(fullPath)) {
        // The last argument is what remains of the budget: after one 1024 x 1024 image, room for
        // 15 more of that size.
        if (image.initWithPNGFile(fullPath, true, kMaxLookSide, kPixelBudget - decodedPixels)) {
            decodedPixels += std::size_t(image.getWidth()) * image.getHeight();
            loaded.push_back(
                std::make_unique<PXGLTexture>(GL_RGBA, image.getWidth(), image.getHeight(), image.getData().data()));
            result = loaded.back().get();
        } else {
            CSMLOG(CSMLOG_ERROR, "look image %s does not decode within %d pixels a side and the budget left",
                   texture->name.c_str(), kMaxLookSide);
        }
    }
    if (texture->repeat) {
        result->setWrap(GL_REPEAT);
        result->setFilter(GL_LINEAR, GL_LINEAR);
    }
    return result;
}

void GLTextureManager::releaseAll()
{
    textures.clear();
    loaded.clear();
    // No loaded image is held any more, so the whole budget is free again.
    decodedPixels = 0;
}

void GLTextureManager::releaseContext()
{
    releaseAll();
    fallback.reset();
}

void GLTextureManager::restoreContext()
{
    fallback = makeFallback();
}

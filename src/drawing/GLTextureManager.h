// drawing/GLTextureManager.h
#pragma once

// Turns the stamp and pattern descriptions of the tools into GL textures, once per name: the
// image file (PNG, alpha premultiplied) under the resource root. An image that cannot be found
// or decoded shows a 64 x 64 checkerboard instead, so drawing goes on.

#include "drawing/PXGLTexture.h"
#include "drawing/TextureManager.h"

#include <memory>
#include <string>
#include <vector>

class GLTextureManager : public TextureManager<PXGLTexture> {
public:
    GLTextureManager();
    ~GLTextureManager() override;

    // The checkerboard's RGBA bytes, first row first.
    static std::vector<unsigned char> fallbackPixels();

    PXGLTexture* createTextureAdaptor(PXTexture* texture) override;
    PXGLTexture* getFallbackTexture() const { return fallback.get(); }

    // Releases every cached texture; they are loaded again on next use.
    void releaseAll();
    // Deletes every GL texture including the fallback (the context is about to go) ...
    void releaseContext();
    // ... and makes the fallback again in the new one.
    void restoreContext();

private:
    std::unique_ptr<PXGLTexture> makeFallback() const;

    std::unique_ptr<PXGLTexture> fallback;
    std::vector<std::unique_ptr<PXGLTexture>> loaded;
};

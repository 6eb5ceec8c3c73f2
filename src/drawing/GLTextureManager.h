// drawing/GLTextureManager.h
#pragma once

// Turns the stamp and pattern descriptions of the tools into GL textures, once per name: the
// image file (PNG, alpha premultiplied) under the resource root. An image that cannot be found
// or decoded shows a 64 x 64 checkerboard instead, so drawing goes on.
//
// Looks come with items from the shop, so their images are untrusted: one with a side above
// kMaxLookSide is refused from its header, before it is decoded, and the decoded pixels of all
// the images the manager holds count against kPixelBudget; an image that does not fit shows the
// checkerboard (the budget comes back when the textures are released).

#include "drawing/PXGLTexture.h"
#include "drawing/TextureManager.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class GLTextureManager : public TextureManager<PXGLTexture> {
public:
    // A stamp or pattern is drawn a few hundred pixels a side at most.
    static constexpr int kMaxLookSide = 1024;
    static constexpr std::size_t kPixelBudget = std::size_t(16) * kMaxLookSide * kMaxLookSide;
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
    std::size_t decodedPixels = 0;
};

// drawing/BrushTextureManager.h
#pragma once

// The disc-shaped brush textures of an OpenGL drawing surface: for each of the six brush sizes an
// 8-bit alpha texture holding an anti-aliased filled circle with a one-point transparent margin,
// keyed by the diameter in points. Lookups of other sizes take the nearest texture.

#include "drawing/PXGLTexture.h"

#include <map>
#include <memory>
#include <vector>

class BrushTextureManager {
public:
    // The largest texture side made, whatever diameter is asked for.
    static constexpr int kMaxSide = 4096;

    BrushTextureManager(float contentScale, bool npotSupported);

    // The six textures for a drawing `reference` points wide. Those already made for that width
    // are kept (a screen that only changes the drawing's height needs no new brushes); otherwise
    // all are released and built anew.
    void createBrushTextures(int reference);
    std::unique_ptr<PXGLTexture> generateBrushTexture(float diameter) const;
    // The texture stored under exactly `diameter`, else the one whose width is closest to it
    // (the last of equals); null when there are none.
    PXGLTexture* getBrushTexture(int diameter) const;
    std::size_t getTextureCount() const { return textures.size(); }
    // Deletes every texture (the GL context is about to go); `createBrushTextures` builds anew.
    void releaseAll() { textures.clear(); }

    // The side of the square texture for `diameter` points.
    int textureSide(float diameter) const;
    // The alpha image of a disc of `diameter` points in a square of `side` pixels.
    static std::vector<unsigned char> rasterizeDisc(float diameter, float contentScale, int side);

private:
    float contentScale;
    bool npotSupported;
    std::map<int, std::unique_ptr<PXGLTexture>> textures;
    int builtFor = 0;
};

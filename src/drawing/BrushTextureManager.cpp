/*
 * Builds a set of round brush textures, one disc for each tool size, and finds the one to use for
 * a diameter. createBrushTextures scales the sizes to a reference, and for each one
 * generateBrushTexture picks a side, has AGG fill an alpha bitmap and uploads it. getBrushTexture
 * then looks only at what was built, so creation must come first.
 */
#include "drawing/BrushTextureManager.h"

#include "drawing/DrawingToolSize.h"

#include <agg_ellipse.h>
#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int nextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value) {
        power <<= 1;
    }
    return power;
}

} // namespace

// A content scale that is zero, negative or NaN is replaced by 1.
BrushTextureManager::BrushTextureManager(float scale, bool npot) : contentScale(scale > 0.0f ? scale : 1.0f), npotSupported(npot)
{
}

void BrushTextureManager::createBrushTextures(int reference)
{
    // The set is kept while the reference stays the same. A different one drops the old textures,
    // so pointers from getBrushTexture must not be held across such a call.
    if (!textures.empty() && reference == builtFor) {
        return;
    }
    textures.clear();
    builtFor = reference;
    for (int i = 0; i < DrawingToolSize::getNumberOfToolSizes(); ++i) {
        const float diameter = DrawingToolSize::scaleSizeToScreen(DrawingToolSize::getNormalizedSize(i),
                                                                   static_cast<float>(reference));
        // The key is the diameter cut to a whole number: 7.9 is stored under 7, and a later size
        // with the same whole part replaces the earlier one.
        textures[static_cast<int>(diameter)] = generateBrushTexture(diameter);
    }
}

int BrushTextureManager::textureSide(float diameter) const
{
    // The two extra points leave a clear margin around the disc. A diameter of 10 at scale 2 wants
    // 24 pixels, which becomes 32 where only powers of two are supported. A size that is not
    // finite gives a side of 1.
    const float wanted = (diameter + 2.0f) * contentScale;
    const int side = std::isfinite(wanted) ? static_cast<int>(std::ceil(std::clamp(wanted, 1.0f, static_cast<float>(kMaxSide)))) : 1;
    return npotSupported ? side : std::min(nextPowerOfTwo(side), kMaxSide);
}

std::vector<unsigned char> BrushTextureManager::rasterizeDisc(float diameter, float scale, int side)
{
    std::vector<unsigned char> alpha(static_cast<std::size_t>(side) * side, 0);
    const double radius = static_cast<double>(diameter) / 2.0 * scale;
    // Written as a negation so that a NaN radius is caught too and gives an empty bitmap.
    if (!(radius > 0.0)) {
        return alpha;
    }
    agg::rendering_buffer buffer(alpha.data(), side, side, side);
    agg::pixfmt_gray8 format(buffer);
    agg::renderer_base<agg::pixfmt_gray8> renderer(format);
    agg::rasterizer_scanline_aa<> rasterizer;
    rasterizer.clip_box(0, 0, side, side);
    agg::scanline_u8 scanline;
    const double centre = side / 2.0;
    // A radius equal to the side already covers the whole bitmap, since the corners are only about
    // 0.71 of a side from the centre, so the cap changes no pixel.
    agg::ellipse disc(centre, centre, std::min(radius, static_cast<double>(side)), std::min(radius, static_cast<double>(side)));
    // Small discs need a finer polygon than AGG's default to stay round at their size.
    disc.approximation_scale(8.0);
    disc.rewind(0);
    double x = 0.0;
    double y = 0.0;
    for (unsigned command = disc.vertex(&x, &y); !agg::is_stop(command); command = disc.vertex(&x, &y)) {
        rasterizer.add_vertex(x, y, command);
    }
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, agg::gray8(255));
    return alpha;
}

std::unique_ptr<PXGLTexture> BrushTextureManager::generateBrushTexture(float diameter) const
{
    const int side = textureSide(diameter);
    const std::vector<unsigned char> alpha = rasterizeDisc(diameter, contentScale, side);
    auto texture = std::make_unique<PXGLTexture>(GL_ALPHA, side, side, alpha.data());
    // The test holds for powers of two only: 32 & 31 is 0, but 24 & 23 is 16. OpenGL ES 2.0 cannot
    // generate mipmaps for other sizes, so those keep the filter they were created with.
    if ((side & (side - 1)) == 0) {
        texture->generateMipmap();
        texture->setFilter(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    }
    return texture;
}

// Without an exact key the texture whose pixel width is nearest to the diameter is taken, and on a
// tie the later entry wins. The result is null only when no textures exist.
PXGLTexture* BrushTextureManager::getBrushTexture(int diameter) const
{
    const auto exact = textures.find(diameter);
    if (exact != textures.end()) {
        return exact->second.get();
    }
    PXGLTexture* best = nullptr;
    long bestDistance = 0;
    for (const auto& entry : textures) {
        const long distance = std::labs(static_cast<long>(entry.second->getPixelsWide()) - diameter);
        if (best == nullptr || distance <= bestDistance) {
            best = entry.second.get();
            bestDistance = distance;
        }
    }
    return best;
}

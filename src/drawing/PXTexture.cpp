/*
 * Records a texture's name and sub-image as plain values, without loading an image.
 */
#include "drawing/PXTexture.h"

bool PXTexture::init(const char* textureName)
{
    name = textureName != nullptr ? textureName : "";
    return true;
}

void PXTexture::setFrameRect(float x, float y, float width, float height, float imageWidth, float imageHeight)
{
    usingFrameRect = x != 0.0f || y != 0.0f || width != 0.0f || height != 0.0f;
    framePixels = {x, y, width, height};
    // A 64 pixel offset in an image 256 wide becomes 0.25; each axis is divided by its own size.
    const auto fraction = [](float pixels, float size) { return size != 0.0f ? pixels / size : 0.0f; };
    frameRect = {fraction(x, imageWidth), fraction(y, imageHeight), fraction(width, imageWidth),
                 fraction(height, imageHeight)};
}

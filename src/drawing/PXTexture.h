// drawing/PXTexture.h
#pragma once

// Describes a stamp or pattern texture that a tool hands to a drawing surface: the image's name
// (the key of the surface's texture cache), the opacity of its stamps, how a pattern tiles and
// which sub-image of a sheet it shows. Tools own these; a queued surface command keeps only the
// address, so a texture must outlive the frame that draws it.

#include <string>

class PXTexture {
public:
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    bool init(const char* textureName);
    void enableTextureRepeat() { repeat = true; }
    // The sub-image in pixels of an image of the given size. A rectangle of zeros means the
    // whole image; an image size of 0 leaves the fractions at 0 instead of dividing by it.
    void setFrameRect(float x, float y, float width, float height, float imageWidth, float imageHeight);
    bool getIsUsingFrameRect() const { return usingFrameRect; }

    std::string name;
    float opacity = 1.0f;
    float scaleU = 0.2f;
    float scaleV = 0.2f;
    bool keepAspect = true;
    Rect frameRect;
    Rect framePixels;
    bool repeat = false;
    bool usingFrameRect = false;
};

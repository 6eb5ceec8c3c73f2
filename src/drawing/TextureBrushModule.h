// drawing/TextureBrushModule.h
#pragma once

// One textured brush look of the textured brush and the scatter tool: its stamp images and how
// stamps are spaced, jittered, turned, sized and counted. The random choices draw from the shared
// Park-Miller generator in a fixed order, so a stroke reseeded at touch-down replays identically.
//
// A look comes from the host's configuration, which may hold any numbers: the stamp spacing is
// always a positive, finite number of pixels, the size range stays within the six brush sizes
// and the stamp count per scatter point within `kMaxDensity`.

#include "drawing/PXTexture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TextureBrushModule {
public:
    static constexpr int kMaxDensity = 64;
    static constexpr std::size_t kMaxSheetFrames = 1024;

    TextureBrushModule();
    ~TextureBrushModule();
    TextureBrushModule(const TextureBrushModule&) = delete;
    TextureBrushModule& operator=(const TextureBrushModule&) = delete;

    void setStepSizeScale(float scale) { stepSizeScale = scale; }
    void setOffsetScale(float x, float y);
    // Also given to every texture already held.
    void setOpacity(float value);
    void setBrushScale(float scale) { brushScale = scale; }
    // Both brought into 0..64, the maximum not below the minimum.
    void setDensity(int minimum, int maximum);
    // Both brought into the six size indices, the maximum not below the minimum.
    void setBrushSizeRange(int minimum, int maximum);

    // Replaces all textures by one image.
    void addTexture(const char* path);
    // The look uses a texture sheet that is read at its first `start()`.
    void addTextureSheetDeferred(const char* sheetBasePath, const char* sheet);
    void addTextureSheetImmediate(const char* sheetJson, const char* imagePath);
    // One texture per frame of the sheet ("frames"[]."frame" {x, y, w, h}, "meta"."size" {w, h}),
    // all showing `imagePath`, or basePath + "meta"."image" when it is null. A sheet without
    // frames or size leaves the look without textures. At most `kMaxSheetFrames` are read.
    void loadTextureSheet(const char* sheetJson, const char* imagePath);
    void clearTextures();
    std::size_t getTextureCount() const { return textures.size(); }

    bool isSheetLoaded() const { return sheetLoaded; }
    const PXTexture* getTextureAt(std::size_t index) const { return textures.at(index).get(); }

    // Per stroke. The first start of a look with a pending sheet reads it.
    void start();
    void end() {}
    void setRandomSeed(std::uint32_t seed);
    void setMoveDistance(float distance) { moveDistance = distance; }
    void setHeadingVector(float x, float y);

    // Per stamp.
    PXTexture* getTexture();
    float getRotation();
    float getOpacity() const { return opacity; }
    float getStepSize(float size, float normalizedSize) const;
    // Jitter in whole pixels, horizontal then vertical.
    void getOffset(float size, float normalizedSize, float& x, float& y) const;
    float getBrushSizeScaled(float size) const;
    int getScatterCount() const;

    bool randomizeTexture = true;
    bool randomizeRotation = false;
    std::string identifier;
    bool hasTextures = false;
    float rotMin = 0.0f;
    float rotMax = 360.0f;
    int densityMin = 1;
    int densityMax = 3;
    bool tintColor = false;
    bool headingRotation = false;
    bool variableBrushSize = false;
    int brushSizeMin = 0;
    int brushSizeMax = 5;
    float variableBrushSizeMaxScale = 1.0f;
    float variableBrushSizeSlope = 0.0125f;

private:
    std::vector<std::unique_ptr<PXTexture>> textures;
    int textureCounter = 0;
    float rotation = 0.0f;
    float stepSizeScale = 0.0f;
    float offsetScaleX = 0.0f;
    float offsetScaleY = 0.0f;
    float opacity = 1.0f;
    float brushScale = 1.0f;
    float moveDistance = 0.0f;
    std::uint32_t randomSeed = 0;
    std::string sheetName;
    std::string basePath;
    bool sheetLoaded = false;
    bool sheetPending = false;
};

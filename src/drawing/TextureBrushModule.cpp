/*
 * Holds the settings of one brush look and turns them into concrete values for each stamp.
 * Textures come from a single image or from a sheet, which may be named early and read only in
 * start(); hasTextures tells the tool whether the look can be used. The per-stamp getters draw
 * from the shared generator, so the order in which a caller uses them is part of the picture.
 * Spacing and jitter both pass through sizeFactor when their scale is large, which keeps big
 * brushes dense.
 */
#include "drawing/TextureBrushModule.h"

#include "drawing/DrawingToolSize.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/FileManager.h"
#include "framework/PM_PRNG.h"

#include <algorithm>
#include <cmath>

namespace {

// Spacing and jitter factor of a normalized size: 1 for the smallest brush, about 0.083 for the
// largest, so stamps of large brushes lie relatively closer together.
float sizeFactor(float normalizedSize)
{
    const float smallest = DrawingToolSize::MIN_NORMALIZED_SIZE;
    const float largest = DrawingToolSize::MAX_NORMALIZED_SIZE;
    return ((normalizedSize - smallest) / (largest - smallest) * 4.0f + 1.0f) * (smallest / normalizedSize);
}

// Full width of the jitter, half of it on each side of the stamp. Size 20 with scale 0.5 gives 10,
// so at most 5 pixels either way. The size factor applies only from scale 1 up, and a normalized
// size of 0 skips it because sizeFactor divides by it.
float jitterSpan(float size, float scale, float normalizedSize)
{
    float span = size * scale;
    if (scale >= 1.0f && normalizedSize > 0.0f) {
        span *= sizeFactor(normalizedSize);
    }
    return span;
}

// Truncation toward zero of a value that may be out of the range of int (or NaN) on a broken
// configuration: such jitter is dropped instead of being converted undefinedly.
float wholePixels(float value)
{
    return std::isfinite(value) ? std::trunc(value) : 0.0f;
}

} // namespace

TextureBrushModule::TextureBrushModule() = default;
TextureBrushModule::~TextureBrushModule() = default;

void TextureBrushModule::setOffsetScale(float x, float y)
{
    offsetScaleX = x;
    offsetScaleY = y;
}

// Kept in the field as well, because textures loaded later take their opacity from there.
void TextureBrushModule::setOpacity(float value)
{
    opacity = value;
    for (auto& texture : textures) {
        texture->opacity = value;
    }
}

void TextureBrushModule::setDensity(int minimum, int maximum)
{
    // The minimum is settled first, as it is the lower bound for the maximum: (10, 3) becomes 10
    // to 10, and (-2, 100) becomes 0 to 64.
    densityMin = std::clamp(minimum, 0, kMaxDensity);
    densityMax = std::clamp(maximum, densityMin, kMaxDensity);
}

void TextureBrushModule::setBrushSizeRange(int minimum, int maximum)
{
    brushSizeMin = DrawingToolSize::clampSizeIndex(minimum);
    brushSizeMax = std::max(DrawingToolSize::clampSizeIndex(maximum), brushSizeMin);
}

void TextureBrushModule::addTexture(const char* path)
{
    clearTextures();
    auto texture = std::make_unique<PXTexture>();
    texture->init(path);
    texture->opacity = opacity;
    textures.push_back(std::move(texture));
    hasTextures = true;
}

void TextureBrushModule::addTextureSheetDeferred(const char* sheetBasePath, const char* sheet)
{
    basePath = sheetBasePath != nullptr ? sheetBasePath : "";
    sheetName = sheet != nullptr ? sheet : "";
    sheetPending = true;
    sheetLoaded = false;
    // Set before anything is read: setVisualId passes over looks without textures, and would then
    // never call the start() that loads the sheet.
    hasTextures = true;
}

void TextureBrushModule::clearTextures()
{
    textures.clear();
    hasTextures = false;
}

void TextureBrushModule::addTextureSheetImmediate(const char* sheetJson, const char* imagePath)
{
    loadTextureSheet(sheetJson, imagePath);
}

// Clearing first means that an early return leaves the look empty, not with its former textures.
void TextureBrushModule::loadTextureSheet(const char* sheetJson, const char* imagePath)
{
    clearTextures();
    const auto sheet = CSMJson::parseJsonStringWithRootObject(sheetJson);
    const auto frames = sheet->getArray("frames");
    const auto meta = sheet->getObject("meta");
    const auto size = meta ? meta->getObject("size") : nullptr;
    if (!frames || !size) {
        return;
    }
    const std::string image = imagePath != nullptr ? std::string(imagePath) : basePath + meta->getString("image");
    const auto sheetWidth = static_cast<float>(size->getNumber("w"));
    const auto sheetHeight = static_cast<float>(size->getNumber("h"));
    // The limit counts textures made, so entries skipped for lack of a frame do not use it up.
    for (std::size_t i = 0; i < frames->size() && textures.size() < kMaxSheetFrames; ++i) {
        const auto entry = frames->getObject(i);
        const auto frame = entry ? entry->getObject("frame") : nullptr;
        if (!frame) {
            continue;
        }
        auto texture = std::make_unique<PXTexture>();
        // The textures share one image and differ only in the rectangle they show.
        texture->init(image.c_str());
        texture->opacity = opacity;
        texture->setFrameRect(static_cast<float>(frame->getNumber("x")), static_cast<float>(frame->getNumber("y")),
                              static_cast<float>(frame->getNumber("w")), static_cast<float>(frame->getNumber("h")),
                              sheetWidth, sheetHeight);
        textures.push_back(std::move(texture));
    }
    // Keeps later calls of start() from reading the sheet again.
    sheetLoaded = true;
    // A sheet without a single frame gives no stamps: the tool then uses its default look.
    hasTextures = !textures.empty();
}

void TextureBrushModule::start()
{
    if (sheetPending && !sheetLoaded) {
        // Withdrawn until the sheet has loaded, so a missing file leaves the look unusable and
        // setVisualId turns to the default one.
        hasTextures = false;
        const std::string path = basePath + sheetName;
        std::vector<char> text;
        if (FileManager::checkFileExist(path) && FileManager::loadFile(path, text)) {
            // The text is passed on as a C string, so it needs a terminator.
            text.push_back('\0');
            loadTextureSheet(text.data(), nullptr);
        }
    }
    textureCounter = 0;
    rotation = 0.0f;
}

// Reseeds the shared generator at once, so this must come before the first random choice of a
// stroke.
void TextureBrushModule::setRandomSeed(std::uint32_t seed)
{
    randomSeed = seed;
    PM_PRNG::rand31pmc_seedi(seed);
}

void TextureBrushModule::setHeadingVector(float x, float y)
{
    if (headingRotation) {
        // In degrees: (1, 0) gives 0 and (0, 1) gives 90.
        rotation = static_cast<float>(std::atan2(y, x) * 180.0f / static_cast<float>(M_PI));
    }
}

PXTexture* TextureBrushModule::getTexture()
{
    if (textures.empty()) {
        return nullptr;
    }
    const auto count = static_cast<std::uint32_t>(textures.size());
    std::uint32_t index;
    if (randomizeTexture) {
        index = PM_PRNG::rand31pmc_nextIntRange(0.0f, static_cast<float>(count - 1));
        // The rounding of the range may land one past either end.
        index = std::min(index, count - 1);
    } else {
        // Without random choice the textures take turns: three of them give 0, 1, 2, 0.
        index = static_cast<std::uint32_t>(textureCounter) % count;
        ++textureCounter;
    }
    return textures[index].get();
}

// Random rotation wins over heading. With heading alone, the angle last set by setHeadingVector is
// returned unchanged. A range of 0 to 360 and a draw of 0.25 give 90.
float TextureBrushModule::getRotation()
{
    if (randomizeRotation) {
        rotation = rotMin + (rotMax - rotMin) * PM_PRNG::rand31pmc_ranf();
    } else if (!headingRotation) {
        rotation = 0.0f;
    }
    return rotation;
}

// A scale of 0 means one pixel. Size 20 with scale 0.5 gives 10; above scale 1 the size factor
// shortens the step for larger brushes.
float TextureBrushModule::getStepSize(float size, float normalizedSize) const
{
    if (stepSizeScale == 0.0f) {
        return 1.0f;
    }
    float step = size * stepSizeScale;
    if (stepSizeScale > 1.0f && normalizedSize > 0.0f) {
        step *= sizeFactor(normalizedSize);
    }
    // A zero, negative or non-finite spacing would make the stamp loops run forever.
    return (std::isfinite(step) && step > 0.0f) ? step : 1.0f;
}

void TextureBrushModule::getOffset(float size, float normalizedSize, float& x, float& y) const
{
    const float spanX = jitterSpan(size, offsetScaleX, normalizedSize);
    const float spanY = jitterSpan(size, offsetScaleY, normalizedSize);
    x = 0.0f;
    y = 0.0f;
    // An axis without jitter draws no number, so changing an offset scale between zero and
    // non-zero shifts the later random choices of the stroke.
    if (spanX > 0.0f) {
        x = wholePixels((PM_PRNG::rand31pmc_ranf() - 0.5f) * spanX);
    }
    if (spanY > 0.0f) {
        y = wholePixels((PM_PRNG::rand31pmc_ranf() - 0.5f) * spanY);
    }
}

// The size follows an S-shaped curve of the move distance, starting at factor 1. A positive slope
// leads towards the maximum scale: with scale 3, slope 0.0125 and distance 80, p is 1/128 and the
// factor about 2.97. A negative slope shrinks the stamp towards 0, and a slope of 0 keeps the
// factor at 1.
float TextureBrushModule::getBrushSizeScaled(float size) const
{
    const float base = size * brushScale;
    if (!variableBrushSize || !(moveDistance > 0.0f)) {
        return base;
    }
    const double a = variableBrushSizeMaxScale;
    const double b = variableBrushSizeSlope;
    const double p = std::pow(128.0, -static_cast<double>(moveDistance) * b);
    const double factor = b > 0.0 ? (2.0 * a - 2.0) / (p + 1.0) - (a - 2.0) : 2.0 / (p + 1.0);
    return static_cast<float>(base * factor);
}

// The fraction is cut off: with 1 to 3, a draw of 0.25 gives 1.5 and so 1, a draw of 0.75 gives
// 2.5 and so 2. A number is drawn even when both limits are equal.
int TextureBrushModule::getScatterCount() const
{
    const float count = static_cast<float>(densityMin)
                        + static_cast<float>(densityMax - densityMin) * PM_PRNG::rand31pmc_ranf();
    return static_cast<int>(count);
}

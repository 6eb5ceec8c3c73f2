/*
 * Turns touches into rows of stamps using the current look. setVisualId picks and starts that
 * look; a touch-down then seeds the generator, places the first stamp and clears the carry, and
 * moves continue from there through drawLineSegment and finishMove. The tool owns its looks, while
 * currentLook merely points at one of them or at the default, so code that replaces or drops looks
 * must move the pointer too. Erasing, or a missing surface, is left to BasicTool.
 */
#include "drawing/TextureBrushTool.h"

#include "drawing/IDrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxSeedCoordinate = 1099511627776.0; // 2^40: far beyond any canvas

// A canvas coordinate as whole pixels, defined for every input (NaN counts as 0).
std::int64_t wholeCanvasPixels(float surface, float offset, float scale, bool snap)
{
    // A scale of 0 gives infinity or NaN here, which the next test turns into 0.
    double canvas = (static_cast<double>(surface) - offset) / scale;
    if (!std::isfinite(canvas)) {
        return 0;
    }
    // The bound keeps the conversion to a 64-bit integer defined and leaves room for adding two
    // coordinates.
    canvas = std::clamp(canvas, -kMaxSeedCoordinate, kMaxSeedCoordinate);
    const double nearest = std::nearbyint(canvas);
    // With snapping, 11.98 is 0.02 away from 12 and counts as 12; without it, truncation gives 11.
    if (snap && std::fabs(canvas - nearest) <= TextureBrushTool::kSeedSnap) {
        return static_cast<std::int64_t>(nearest);
    }
    return static_cast<std::int64_t>(std::trunc(canvas));
}

} // namespace

std::unique_ptr<TextureBrushTool> TextureBrushTool::create(const std::string& filePath)
{
    auto tool = std::make_unique<TextureBrushTool>();
    if (!tool->init(filePath)) {
        return nullptr;
    }
    return tool;
}

std::unique_ptr<TextureBrushTool> TextureBrushTool::create(const DrawingToolConfiguration& configuration,
                                                           const std::string& filePath)
{
    return withLooks(create(filePath), configuration, 3);
}

TextureBrushTool::TextureBrushTool() = default;
TextureBrushTool::~TextureBrushTool() = default;

// Must run before any touch or look change, as it makes currentLook valid; the other methods then
// keep it non-null by falling back to the default look.
bool TextureBrushTool::init(const std::string& path)
{
    setFilePath(path);
    defaultLook = std::make_unique<TextureBrushModule>();
    defaultLook->setStepSizeScale(1.2f);
    defaultLook->addTexture("default_texture.png");
    currentLook = defaultLook.get();
    return true;
}

void TextureBrushTool::addBrushModule(std::unique_ptr<TextureBrushModule> look)
{
    if (look == nullptr) {
        return;
    }
    auto& slot = looks[look->identifier];
    // The assignment below destroys the look held in this slot, so a current look about to be
    // replaced is let go first. A new identifier creates an empty slot, which matches nothing.
    if (slot.get() == currentLook) {
        currentLook = defaultLook.get();
    }
    slot = std::move(look);
}

void TextureBrushTool::addBrushModule(const CSMJsonObject& entry)
{
    addBrushModule(DrawingToolConfiguration::createBrushModule(entry, filePath));
}

void TextureBrushTool::clearTextureModules()
{
    looks.clear();
    currentLook = defaultLook.get();
}

// The map keeps ownership: the pointer is valid only until the look is replaced or the looks are
// cleared.
TextureBrushModule* TextureBrushTool::findLook(const std::string& id) const
{
    const auto found = looks.find(id);
    return found != looks.end() ? found->second.get() : nullptr;
}

void TextureBrushTool::setVisualId(std::string& id)
{
    BasicTool::setVisualId(id);
    TextureBrushModule* candidate = findLook(id);
    if (candidate == nullptr || !candidate->hasTextures) {
        candidate = defaultLook.get();
    }
    if (currentLook != nullptr) {
        currentLook->end();
    }
    currentLook = candidate;
    // Must come before the test below, because a pending sheet is read here and hasTextures
    // becomes false if that fails.
    currentLook->start();
    if (!currentLook->hasTextures && currentLook != defaultLook.get()) {
        // Its texture sheet could not be read.
        currentLook->end();
        currentLook = defaultLook.get();
        currentLook->start();
    }
}

int TextureBrushTool::getBrushSizesCount(std::string& id)
{
    const TextureBrushModule* look = findLook(id);
    // Both ends count: a range of 1 to 3 offers 3 sizes.
    return look != nullptr ? look->brushSizeMax - look->brushSizeMin + 1 : BasicTool::getBrushSizesCount(id);
}

int TextureBrushTool::getBrushSizeIndex(int index, std::string& id)
{
    const TextureBrushModule* look = findLook(id);
    // With a range of 1 to 3, index 0 becomes 1 and index 4 is held at 3.
    return look != nullptr ? std::min(index + look->brushSizeMin, look->brushSizeMax) : index;
}

std::uint32_t TextureBrushTool::getStrokeSeed(float x, float y) const
{
    // On the identity mapping the touch already is a canvas position, so it is only truncated:
    // (10.7, 20.2) gives the seed 30.
    const bool identity = offsetX == 0.0f && offsetY == 0.0f && scaleX == 1.0f && scaleY == 1.0f;
    const std::int64_t sum = wholeCanvasPixels(x, offsetX, scaleX, !identity) +
                             wholeCanvasPixels(y, offsetY, scaleY, !identity);
    // Modulo 2^32, for negative sums too.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(sum));
}

float TextureBrushTool::getStampSpacing(float size) const
{
    const float step = currentLook->getStepSize(size, static_cast<float>(normalizedSize));
    return (std::isfinite(step) && step > 0.0f) ? step : 1.0f;
}

void TextureBrushTool::onTouchDown(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchDown(x, y, surface);
        return;
    }
    // Seeding comes before the texture and rotation are chosen. That order, texture first, is the
    // same in drawLineSegment and must stay so for a replay to match.
    currentLook->setRandomSeed(getStrokeSeed(x, y));
    beginStroke(x, y);
    const float size = currentLook->getBrushSizeScaled(surface->getToolSize());
    PXTexture* texture = currentLook->getTexture();
    // Cleared ahead of the early return, so no distance from the previous stroke leaks into this
    // one; the next stamp lies a full step from the touch point.
    carry = 0.0f;
    if (texture == nullptr) {
        return;
    }
    surface->begin();
    const float rotation = currentLook->getRotation();
    surface->drawTexture(texture, x - size / 2.0f, y - size / 2.0f, size, size, true, rotation);
    surface->end();
}

bool TextureBrushTool::drawLineSegment(engine::Vec2& from, engine::Vec2& to, float size, IDrawingSurface* surface)
{
    // With step 10, a carry of 4 and a segment of 25, stamps fall 6 and 16 pixels along it, and 9
    // are carried on.
    return stepAlong(from, to, size, [&](const engine::Vec2& position, float) {
        PXTexture* texture = currentLook->getTexture();
        const float rotation = currentLook->getRotation();
        if (texture != nullptr) {
            surface->drawTexture(texture, position.x - size / 2.0f, position.y - size / 2.0f, size, size, true,
                                 rotation);
        }
    });
}

void TextureBrushTool::onTouchMove(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchMove(x, y, surface);
        return;
    }
    const float size = currentLook->getBrushSizeScaled(surface->getToolSize());
    const float step = getStampSpacing(size);
    bool stamped = false;
    surface->begin();
    // The curve is used only when stamps overlap densely: at size 40 the step must be below 10.
    // Wider spacing takes one straight segment to the averaged point.
    if (smoothing && size > 4.0f * step) {
        engine::Vec2 from = previousPoint;
        for (engine::Vec2& q : getSmoothedPointsCubic({x, y})) {
            // The call stands before the "or" on purpose: the other way round, the remaining
            // pieces would be skipped once one had stamped.
            stamped = drawLineSegment(from, q, size, surface) || stamped;
            from = q;
        }
    } else {
        smoothedPoint = expMovingAvg({x, y});
        stamped = drawLineSegment(currentPoint, smoothedPoint, size, surface);
    }
    surface->end();
    finishMove(stamped);
}

void TextureBrushTool::finishMove(bool stamped)
{
    if (stamped) {
        // Saved before currentPoint is overwritten on the next line.
        previousPoint = currentPoint;
        currentPoint = smoothedPoint;
    } else {
        // With step 10 and no carry, a move of 4 pixels places nothing and leaves currentPoint
        // alone. The next straight segment starts there again, so keeping the 4 would count them
        // twice.
        carry = 0.0f;
    }
}

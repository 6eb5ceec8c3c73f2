// drawing/TextureBrushTool.h
#pragma once

// The textured brush (tool 3): stamps the current look's images at even spacing along the
// stroke, carrying the distance left over from one segment to the next. The look is chosen by
// the stroke's visual id; an id without a usable look gets the default one.
//
// Both devices must stamp the same picture, so the generator is reseeded at every touch-down
// from the stroke's first point as the track stores it: whole canvas pixels (see
// `getStrokeSeed`), the same on the drawer's live view and on a replay at any size. Stamp
// counts are bounded: a spacing that is not a positive number is one pixel, and one segment
// draws at most kMaxStampsPerSegment stamps, so no stroke can stall the game thread.
//
// The generator is process-wide: anything else that draws from it between a touch-down and the
// end of its stroke changes the rest of that stroke.

#include "drawing/BasicTool.h"
#include "drawing/DrawingToolConfiguration.h"
#include "drawing/TextureBrushModule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class TextureBrushTool : public BasicTool {
public:
    static constexpr int kMaxStampsPerSegment = 2048;

    static std::unique_ptr<TextureBrushTool> create(const std::string& filePath);
    // With the configuration's looks of the textured brush (tool 3).
    static std::unique_ptr<TextureBrushTool> create(const DrawingToolConfiguration& configuration,
                                                    const std::string& filePath);

    TextureBrushTool();
    ~TextureBrushTool() override;

    bool init(const std::string& filePath) override;
    // Adds a configured look under its identifier; a later look with the same identifier wins.
    void addBrushModule(std::unique_ptr<TextureBrushModule> look);
    // A look from one configuration entry, its images under the tool's file path; an entry
    // without identifier or image is ignored.
    void addBrushModule(const CSMJsonObject& entry);
    TextureBrushModule* getBrushModule() const { return currentLook; }
    // Drops the configured looks; the default look becomes current.
    void clearTextureModules();

    void setVisualId(std::string& visualId) override;
    int getBrushSizesCount(std::string& visualId) override;
    int getBrushSizeIndex(int index, std::string& visualId) override;
    void onTouchDown(float x, float y, IDrawingSurface* surface) override;
    void onTouchMove(float x, float y, IDrawingSurface* surface) override;
    // Stamps along from..to; true when at least one stamp was drawn.
    virtual bool drawLineSegment(engine::Vec2& from, engine::Vec2& to, float size, IDrawingSurface* surface);

    // The seed of a stroke starting at surface point (x, y): the sum of its canvas coordinates
    // truncated toward zero, as the recorder stores them, taken modulo 2^32. A replay maps whole
    // canvas pixels onto the surface and mapping back may land a hair off the integer, so off the
    // identity mapping a coordinate within kSeedSnap of an integer counts as that integer.
    std::uint32_t getStrokeSeed(float x, float y) const;
    static constexpr double kSeedSnap = 1.0 / 32.0;

protected:
    // Adds the configuration's looks for `toolId` to a tool made by `create(filePath)`.
    template <class Tool>
    static std::unique_ptr<Tool> withLooks(std::unique_ptr<Tool> tool, const DrawingToolConfiguration& configuration,
                                           int toolId)
    {
        if (tool != nullptr) {
            for (const auto& entry : configuration.entriesFor(toolId)) {
                tool->addBrushModule(*entry);
            }
        }
        return tool;
    }

    // The look's spacing, one pixel when it is not a positive number.
    float getStampSpacing(float size) const;
    TextureBrushModule* findLook(const std::string& visualId) const;
    // Walks from `from` to `to` in steps of the look's spacing for `size`, carrying what is left
    // between segments, and calls place(position, advance) at every step; past
    // kMaxStampsPerSegment steps the carry is dropped. True when it placed any.
    template <class Place>
    bool stepAlong(const engine::Vec2& from, const engine::Vec2& to, float size, Place place)
    {
        const engine::Vec2 v = to - from;
        const float d = std::sqrt(v.x * v.x + v.y * v.y);
        if (!(d > 0.0f)) {
            return false;
        }
        const float step = getStampSpacing(size);
        const float before = carry;
        carry += d;
        const engine::Vec2 direction(v.x / d, v.y / d);
        engine::Vec2 position = from;
        float advance = step - std::max(before, 0.0f);
        int steps = 0;
        while (step <= carry) {
            if (steps == kMaxStampsPerSegment) {
                carry = 0.0f;
                break;
            }
            carry -= step;
            position = position + direction * advance;
            place(position, advance);
            advance = step;
            ++steps;
        }
        return steps > 0;
    }
    // Every move of the textured tools ends here: a stamped move advances the points, an
    // unstamped one forgets the carry so the distance keeps counting from the same start.
    void finishMove(bool stamped);

    std::unique_ptr<TextureBrushModule> defaultLook;
    TextureBrushModule* currentLook = nullptr;
    std::map<std::string, std::unique_ptr<TextureBrushModule>> looks;
    float carry = 0.0f;
};

// drawing/PatternFillTool.h
#pragma once

// The pattern fill tool (tool 4): a thick smoothed line filled with a repeating pattern. The
// surface anchors the pattern to the canvas, so it stays in place under the stroke. The pattern
// is chosen by the stroke's visual id; an id without a pattern gets the default one.

#include "drawing/BasicTool.h"
#include "drawing/DrawingToolConfiguration.h"
#include "drawing/PXTexture.h"

#include <map>
#include <memory>
#include <string>

class PatternFillTool : public BasicTool {
public:
    static std::unique_ptr<PatternFillTool> create(const std::string& filePath);
    // With the configuration's patterns (tool 4).
    static std::unique_ptr<PatternFillTool> create(const DrawingToolConfiguration& configuration,
                                                   const std::string& filePath);

    bool init(const std::string& filePath) override;
    static std::unique_ptr<PXTexture> initializeTexture(const std::string& path);
    // Stores a repeating pattern under `identifier` (replacing the one there) and returns it for
    // its scale to be set; without an identifier nothing is stored and null is returned.
    PXTexture* addPatternTexture(const std::string& path, const std::string& identifier);
    // A pattern from one configuration entry (its scale and lock-scale included), its image under
    // the tool's file path; an entry without identifier or image is ignored.
    void addPattern(const CSMJsonObject& entry);
    PXTexture* getPatternTexture(const std::string& identifier) const;

    void setVisualId(std::string& visualId) override;
    void onTouchDown(float x, float y, IDrawingSurface* surface) override;
    void onTouchMove(float x, float y, IDrawingSurface* surface) override;

private:
    void storePattern(const std::string& identifier, std::unique_ptr<PXTexture> pattern);

    std::unique_ptr<PXTexture> defaultPattern;
    PXTexture* currentPattern = nullptr;
    std::map<std::string, std::unique_ptr<PXTexture>> patterns;
};

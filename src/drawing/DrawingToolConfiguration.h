// drawing/DrawingToolConfiguration.h
#pragma once

// The host's tool configuration: one JSON object whose "tools" array lists brush looks (entries
// with "toolId" 3 for the textured brush and 12 for the scatter tool) and patterns ("toolId" 4).
// A missing number reads as 0 and a missing flag as false; an entry without a (non-empty) text
// "identifier" or "assetId" is dropped; of several entries with one identifier the later one wins. Numbers that
// index the six brush sizes or count stamps are brought into range (see TextureBrushModule).

#include "drawing/PXTexture.h"
#include "drawing/TextureBrushModule.h"

#include <memory>
#include <string>
#include <vector>

class CSMJsonObject;

class DrawingToolConfiguration {
public:
    explicit DrawingToolConfiguration(const char* configurationJson);

    // False when the text is not a JSON object at all (then there is no scatter tool).
    bool isObject() const { return object; }
    // The entries of "tools" whose "toolId" is `toolId`, in order.
    std::vector<std::shared_ptr<CSMJsonObject>> entriesFor(int toolId) const;

    // A look from one entry, its images under `assetPath`; null for a dropped entry.
    static std::unique_ptr<TextureBrushModule> createBrushModule(const CSMJsonObject& entry, const std::string& assetPath);
    // A repeating pattern texture from one entry; null for a dropped entry.
    static std::unique_ptr<PXTexture> createPattern(const CSMJsonObject& entry, const std::string& assetPath);

private:
    bool object = false;
    std::shared_ptr<CSMJsonObject> root;
};

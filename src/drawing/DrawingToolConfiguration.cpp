/*
 * Turns the host's JSON tool list into brush looks and pattern textures. The constructor parses
 * the text, entriesFor picks the entries of one tool, and the two static makers each build one
 * object from one entry. The makers touch no member of the configuration, so what they return does
 * not depend on its lifetime. Doubles from the JSON are narrowed through the helpers at the top.
 */
#include "drawing/DrawingToolConfiguration.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonDom.h"

#include <cmath>
#include <limits>

namespace {

// Tests the top level by parsing the text into a document of its own, which is dropped on return.
// Null text and text that raises a parse error both give false, and so does a top-level array.
bool textIsObject(const char* text)
{
    if (text == nullptr) {
        return false;
    }
    try {
        jsondom::Root document;
        document.parse(text);
        return document.getFirstChild() != nullptr && document.getFirstChild()->getType() == jsondom::Value::TypeObject;
    } catch (const jsondom::JsonError&) {
        return false;
    }
}

// The configuration's numbers truncated toward zero; a value outside int's range saturates.
int truncated(double value)
{
    // NaN fails the comparison with 0 and so becomes 0, while positive infinity becomes the
    // largest int.
    if (!std::isfinite(value)) {
        return value > 0 ? std::numeric_limits<int>::max() : 0;
    }
    // Converting a double that int cannot hold is undefined in C++, so both bounds are tested
    // before the cast: 3e9 gives 2147483647, while 2.9 gives 2 and -2.9 gives -2.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

float number(const CSMJsonObject& entry, const char* key)
{
    return static_cast<float>(entry.getNumber(key));
}

} // namespace

// The text is parsed twice, once for the answer of isObject and once for the tree that entriesFor
// reads.
DrawingToolConfiguration::DrawingToolConfiguration(const char* configurationJson)
    : object(textIsObject(configurationJson)),
      root(CSMJson::parseJsonStringWithRootObject(configurationJson))
{
}

std::vector<std::shared_ptr<CSMJsonObject>> DrawingToolConfiguration::entriesFor(int toolId) const
{
    std::vector<std::shared_ptr<CSMJsonObject>> entries;
    const auto tools = root->getArray("tools");
    if (!tools) {
        return entries;
    }
    for (std::size_t i = 0; i < tools->size(); ++i) {
        auto entry = tools->getObject(i);
        // The comparison is made in double without truncating, so an entry with toolId 3.5 is not
        // taken for tool 3. Elements that yield no object are passed over.
        if (entry && entry->getNumber("toolId") == static_cast<double>(toolId)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::unique_ptr<TextureBrushModule> DrawingToolConfiguration::createBrushModule(const CSMJsonObject& entry,
                                                                                const std::string& assetPath)
{
    const std::string identifier = entry.getString("identifier");
    const std::string assetId = entry.getString("assetId");
    if (identifier.empty() || assetId.empty()) {
        return nullptr;
    }
    auto look = std::make_unique<TextureBrushModule>();
    look->identifier = identifier;
    // The marker may stand anywhere in the id, not just at its end. A sheet gets path and id
    // separately; a single image gets them joined with no separator added, so a folder in
    // assetPath must bring its own trailing slash.
    if (assetId.find(".json") != std::string::npos) {
        look->addTextureSheetDeferred(assetPath.c_str(), assetId.c_str());
    } else {
        look->addTexture((assetPath + assetId).c_str());
    }
    look->setBrushScale(number(entry, "brushSizeScale"));
    look->setStepSizeScale(number(entry, "stepSizeScale"));
    look->setOpacity(number(entry, "opacity"));
    // One configured value serves both axes.
    look->setOffsetScale(number(entry, "offsetScale"), number(entry, "offsetScale"));
    look->randomizeRotation = entry.getBool("randomizeRotation");
    look->randomizeTexture = entry.getBool("randomizeTexture");
    look->tintColor = entry.getBool("tintColor");
    look->headingRotation = entry.getBool("headingRotation");
    look->rotMin = number(entry, "rotMin");
    look->rotMax = number(entry, "rotMax");
    // Fractions are cut, not rounded: a densityMax of 3.9 is passed on as 3.
    look->setDensity(truncated(entry.getNumber("densityMin")), truncated(entry.getNumber("densityMax")));
    look->setBrushSizeRange(truncated(entry.getNumber("brushSizeMin")), truncated(entry.getNumber("brushSizeMax")));
    look->variableBrushSize = entry.getBool("variableBrushSize");
    look->variableBrushSizeMaxScale = number(entry, "variableBrushSizeMaxScale");
    look->variableBrushSizeSlope = number(entry, "variableBrushSizeSlope");
    return look;
}

std::unique_ptr<PXTexture> DrawingToolConfiguration::createPattern(const CSMJsonObject& entry, const std::string& assetPath)
{
    // Tested before any texture is made, so a dropped entry costs no image loading.
    if (entry.getString("identifier").empty() || entry.getString("assetId").empty()) {
        return nullptr;
    }
    auto pattern = std::make_unique<PXTexture>();
    pattern->init((assetPath + entry.getString("assetId")).c_str());
    pattern->enableTextureRepeat();
    pattern->scaleU = number(entry, "scaleX");
    pattern->scaleV = number(entry, "scaleY");
    pattern->keepAspect = entry.getBool("lockScale");
    return pattern;
}

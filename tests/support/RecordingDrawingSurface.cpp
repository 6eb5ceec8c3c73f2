/*
 * Turns drawing calls into lines of text: the call's name, then its floats, then an optional extra
 * such as a texture name or colour. The overrides hand these to log(), which appends to the one
 * list that getText() and linesOf() read. The two tool setters also keep their value, so the
 * getters answer what was last set.
 */
#include "support/RecordingDrawingSurface.h"

#include "drawing/PXTexture.h"

#include <cstdio>

namespace {

// A null texture is written as "null", so the line keeps its shape. The frame follows the name
// without a space, as in "sheet[0,32,16,16]".
std::string textureName(const PXTexture* texture)
{
    if (texture == nullptr) {
        return "null";
    }
    std::string name = texture->name;
    if (texture->getIsUsingFrameRect()) {
        char frame[96];
        std::snprintf(frame, sizeof frame, "[%.9g,%.9g,%.9g,%.9g]", texture->framePixels.x, texture->framePixels.y,
                      texture->framePixels.width, texture->framePixels.height);
        name += frame;
    }
    return name;
}

// Pads to at least six digits: 0xFF becomes "0x0000FF". Bits above the lower 24 are not cut off,
// so 0xFF000000 is written with eight digits.
std::string hexColor(unsigned color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", color);
    return text;
}

} // namespace

std::string RecordingDrawingSurface::getText() const
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::vector<std::string> RecordingDrawingSurface::linesOf(const std::string& call) const
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // The name must be followed by a space or the end of the line. Asking for "drawCircle"
        // thus leaves out "drawCircleTextureFill", while "flush", logged without values, is still
        // found.
        if (line.compare(0, call.size(), call) == 0 && (line.size() == call.size() || line[call.size()] == ' ')) {
            found.push_back(line);
        }
    }
    return found;
}

// Puts one space before each value and before a non-empty extra: moveTo(1, 2.5) gives "moveTo 1
// 2.5".
void RecordingDrawingSurface::log(const char* call, std::initializer_list<float> values, const std::string& extra)
{
    std::string line = call;
    for (float value : values) {
        char number[32];
        std::snprintf(number, sizeof number, " %.9g", value);
        line += number;
    }
    if (!extra.empty()) {
        line += ' ';
        line += extra;
    }
    lines.push_back(line);
}

void RecordingDrawingSurface::moveTo(float x, float y) { log("moveTo", {x, y}); }
void RecordingDrawingSurface::lineTo(float x, float y) { log("lineTo", {x, y}); }
void RecordingDrawingSurface::lineToTextureFill(float x, float y, PXTexture* fill)
{
    log("lineToTextureFill", {x, y}, textureName(fill));
}
void RecordingDrawingSurface::drawCircle(float x, float y) { log("drawCircle", {x, y}); }
void RecordingDrawingSurface::drawCircle(float x, float y, float radius) { log("drawCircle", {x, y, radius}); }
void RecordingDrawingSurface::drawCircleTextureFill(float x, float y, PXTexture* fill)
{
    log("drawCircleTextureFill", {x, y}, textureName(fill));
}
void RecordingDrawingSurface::drawCircleTextureFill(float x, float y, float radius, PXTexture* fill)
{
    log("drawCircleTextureFill", {x, y, radius}, textureName(fill));
}
void RecordingDrawingSurface::drawRect(float x, float y, float w, float h) { log("drawRect", {x, y, w, h}); }
void RecordingDrawingSurface::clear(unsigned color) { log("clear", {}, hexColor(color)); }
void RecordingDrawingSurface::flush() { log("flush", {}); }
void RecordingDrawingSurface::drawTexture(PXTexture* texture, float x, float y, float w, float h, bool tinted,
                                          float rotation)
{
    // The rotation is written after the size and ahead of the texture name, unlike in the
    // signature, because log() puts text last.
    log("drawTexture", {x, y, w, h, rotation}, textureName(texture) + (tinted ? " tinted" : ""));
}
void RecordingDrawingSurface::begin() { log("begin", {}); }
void RecordingDrawingSurface::end() { log("end", {}); }
void RecordingDrawingSurface::setToolColor(unsigned color)
{
    toolColor = color;
    log("setToolColor", {}, hexColor(color));
}
void RecordingDrawingSurface::setToolSize(float size)
{
    toolSize = size;
    log("setToolSize", {size});
}
void RecordingDrawingSurface::highlighterModeEnabled(bool enabled)
{
    log("highlighterModeEnabled", {}, enabled ? "on" : "off");
}
void RecordingDrawingSurface::fadingInkModeEnabled(bool enabled)
{
    log("fadingInkModeEnabled", {}, enabled ? "on" : "off");
}

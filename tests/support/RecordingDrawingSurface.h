// support/RecordingDrawingSurface.h
#pragma once

// A drawing surface without GL that writes every call it gets as one line of text, for tests of
// the tools. Floats are written with nine significant digits, which tells every float apart, so
// two logs are equal exactly when the calls and their values are bit for bit the same. Textures
// appear by name and, for a sheet's sub-image, by frame.

#include "drawing/IDrawingSurface.h"

#include <string>
#include <vector>

class RecordingDrawingSurface : public IDrawingSurface {
public:
    RecordingDrawingSurface(float width = 320.0f, float height = 320.0f) : width(width), height(height) {}

    const std::vector<std::string>& getLines() const { return lines; }
    std::string getText() const;
    void clearLog() { lines.clear(); }
    // The lines that start with `call` ("drawTexture").
    std::vector<std::string> linesOf(const std::string& call) const;
    std::size_t countOf(const std::string& call) const { return linesOf(call).size(); }

    void moveTo(float x, float y) override;
    void lineTo(float x, float y) override;
    void lineToTextureFill(float x, float y, PXTexture* fill) override;
    void drawCircle(float x, float y) override;
    void drawCircle(float x, float y, float radius) override;
    void drawCircleTextureFill(float x, float y, PXTexture* fill) override;
    void drawCircleTextureFill(float x, float y, float radius, PXTexture* fill) override;
    void drawRect(float x, float y, float w, float h) override;
    void clear(unsigned color) override;
    void flush() override;
    void drawTexture(PXTexture* texture, float x, float y, float w, float h, bool tinted, float rotation) override;
    void begin() override;
    void end() override;
    void setToolColor(unsigned color) override;
    unsigned getToolColor() override { return toolColor; }
    void setToolSize(float size) override;
    float getToolSize() override { return toolSize; }
    void highlighterModeEnabled(bool enabled) override;
    unsigned getClearColor() override { return clearColor; }
    float getWidth() override { return width; }
    float getHeight() override { return height; }
    float getPenLocationX() override { return 0.0f; }
    float getPenLocationY() override { return 0.0f; }
    void fadingInkModeEnabled(bool enabled) override;

    unsigned clearColor = 0xFFFFFF;

private:
    void log(const char* call, std::initializer_list<float> values, const std::string& extra = "");

    float width;
    float height;
    unsigned toolColor = 0;
    float toolSize = 10.0f;
    std::vector<std::string> lines;
};

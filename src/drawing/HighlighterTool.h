// drawing/HighlighterTool.h
#pragma once

// The highlighter (tool 2): the pencil's strokes in the surface's translucent highlighter ink.
// The surface is in highlighter mode exactly while this tool is current and not erasing.

#include "drawing/BasicTool.h"

#include <memory>
#include <string>

class HighlighterTool : public BasicTool {
public:
    static std::unique_ptr<HighlighterTool> create(const std::string& filePath);

    void start(IDrawingSurface* surface) override;
    void end(IDrawingSurface* surface) override;
    void setEraserEnabled(bool enabled, IDrawingSurface* surface) override;
};

// tools/ToolLooks.h
#pragma once

// The configured looks the tool tests and pictures use: a turning brush, a scatter look with
// every random choice on (jitter, density, turns, heading, speed-dependent size) and a pattern,
// added to the tool catalogue's tools.

#include "drawing/DrawingToolManager.h"
#include "drawing/PatternFillTool.h"
#include "drawing/ScatterTool.h"
#include "drawing/TextureBrushTool.h"

#include <memory>

inline void addTestLooks()
{
    DrawingToolManager* tools = DrawingToolManager::sharedToolManager();
    auto rough = std::make_unique<TextureBrushModule>();
    rough->identifier = "rough";
    rough->addTexture("stamp_rough.png");
    rough->setStepSizeScale(0.4f);
    rough->setOpacity(0.8f);
    rough->randomizeRotation = true;
    rough->rotMin = -30.0f;
    rough->rotMax = 30.0f;
    static_cast<TextureBrushTool*>(tools->getTool(3))->addBrushModule(std::move(rough));

    auto confetti = std::make_unique<TextureBrushModule>();
    confetti->identifier = "confetti";
    confetti->addTexture("stamp_confetti.png");
    confetti->setStepSizeScale(1.5f);
    confetti->setOffsetScale(2.0f, 2.0f);
    confetti->setDensity(1, 3);
    confetti->randomizeRotation = true;
    confetti->tintColor = true;
    confetti->variableBrushSize = true;
    confetti->variableBrushSizeMaxScale = 1.8f;
    confetti->variableBrushSizeSlope = 0.02f;
    static_cast<ScatterTool*>(tools->getTool(12))->addBrushModule(std::move(confetti));

    auto arrows = std::make_unique<TextureBrushModule>();
    arrows->identifier = "arrows";
    arrows->addTexture("stamp_arrow.png");
    arrows->setStepSizeScale(0.9f);
    arrows->headingRotation = true;
    arrows->randomizeTexture = false;
    static_cast<ScatterTool*>(tools->getTool(12))->addBrushModule(std::move(arrows));

    PXTexture* stripes = static_cast<PatternFillTool*>(tools->getTool(4))->addPatternTexture("pattern_stripes.png", "stripes");
    stripes->scaleU = stripes->scaleV = 0.5f;
}

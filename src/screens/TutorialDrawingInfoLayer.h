// screens/TutorialDrawingInfoLayer.h
#pragma once

// The tutorial match's first drawing: how to draw the chosen word, in place of the drawing
// information view. It covers the window below the top bar; the canvas size it is made with
// keeps its texts over the canvas, clear of the tools bar.

#include "screens/AbstractGameboardInfoView.h"

#include "platform/engine/Geometry.h"

class TutorialDrawingInfoLayer : public AbstractGameboardInfoView {
public:
    static TutorialDrawingInfoLayer* create(float topBarHeight, const engine::Size& drawingAreaSize);
    using AbstractGameboardInfoView::init;
    bool init(float topBarHeight, const engine::Size& drawingAreaSize);
};

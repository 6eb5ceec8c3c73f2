// screens/AbstractScreen.h
#pragma once

// The base of every full-window screen: an engine layer the navigation controller shows and
// hides, telling it of each step. The four hooks do nothing here; screens build themselves in
// `init`, and schedule their per-frame work on appearing, since leaving the stage clears it.

#include "ui/INavigationNode.h"

#include "platform/engine/Layer.h"

class AbstractScreen : public engine::Layer, public INavigationNode {
public:
    bool init() override { return engine::Layer::init(); }
    void screenWillAppear() override {}
    void screenDidAppear() override {}
    void screenWillDisappear() override {}
    void screenDidDisappear() override {}
};

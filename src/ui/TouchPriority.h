// ui/TouchPriority.h
#pragma once

// The touch priorities of the game's receivers, in one place so their order can be read at a
// glance. A lower number is served first: a blocker shields what has a larger number than its
// own and nothing with a smaller one.

// Over everything, including the bars: a gameboard screen that blocks all interaction.
constexpr int kTouchPriorityScreenBlocker = -128;
// An information view over the canvas and the controls; the bars above it stay usable.
constexpr int kTouchPriorityInfoView = -64;
// A scrolling layer sees a touch before the controls it scrolls, so that it can take over a
// drag from them; it does not swallow.
constexpr int kTouchPriorityScrollLayer = -1;
constexpr int kTouchPriorityToolsBar = 0;
// Buttons, sliders and other controls unless told otherwise.
constexpr int kTouchPriorityControl = 1;
constexpr int kTouchPriorityTileRack = 2;
// Swallows what a scrolling view's controls left, so nothing under the view gets it.
constexpr int kTouchPriorityScrollBackstop = 50;
constexpr int kTouchPriorityPalette = 100;
// Shields the canvas while a panel of the drawing controls is open, but not the bars.
constexpr int kTouchPriorityControlsBlocker = 110;
constexpr int kTouchPriorityDrawingArea = 200;

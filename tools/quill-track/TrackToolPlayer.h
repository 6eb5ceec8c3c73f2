// quill-track/TrackToolPlayer.h
#pragma once

// Plays a drawing track's commands through the game's drawing tools onto a surface, the way the
// guessing player's drawing area replays a drawing: the settings read since the last stroke go
// to the tools at the next pen-down, strokes are mapped from canvas to surface (surface point =
// canvas point x scale) and every pen-up composites the stroke. The surface is the canvas at
// `scale`; fitting a drawing into a device's drawing area is not done here.
//
// A track comes from another device: a pen size is brought into the catalogue's range before it
// is applied, an unknown tool leaves no tool (its strokes are ignored), and moves without a
// pen-down are ignored.

#include "drawing/IDrawingTool.h"
#include "records/DrawingCommand.h"

#include <string>
#include <vector>

class IDrawingSurface;

class TrackToolPlayer {
public:
    // The tools are the catalogue's (DrawingToolManager), made again from the asset path and the
    // host's tool configuration (JSON text; "{}" has only the default looks). The canvas starts
    // white, and the tools as a device's do: pencil, the default size, black ink.
    TrackToolPlayer(IDrawingSurface& surface, float scale, const std::string& assetPath,
                    const std::string& toolConfiguration = "{}");
    ~TrackToolPlayer();
    TrackToolPlayer(const TrackToolPlayer&) = delete;
    TrackToolPlayer& operator=(const TrackToolPlayer&) = delete;

    void apply(const DrawingCommand& command);
    bool isPenDown() const { return penDown; }
    IDrawingTool* getTool(int toolId) const;

private:
    void selectTool(int toolId);
    void applyPenSize(int size);
    void applySettings();
    void endStroke();

    IDrawingSurface& surface;
    float scale;
    IDrawingTool* current = nullptr;
    bool penDown = false;
    int penSize;
    // The track's canvas width (from its Set Size), 0 before it.
    float canvasWidth = 0.0f;
    std::vector<DrawingCommand> pendingSettings;
};

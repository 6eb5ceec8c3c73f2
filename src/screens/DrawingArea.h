// screens/DrawingArea.h
#pragma once

// The canvas of every gameboard screen, and the one place where a drawing is made. Local touches
// and replayed track commands end in the same calls (pen down, move, up, tool settings), which
// drive the current stroke tool over the drawing surface; for local drawing every setting, pen
// down, move and pen up is also handed, as a fresh DrawingCommand, to the registered drawing
// target, which records the track. A drawing recorded on another screen size is fitted into this
// area by `setDrawingSize` and the resize mode.
//
// Promises:
// - Tool settings wait in a queue (local ones while the area is interactive, replayed ones
//   otherwise) and reach the tool at the next pen down, where local ones are recorded just
//   before that stroke's Pen Down.
// - Pen Down is recorded only for a stroke that really began: with no current tool or with the
//   ink used up nothing is drawn, recorded or spent ("PenDown" is still posted for the ink-out
//   case, so the controls can show it).
// - Replayed values are untrusted: a Set Size with a side <= 0 or not finite is ignored (the fit
//   keeps its last scale), pen sizes are brought into the catalogue's range, an unknown tool id
//   leaves no tool and strokes are then ignored, as are moves without a stroke in progress;
//   nothing divides by zero or passes NaN on.
// - A chosen tool draws at the size in use: the normalised size goes with the tool switch.
// - The page tear leaves the whole canvas in the clear colour on its last tick, whatever the
//   aspect of the tear image, so the drawer's and the guesser's canvases agree after a Trash.
// - Consecutive clears to one colour with nothing drawn, restored or torn between them clear the
//   canvas once (a replayed Trash of such a canvas is that clear, without the tear): a flood of
//   them costs one redraw of the canvas, and the picture is the same.
// - `reset` leaves a white canvas, tool 1 in black at DEFAULT_SIZE on the tool and on the surface,
//   the identity fit, no pending settings and the snapshot numbering restarted (the n-th Pen Up
//   after it carries buffer index n); `resizeDrawingArea` also restores the default size.
// - `isBehind` while the surface has more drawing queued than its next frame draws: every replay
//   of a track holds it then (its clock waits), so a flood of stamps makes the picture later,
//   never the surface's queue longer; the local player's drawing never waits.
// - A surface that cannot be made makes `initWithSize` fail (`drawingAreaWithSize` gives null):
//   an area never works without a surface.
//
// The game view makes the one area and hands it to SharedDrawingArea, where the screens find it.
// Touches arrive through the touch dispatcher at priority 200 (below every control), swallowed
// once claimed. Engine thread only.

#include "drawing/EngineSurfaceAdaptor.h"
#include "drawing/IDrawingSurface.h"
#include "framework/Delegate.h"
#include "records/DrawingCommand.h"
#include "ui/TouchPriority.h"

#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"

#include <memory>
#include <string>
#include <vector>

class DrawingToolManager;
class IDrawingTool;

namespace engine {
class Sprite;
}

class DrawingArea : public engine::Layer {
public:
    static constexpr int kTouchPriority = kTouchPriorityDrawingArea;
    static constexpr float kTearDuration = 1.0f;
    static constexpr float kTearTickSeconds = 1.0f / 60.0f;
    static constexpr const char* kPageTearFrame = "UIAtlas/Page-Tear.png";
    static constexpr const char* kTrashSound = "trash_sound.caf";
    static constexpr const char* kNVFetchExtension = "GL_NV_shader_framebuffer_fetch";
    // How `setDrawingSize` fits a recorded drawing (1 is the feed screen's).
    enum ResizeMode { RESIZE_STRETCH = 0, RESIZE_UNIFORM = 1, RESIZE_FILL = 2 };

    // Null when the area or its surface cannot be made.
    static DrawingArea* drawingAreaWithSize(const engine::Size& size);
    // With a surface the caller made (a tool choosing its surface, a test's surface), which must
    // be a scene-graph node and offer both surface interfaces; null when `surface` is null.
    template <class S>
    static DrawingArea* drawingAreaWithSurface(const engine::Size& size, S* surface)
    {
        return engine::autoreleaseInitialised(new DrawingArea(),
                                              [&](DrawingArea& area) { return area.initWithSurface(size, surface); });
    }

    ~DrawingArea() override;

    // The surface kind by the engine's extension list: the NV fetch surface where the context
    // lists "GL_NV_shader_framebuffer_fetch", the CPU-rasterising one elsewhere.
    bool initWithSize(const engine::Size& size);
    template <class S>
    bool initWithSurface(const engine::Size& size, S* surface)
    {
        if (surface == nullptr || !initLayer(size)) {
            return false;
        }
        setActiveSurface(surface);
        return true;
    }

    void resizeDrawingArea(const engine::Size& size, int mode);
    void resizeDrawingArea() { resizeDrawingArea(areaSize, RESIZE_STRETCH); }
    void setIsInteractive(bool value) { isInteractive = value; }
    bool getIsInteractive() const { return isInteractive; }

    // The receiver of the commands to record; null-bound (`clearDrawingTarget`) records nothing.
    template <class T>
    void setDrawingTarget(T* object, void (T::*method)(DrawingCommand*))
    {
        drawingTarget.Bind(object, method);
    }
    void clearDrawingTarget() { drawingTarget = nullptr; }
    bool hasDrawingTarget() const { return !drawingTarget.empty(); }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // Positions in recorded drawing coordinates (the area's own while drawing locally).
    void penDown(float x, float y) { penDown(x, y, false); }
    void penDown(float x, float y, bool record);
    void penMove(float x, float y);
    void penUp();

    // Queued until the next pen down; `record` says whether they are the local player's.
    void setToolSize(int normalizedSize, bool record);
    void setToolColor(unsigned color, bool record);
    void setTool(int toolId, bool record);
    void setEraserEnabled(bool on, bool record);
    void setToolVisualId(const std::string& visualId, bool record);

    // Fits a drawing recorded at width x height into the area (the replayed Set Size).
    void setDrawingSize(float width, float height);
    // Records a Clear (when `record`) and clears the canvas; replayed clears pass false.
    void clear(unsigned color, bool record = true);
    unsigned getClearColor() { return surface->getClearColor(); }
    // The animated clearing: the page tears over one second; touches are refused meanwhile.
    void trashDrawing();
    void updateTrashAnim(float dt);

    // One replayed command of a track, as the gameboard screens apply it: the area's own calls,
    // never recorded again. False for the types the area leaves to its screen (End Of Drawing,
    // Drawing Error) and for those nobody acts on.
    bool replayCommand(const DrawingCommand& command, bool instant);
    bool isBehind() const { return surfaceAdaptor->isBehind(); }

    // The tool manager's tool for the id last asked for (null when it has none).
    IDrawingTool* getTool() const;
    int getCurrentScreenBufferIndex() { return surfaceAdaptor->getScreenTextureIndex(); }
    void updateScreenBuffer(int index)
    {
        blankOf = false;
        surfaceAdaptor->applyScreenAtIndex(index);
    }
    void saveSurfaceToDisk(const std::string& path) { surfaceAdaptor->saveSurfaceToFile(path); }
    float getSurfaceColorCoverage(int colour) { return surfaceAdaptor->getColorCoverage(colour); }
    void reset();

    IDrawingSurface* getSurface() const { return surface; }
    EngineSurfaceAdaptor* getSurfaceAdaptor() const { return surfaceAdaptor; }
    engine::Node* getSurfaceNode() const { return surfaceNode.get(); }
    engine::Sprite* getPageTear() const { return pageTear.get(); }
    const engine::Size& getAreaSize() const { return areaSize; }
    const engine::Size& getScaledDrawingSize() const { return scaledDrawingSize; }
    const engine::Vec2& getDrawScale() const { return drawScale; }
    const engine::Vec2& getDrawOffset() const { return drawOffset; }
    int getResizeMode() const { return resizeMode; }
    int getCurrentToolId() const { return currentToolId; }
    bool getIsPenDown() const { return penIsDown; }
    bool getIsTearRunning() const { return tearRunning; }

private:
    DrawingArea();
    bool initLayer(const engine::Size& size);

    // Stores the surface's three views, gives it the default tool size, centres it in the area.
    template <class S>
    void setActiveSurface(S* active)
    {
        surface = active;
        surfaceAdaptor = active;
        surfaceNode = active;
        applyDefaultSurfaceToolSize();
        addChild(active);
        placeChildren();
    }
    void placeChildren();
    void applyDefaultSurfaceToolSize();

    void record(DrawingCommand& command);
    void addCommand(DrawingCommand&& command, bool record);
    void updateToolSettings(bool record);
    void applySetting(const DrawingCommand& setting);
    void selectTool(int toolId);
    engine::Vec2 convertToSurfaceSpace(const engine::Vec2& viewPoint) const;
    // The part of the touch handlers after the checks: move to `p` and record it.
    void moveTo(const engine::Vec2& viewPoint);
    void finishTear();

    Delegate1<void, DrawingCommand*> drawingTarget;
    bool penIsDown = false;
    engine::Vec2 drawScale = engine::Vec2(1.0f, 1.0f);
    engine::Vec2 drawOffset;
    IDrawingSurface* surface = nullptr;
    EngineSurfaceAdaptor* surfaceAdaptor = nullptr;
    engine::RefPtr<engine::Node> surfaceNode;
    engine::Size areaSize;
    engine::Size scaledDrawingSize;
    engine::RefPtr<engine::Sprite> pageTear;
    IDrawingTool* currentTool = nullptr;
    int resizeMode = RESIZE_STRETCH;
    bool isInteractive = false;
    bool sizeNotRecorded = true;
    int currentToolId = 1;
    // The normalised size last applied; a tool chosen later draws at it.
    int normalizedSize;
    float tearElapsed = 0.0f;
    float tearDuration = kTearDuration;
    bool tearRunning = false;
    // True while the canvas holds nothing but the clear to `blankColor` (nothing drawn, restored
    // or torn since), so that another clear to it can be left out.
    bool blankOf = false;
    unsigned blankColor = 0;
    DrawingToolManager* toolManager = nullptr;
    std::vector<DrawingCommand> remoteSettings;
    std::vector<DrawingCommand> localSettings;
};

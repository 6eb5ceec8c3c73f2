// drawing/GLDrawingSurface.h
#pragma once

// The OpenGL ES 2.0 drawing surface that the two device surfaces share. Drawing operations are
// queued as commands; once per frame (`update`) the queue becomes geometry, batched and drawn
// into the floating layer, a transparent render target that holds the stroke in progress. A flush
// composites the floating layer onto the canvas, the finished picture, and empties it; a flush
// ends the frame's processing, so commands behind it wait for the next frame.
//
// All geometry of a frame that shares its draw parameters goes into one batch; a command that
// draws differently (another kind, size, colour or texture) first has the batch drawn, so the
// picture never depends on how commands fall into frames.
//
// The canvas keeps up to seven snapshots for undo, one per slot; a slot without a picture (index
// 0, a slot not saved yet, a save made while the context was gone) leaves the canvas unchanged.
// Batches never wrap their 16-bit indices: a frame with more geometry than one batch holds is
// drawn in several batches, in order. When the
// application goes to the background the surface saves its pictures and releases its GL objects;
// until the context is back it leaves its queue untouched and draws nothing, and on return it
// rebuilds everything before the next use.
//
// A frame takes at most kMaxCommandsPerFrame commands from the queue: a peer's track can make
// a stroke place thousands of stamps per segment, and what does not fit waits for the next
// frame, so the picture is the same, only later. With more queued than a frame takes the surface
// is behind (`isBehind`), and replays hold their track until it has caught up, so the queue does
// not grow from frame to frame. Whatever comes, it never holds more than kMaxQueuedCommands: one
// command of a track can itself queue thousands of stamps (a far segment of a textured brush, a
// scatter look's clusters, within the tools' own caps), and a command pushed onto a full queue
// first has a frame's worth drawn at once.
//
// A change of size drops the queued commands along with the snapshots: they belong to the old
// canvas and its snapshot numbering (the drawing screen resets the surface before it resizes it).
//
// Surface coordinates are points, origin top-left, y down. The floating layer is drawn in them
// directly (surface row y lands in texture row y); the canvas is upright in GL terms (texture
// row 0 is the bottom of the picture), which the flush's vertical flip takes care of.
//
// The surface turns commands into batches and draws them; its other jobs are units of their own:
// the queue (GLSurfaceCommandQueue), what GL was last told (GLSurfaceStateCache), the undo
// snapshots and canvas readings (GLSurfaceSnapshots) and the GL objects that go with a lost
// context (GLSurfaceResources).

#include "drawing/DrawingSurfaceCapabilities.h"
#include "drawing/EngineSurfaceAdaptor.h"
#include "drawing/GLSurfaceCommand.h"
#include "drawing/GLSurfaceCommandQueue.h"
#include "drawing/GLSurfaceResources.h"
#include "drawing/GLSurfaceSnapshots.h"
#include "drawing/GLSurfaceStateCache.h"
#include "drawing/IDrawingSurface.h"
#include "drawing/LineMesh.h"
#include "drawing/PXBatchedMeshManager.h"
#include "drawing/PXRenderTarget.h"
#include "drawing/QuadMesh.h"
#include "platform/engine/Node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class GLDrawingSurface : public engine::Node, public IDrawingSurface, public EngineSurfaceAdaptor {
public:
    static constexpr int MAX_SCREEN_SNAPSHOTS = GLSurfaceSnapshots::kSlots;
    // The most queued commands one frame turns into geometry; the rest wait for the next frames,
    // in order, so the work of a frame is bounded however many stamps a stroke places.
    static constexpr std::size_t kMaxCommandsPerFrame = 8192;
    // The most commands the queue holds at once: a whole step of a replay (256 commands) of a
    // textured brush's far segments (2,048 stamps each) fits, in about 30 MB.
    static constexpr std::size_t kMaxQueuedCommands = 64 * kMaxCommandsPerFrame;

    ~GLDrawingSurface() override;

    virtual bool initWithSize(const engine::Size& size);
    void update(float dt) override;
    // Shows the canvas and, over it, the stroke in progress, filling the node's content box.
    void draw(const engine::AffineTransform& toWorld) override;
    virtual void processCommands();
    // Frames at once until one ends at a flush or an empty queue rather than at the frame's
    // bound: what reads or saves the canvas sees what a frame without the bound would have drawn.
    void processCommandsToFlush();
    void addCommand(const GLSurfaceCommand& command);

    // IDrawingSurface
    void moveTo(float x, float y) override;
    void lineTo(float x, float y) override;
    void lineToTextureFill(float x, float y, PXTexture* fill) override;
    void drawCircle(float x, float y) override;
    void drawCircle(float x, float y, float radius) override;
    void drawCircleTextureFill(float x, float y, PXTexture* fill) override;
    void drawCircleTextureFill(float x, float y, float radius, PXTexture* fill) override;
    void drawRect(float x, float y, float width, float height) override;
    void clear(unsigned color) override;
    void flush() override;
    void drawTexture(PXTexture* texture, float x, float y, float width, float height, bool tinted,
                     float rotation) override;
    void begin() override {}
    void end() override {}
    void setToolColor(unsigned color) override { toolColor = color; }
    unsigned getToolColor() override { return toolColor; }
    void setToolSize(float size) override { toolSize = size; }
    float getToolSize() override { return toolSize; }
    void highlighterModeEnabled(bool enabled) override { opacity = enabled ? 0.25f : 1.0f; }
    unsigned getClearColor() override { return clearColor; }
    float getWidth() override { return getContentSize().width; }
    float getHeight() override { return getContentSize().height; }
    float getPenLocationX() override { return 0.0f; }
    float getPenLocationY() override { return 0.0f; }
    void fadingInkModeEnabled(bool) override {}

    // EngineSurfaceAdaptor
    void setSurfaceSize(const engine::Size& size) override;
    void setViewport(const engine::Rect& rect) override { viewport = rect; }
    void setCanvasScale(float scaleX, float scaleY) override;
    void saveScreen() override;
    int getScreenTextureIndex() override { return screenTextureIndex; }
    void applyScreenAtIndex(int index) override;
    void saveSurfaceToFile(std::string path) override;
    void wipeLeftOfLine(const engine::Vec2& a, const engine::Vec2& b) override;
    void fadeScreen(float) override {}
    float getColorCoverage(int colour) override;
    void reset() override { commandQueue.clear(); }
    bool isBehind() override { return commandQueue.size() > kMaxCommandsPerFrame; }

    // The pictures, bottom row first, for the drawing screen's checks and for tests.
    std::vector<unsigned char> readCanvasPixels()
    {
        return contextAvailable() ? canvas->readPixels() : std::vector<unsigned char>();
    }
    std::vector<unsigned char> readSnapshotPixels(int slot);
    std::size_t getQueuedCommandCount() const { return commandQueue.size(); }
    // The most commands queued at once since the last `resetQueueHighWater`.
    std::size_t getQueueHighWater() const { return commandQueue.getHighWater(); }
    void resetQueueHighWater() { commandQueue.resetHighWater(); }

    // The GL context is about to go / has come back (the two notifications call these).
    virtual void onComeToBackground();
    virtual void onComeToForeground();

protected:
    explicit GLDrawingSurface(const DrawingSurfaceCapabilities& capabilities);

    // Builds a surface of class T and hands it to the autorelease pool; null when it cannot be
    // made (its layers cannot be created), so the caller knows it has no surface.
    template <class T>
    static T* createSurface(const engine::Size& size, const DrawingSurfaceCapabilities& capabilities)
    {
        std::unique_ptr<T> surface(new T(capabilities));
        if (!surface->initWithSize(size)) {
            // The scheduler holds the surface from its construction on.
            surface->unscheduleAllSelectors();
            return nullptr;
        }
        surface->autorelease();
        return surface.release();
    }

    virtual std::unique_ptr<PXRenderTarget> createTransparentLayer(int pixelsWide, int pixelsHigh);

    virtual void commandMoveTo(const GLSurfaceCommand& command);
    virtual void commandLineTo(const GLSurfaceCommand& command);
    virtual void commandDrawCircle(const GLSurfaceCommand& command);
    virtual void commandDrawRect(const GLSurfaceCommand& command);
    virtual void commandClear(const GLSurfaceCommand& command);
    virtual void commandFlush(const GLSurfaceCommand& command);
    // Copies the canvas into the snapshot of `slot`, making it when the slot has none.
    void copyCanvasToSnapshot(int slot);
    void applySnapshotSlot(int slot);

    // Makes `command` the one the batch is drawn with; geometry collected under other draw
    // parameters is drawn first, so a frame's picture does not depend on what shares it.
    void useCommand(const GLSurfaceCommand& command);
    static bool drawsAlike(const GLSurfaceCommand& a, const GLSurfaceCommand& b);
    void addToBatch(const PXMesh& mesh);
    void drawBatched();

    virtual void internalDrawLineSolid();
    virtual void internalDrawLineFilled();
    virtual void internalDrawCircleSolid();
    virtual void internalDrawCircleFilled();
    virtual void internalDrawRectTintedFilled();
    void internalDrawRectSolid();
    void internalDrawRectFilled();
    // The shared base's own draws: fixed-function GL_MAX_EXT blending.
    void drawStampsMaxBlended(GLuint stampTexture);
    void drawFillMaxBlended();
    // The disc for `size` (nearest), 0 when there is none.
    GLuint brushTextureName(float size) const;

    // The brush texture key of a size from a command: sizes from a track may be anything.
    static int brushDiameter(float size);
    // (R, G, B, alpha), premultiplied by alpha or not.
    static void getFloatColor(const GLSurfaceCommand& command, bool premultiply, float out[4]);
    void setPatternUniforms(const ShaderUniformLocations& locations, const PXTexture* fill) const;
    // Makes the program current with the floating layer's projection; null when it is unusable.
    const ShaderUniformLocations* useProgram(const char* name);
    // useProgram, then the current command's colour and the stamp on unit 0; null when unusable.
    const ShaderUniformLocations* useStampProgram(const char* name, GLuint stampTexture);
    // As useStampProgram, with the command's pattern and its uniforms on unit 1: the caller
    // unbinds unit 1 after drawing.
    const ShaderUniformLocations* useFillProgram(const char* name, GLuint brushTexture);
    GLuint textureOf(PXTexture* texture);

    void activateRenderTarget() { glState.beginTarget(*floatingLayer); }
    void deactivateRenderTarget() { glState.endTarget(*floatingLayer); }
    void setGLBlendEquation(GLenum equation) { glState.setBlendEquation(equation); }
    void setGLEnable(unsigned bit) { glState.enable(bit); }
    void setGLDisable(unsigned bit) { glState.disable(bit); }
    // The engine's sprites switch blending too: the cache starts from what GL has.
    void syncGLCaches() { glState.syncBlending(); }
    // Draws a texture over the whole of `target`, flipped vertically or not, with blending on
    // (premultiplied source-over) or off.
    void drawTextureInto(PXRenderTarget& target, GLuint texture, bool flip, bool blend);
    // Pixels per point of every render target: the content scale factor truncated to a whole
    // number, at least 1. Whatever draws into a target in pixels uses the same factor.
    int renderScale() const;
    // False while the context is gone or when the layers could not be made: nothing draws then.
    bool contextAvailable() const { return !resources.isLost() && canvas && floatingLayer; }

    DrawingSurfaceCapabilities capabilities;
    unsigned clearColor = 0;
    unsigned toolColor = 0;
    float toolSize = 1.0f;
    float opacity = 1.0f;
    float penX = 0.0f;
    float penY = 0.0f;
    engine::Rect viewport;
    float canvasScaleX = 1.0f;
    float canvasScaleY = 1.0f;
    std::unique_ptr<PXRenderTarget> canvas;
    std::unique_ptr<PXRenderTarget> floatingLayer;
    GLSurfaceResources resources;
    QuadMesh quadMesh;
    LineMesh lineMesh;
    GLSurfaceCommandQueue commandQueue;
    // Whether the last frame stopped at kMaxCommandsPerFrame with commands left before a flush.
    bool frameCutShort = false;
    GLSurfaceStateCache glState;
    int screenTextureIndex = 0;
    GLSurfaceSnapshots screenSnapshots;
    std::unique_ptr<PXBatchedMeshManager> batchedMeshManager;
    PXBatchedMesh* batch = nullptr;
    GLSurfaceCommand currentCommand;

private:
    // A pen command at the current opacity; the solid one in the tool colour, the filled one
    // with `fill` as its pattern.
    GLSurfaceCommand penCommand(std::int32_t type, float x, float y, float size) const;
    GLSurfaceCommand solidPenCommand(std::int32_t type, float x, float y, float size) const;
    GLSurfaceCommand filledPenCommand(std::int32_t type, float x, float y, float size, PXTexture* fill) const;

    float projection[16] = {};
};

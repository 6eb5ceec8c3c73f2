// drawing/GLAndroidSurface.h
#pragma once

// The drawing surface for GPUs without framebuffer fetch. Solid lines and circles are rasterised
// on the CPU (AggStrokeLayer) with the "max" rule for translucent ink and the touched rows are
// uploaded into the floating layer each frame; tinted stamps emulate the maximum with a
// double-buffered floating layer and a shader that reads the other buffer; pattern fills blend
// premultiplied source-over.
//
// Solid strokes keep their own parameters, apart from the batch's, so solid strokes of different
// inks in one frame each keep their colour and size. The uploaded rows replace what the GPU drew
// into the same rows of the floating layer since the last flush: a stroke uses one kind or the
// other and every stroke ends with a flush, so solid and GPU-drawn ink never share the layer.
//
// A flush and a screen save each get a frame of their own. `saveScreen` reports the new index at
// once; so that the index is never ahead of what can be applied, everything that reads or
// restores the canvas (applying a snapshot, the colour coverage, saving to a file) first drains
// the queue, running the pending frames at once.

#include "drawing/AggStrokeLayer.h"
#include "drawing/GLDrawingSurface.h"
#include "drawing/RenderTextureDoubleBuffer.h"

#include <deque>

class GLAndroidSurface : public GLDrawingSurface {
public:
    // Null when the surface cannot be made. The first form reads the current context.
    static GLAndroidSurface* create(const engine::Size& size);
    static GLAndroidSurface* create(const engine::Size& size, const DrawingSurfaceCapabilities& capabilities);

    bool initWithSize(const engine::Size& size) override;
    void processCommands() override;
    void saveScreen() override;
    void applyScreenAtIndex(int index) override;
    float getColorCoverage(int colour) override;
    void saveSurfaceToFile(std::string path) override;
    void reset() override;

    const AggStrokeLayer& getAggLayer() const { return aggLayer; }
    RenderTextureDoubleBuffer* getDoubleBuffer() const { return doubleBuffer; }

protected:
    explicit GLAndroidSurface(const DrawingSurfaceCapabilities& capabilities);
    friend class GLDrawingSurface;

    std::unique_ptr<PXRenderTarget> createTransparentLayer(int pixelsWide, int pixelsHigh) override;
    void commandLineTo(const GLSurfaceCommand& command) override;
    void commandDrawCircle(const GLSurfaceCommand& command) override;
    void commandClear(const GLSurfaceCommand& command) override;
    void commandFlush(const GLSurfaceCommand& command) override;
    void commandSaveScreen();

    void internalDrawLineFilled() override;
    void internalDrawCircleFilled() override;
    void internalDrawRectTintedFilled() override;

private:
    void drawAgg();
    void updateGLTexture();
    // Runs frames until the queue is empty.
    void drainCommands();

    // Solid strokes collected under other parameters are rasterised first.
    void useAggCommand(const GLSurfaceCommand& command);

    AggStrokeLayer aggLayer;
    // The parameters the collected solid strokes are rasterised with.
    GLSurfaceCommand aggCommand;
    bool aggPending = false;
    bool hasQcomExtension;
    bool hasPvrtcExtension;
    RenderTextureDoubleBuffer* doubleBuffer = nullptr;
    // The slot each queued screen save copies into, oldest first.
    std::deque<int> pendingSaveSlots;
};

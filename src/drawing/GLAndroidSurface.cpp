/*
 * Runs queued surface commands frame by frame along two paths. Solid lines and circles collect as
 * points in aggLayer until drawAgg rasterizes and uploads them, while textured ones go to the base
 * class's batch and the internalDraw methods. processCommands drives both and stops at a flush or
 * save. Two pairs must stay in step: the collected points with aggCommand, and the queued save
 * commands with pendingSaveSlots.
 */
#include "drawing/GLAndroidSurface.h"

#include "platform/engine/GLStateCache.h"
#include "platform/engine/Renderer.h"

#include <cmath>

namespace {

constexpr unsigned kBlendBit = 0;

} // namespace

GLAndroidSurface* GLAndroidSurface::create(const engine::Size& size)
{
    return create(size, DrawingSurfaceCapabilities::fromContext());
}

GLAndroidSurface* GLAndroidSurface::create(const engine::Size& size, const DrawingSurfaceCapabilities& capabilities)
{
    return createSurface<GLAndroidSurface>(size, capabilities);
}

// The GL_QCOM test is a substring search, so a single extension containing that text is enough.
GLAndroidSurface::GLAndroidSurface(const DrawingSurfaceCapabilities& surfaceCapabilities)
    : GLDrawingSurface(surfaceCapabilities),
      hasQcomExtension(surfaceCapabilities.hasExtension("GL_QCOM")),
      hasPvrtcExtension(surfaceCapabilities.pvrtcSupported)
{
}

bool GLAndroidSurface::initWithSize(const engine::Size& size)
{
    // Slots left from before would be taken by the first new saves and send their copies to the
    // wrong snapshots.
    pendingSaveSlots.clear();
    if (!GLDrawingSurface::initWithSize(size)) {
        return false;
    }
    // The cast relies on createTransparentLayer making this type. The pointer is borrowed:
    // floatingLayer stays the owner, so it has to be fetched again after each initialization.
    doubleBuffer = static_cast<RenderTextureDoubleBuffer*>(floatingLayer.get());
    // The layer's rows are uploaded into the floating layer's texture, so it has exactly that
    // texture's size: whole points times whole pixels per point. A size of a fraction of a point
    // would otherwise make the layer a pixel wider than the texture and every upload fail.
    return aggLayer.init(floatingLayer->getPixelsWide(), floatingLayer->getPixelsHigh(), hasQcomExtension);
}

std::unique_ptr<PXRenderTarget> GLAndroidSurface::createTransparentLayer(int pixelsWide, int pixelsHigh)
{
    auto layer = std::make_unique<RenderTextureDoubleBuffer>();
    if (!layer->init(pixelsWide, pixelsHigh)) {
        return nullptr;
    }
    return layer;
}

// Handles one frame's worth of the queue. With line, line, flush, save, line queued, the first
// call draws two lines, the second flushes, the third saves and the fourth draws the last line.
// Without a context nothing is taken from the queue.
void GLAndroidSurface::processCommands()
{
    if (!contextAvailable()) {
        return;
    }
    syncGLCaches();
    std::size_t handled = 0;
    frameCutShort = false;
    while (!commandQueue.empty()) {
        // Tested before the next command is removed, so the rest waits in order for the next
        // frame. The flag marks this limit only, not a stop at a flush or save.
        if (handled == kMaxCommandsPerFrame) {
            frameCutShort = true;
            break;
        }
        const GLSurfaceCommand command = commandQueue.front();
        if (command.type == CMD_FLUSH || command.type == CMD_SAVE_SCREEN) {
            // The command stays at the front of the queue, and what was handled before it is drawn
            // below first.
            if (handled > 0) {
                break;
            }
            commandQueue.popFront();
            if (command.type == CMD_FLUSH) {
                commandFlush(command);
            } else {
                commandSaveScreen();
            }
            return;
        }
        commandQueue.popFront();
        switch (command.type) {
        case CMD_MOVE_TO: commandMoveTo(command); break;
        case CMD_LINE_TO: commandLineTo(command); break;
        case CMD_CIRCLE: commandDrawCircle(command); break;
        case CMD_RECT: commandDrawRect(command); break;
        case CMD_CLEAR: commandClear(command); break;
        default: break;
        }
        ++handled;
    }
    drawBatched();
    // drawAgg uploads into the floating layer's texture, so rendering to a target ends before it.
    deactivateRenderTarget();
    drawAgg();
}

void GLAndroidSurface::drainCommands()
{
    // The context is tested here as well because processCommands returns without shortening the
    // queue when there is none, and the loop would never end.
    while (!commandQueue.empty() && contextAvailable()) {
        processCommands();
    }
}

void GLAndroidSurface::commandLineTo(const GLSurfaceCommand& command)
{
    if (command.textured) {
        GLDrawingSurface::commandLineTo(command);
        return;
    }
    // Must precede adding points: if the ink changes, the points collected so far are drawn with
    // the old ink, and the new point must not be among them.
    useAggCommand(command);
    // An empty list starts at the pen, so the first segment has both its ends; later segments
    // extend the polyline by one point each.
    if (!aggLayer.hasLinePoints()) {
        aggLayer.addLinePoint(penX, penY);
    }
    penX = command.x;
    penY = command.y;
    aggLayer.addLinePoint(command.x, command.y);
}

void GLAndroidSurface::commandDrawCircle(const GLSurfaceCommand& command)
{
    if (command.textured) {
        GLDrawingSurface::commandDrawCircle(command);
        return;
    }
    // A solid circle leaves the pen where it was, unlike a line.
    useAggCommand(command);
    aggLayer.addCircleCentre(command.x, command.y);
}

// Collects strokes as long as size, colour and alpha stay equal. A red line followed by a blue
// circle makes the line be rasterized in red before the stored command becomes the blue one.
void GLAndroidSurface::useAggCommand(const GLSurfaceCommand& command)
{
    // A polyline and its dots are one shape whatever their kind; only the ink matters.
    if (aggPending && (aggCommand.size != command.size || aggCommand.color != command.color
                       || aggCommand.alpha != command.alpha)) {
        drawAgg();
    }
    aggCommand = command;
    aggPending = true;
}

// Rasterizes with the parameters of the last collected command and uploads only if the rasterizer
// reports a result. Clearing the flag lets the next solid command set new parameters without
// another draw.
void GLAndroidSurface::drawAgg()
{
    aggPending = false;
    if (aggLayer.rasterize(aggCommand.size, static_cast<float>(renderScale()), aggCommand.color, aggCommand.alpha)) {
        updateGLTexture();
    }
}

void GLAndroidSurface::updateGLTexture()
{
    int top = 0;
    int bottom = aggLayer.getHeight();
    // With PVRTC reported the test stops at its first half, so the whole height is uploaded;
    // otherwise just the touched rows are, and nothing if there are none.
    if (!hasPvrtcExtension && !aggLayer.getDirtyRows(top, bottom)) {
        return;
    }
    // Quads the engine has batched may still show the layer as it was.
    engine::Renderer::shared().flushIfUsing(doubleBuffer->getTexture());
    engine::GLStateCache::bindTexture2D(doubleBuffer->getTexture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The upload covers rows from top up to but not including bottom. For a layer 100 pixels wide
    // with rows 10 to 30 touched, it sends 20 rows starting 10 * 100 * 4 = 4000 bytes into the
    // pixels. Full-width rows of 4-byte pixels need no padding at the alignment set above.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, aggLayer.getWidth(), bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                    aggLayer.getPixels() + static_cast<std::size_t>(top) * aggLayer.getWidth() * 4);
    aggLayer.resetDirtyArea();
}

void GLAndroidSurface::commandClear(const GLSurfaceCommand& command)
{
    // Strokes queued before a clear are discarded, with the batch and the collected points alike,
    // so both device surfaces show the same picture.
    aggLayer.discardPoints();
    aggPending = false;
    GLDrawingSurface::commandClear(command);
    aggLayer.clear();
    aggLayer.resetDirtyArea();
}

void GLAndroidSurface::commandFlush(const GLSurfaceCommand& command)
{
    // Strokes still collected have to reach the floating layer before the base class flushes it;
    // the CPU copy is emptied last so that the next stroke starts blank.
    drawAgg();
    GLDrawingSurface::commandFlush(command);
    aggLayer.clear();
}

void GLAndroidSurface::saveScreen()
{
    GLSurfaceCommand command;
    command.type = CMD_SAVE_SCREEN;
    addCommand(command);
    // The slot is fixed now because the counter may have moved on by the time the command runs.
    // Slots are reused in a ring, so a save MAX_SCREEN_SNAPSHOTS later overwrites this one.
    // Commands and slots are both taken oldest first, which pairs them.
    pendingSaveSlots.push_back(screenTextureIndex % MAX_SCREEN_SNAPSHOTS);
    ++screenTextureIndex;
}

void GLAndroidSurface::commandSaveScreen()
{
    // A save without a slot copies nothing, rather than reading from an empty deque.
    if (pendingSaveSlots.empty()) {
        return;
    }
    const int slot = pendingSaveSlots.front();
    pendingSaveSlots.pop_front();
    copyCanvasToSnapshot(slot);
}

void GLAndroidSurface::applyScreenAtIndex(int index)
{
    // A snapshot whose save is still queued has to be copied before it can be restored.
    drainCommands();
    GLDrawingSurface::applyScreenAtIndex(index);
}

float GLAndroidSurface::getColorCoverage(int colour)
{
    drainCommands();
    return GLDrawingSurface::getColorCoverage(colour);
}

void GLAndroidSurface::saveSurfaceToFile(std::string path)
{
    drainCommands();
    GLDrawingSurface::saveSurfaceToFile(std::move(path));
}

void GLAndroidSurface::reset()
{
    GLDrawingSurface::reset();
    pendingSaveSlots.clear();
}

void GLAndroidSurface::internalDrawLineFilled()
{
    // A missing brush or program ends the draw before any blend state is changed.
    const GLuint brush = brushTextureName(currentCommand.size);
    if (brush == 0 || useFillProgram(PXShaderManager::kTextureFill, brush) == nullptr) {
        return;
    }
    setGLEnable(kBlendBit);
    setGLBlendEquation(GL_FUNC_ADD);
    // The factor of one suits colours already multiplied by their alpha; source alpha here would
    // apply it twice.
    engine::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch->drawTextured();
    engine::GLStateCache::bindTexture2DN(1, 0);
}

void GLAndroidSurface::internalDrawCircleFilled()
{
    // The batch already holds the circles as textured shapes, so the same draw serves both kinds.
    internalDrawLineFilled();
}

void GLAndroidSurface::internalDrawRectTintedFilled()
{
    const GLuint stamp = textureOf(currentCommand.texture);
    float colour[4];
    getFloatColor(currentCommand, true, colour);

    // Pass 1: the stamps, blended, into the back buffer only.
    const ShaderUniformLocations* blended = useProgram(PXShaderManager::kTextureAlphaTest);
    if (blended == nullptr) {
        return;
    }
    glUniform4fv(blended->u_color, 1, colour);
    glUniform1i(blended->u_texture, 0);
    engine::GLStateCache::bindTexture2D(stamp);
    setGLEnable(kBlendBit);
    setGLBlendEquation(GL_FUNC_ADD);
    glBlendColor(1.0f, 1.0f, 1.0f, currentCommand.alpha);
    // The command's alpha scales the stamp, while the stamp's own alpha decides how much of the
    // old ink remains. At command alpha 0.5, a fragment of alpha 1 gives 0.5, and a second one on
    // top gives 0.5 + 0 * 0.5 = 0.5 again, so overlaps do not build up.
    engine::GLStateCache::blendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Swapping around the draw sends it to the back buffer and then restores the roles.
    doubleBuffer->swapbuffers();
    batch->drawTextured();
    doubleBuffer->swapbuffers();

    // Passes 2 and 3: each buffer in turn becomes the maximum of the stamps and the other one.
    const ShaderUniformLocations* maximum = useProgram(PXShaderManager::kTextureAlphaMax);
    if (maximum != nullptr) {
        glUniform4fv(maximum->u_color, 1, colour);
        glUniform1i(maximum->u_texture, 0);
        glUniform1i(maximum->u_texture_test, 1);
        // The shader's result is already the final value, so it must replace the pixel and not be
        // blended with it.
        setGLDisable(kBlendBit);
        for (int pass = 0; pass < 2; ++pass) {
            // The buffer that is not being drawn to is the one sampled, since OpenGL leaves
            // reading a texture while rendering to it undefined. Two rounds bring both buffers up
            // to date, and their two swaps return front and back to their places.
            engine::GLStateCache::bindTexture2DN(1, doubleBuffer->getBackBuffer());
            batch->drawTextured();
            doubleBuffer->swapbuffers();
            batch->reverse();
        }
    }
    // Releases the buffer from the second unit, as it may be the next one drawn to.
    engine::GLStateCache::bindTexture2DN(1, 0);
    setGLEnable(kBlendBit);
    engine::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

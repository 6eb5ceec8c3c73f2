/*
 * Turns queued drawing commands into batched geometry in a transparent layer, merges that layer
 * into the canvas on a flush, and copies the canvas to and from undo snapshots. Public drawing
 * calls only record a command with the tool settings of that moment; GL work for it starts when
 * the queue is processed. Each handler adds to the shared batch, and the batch is drawn with the
 * parameters in the current command, so both must change together. Work outside the queue, such as
 * saving, wiping or going to the background, first ends the layer as render target. Drawing
 * requires a live context and both layers.
 */
#include "drawing/GLDrawingSurface.h"

#include "framework/CSMLogger.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ShaderCache.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kBlendBit = GLSurfaceStateCache::kBlendBit;

// Column-major orthographic projection of (0, 0)-(width, height) onto the whole target.
void orthographic(float width, float height, float out[16])
{
    // Clip coordinates run from -1 to 1, hence the factor 2 and the offset -1. For 800 by 600, the
    // point (400, 150) becomes (0, -0.5). Since y = 0 maps to -1, it lands in the first texture
    // row.
    for (int i = 0; i < 16; ++i) {
        out[i] = 0.0f;
    }
    out[0] = 2.0f / width;
    out[5] = 2.0f / height;
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = -1.0f;
    out[15] = 1.0f;
}

} // namespace

GLDrawingSurface::GLDrawingSurface(const DrawingSurfaceCapabilities& surfaceCapabilities)
    : capabilities(surfaceCapabilities),
      resources(surfaceCapabilities),
      batchedMeshManager(std::make_unique<PXBatchedMeshManager>())
{
    // The caches start from blending on, as the engine leaves it.
    glEnable(GL_BLEND);
    engine::GLStateCache::blendingWasSetOutside(true);
    glBlendEquation(GL_FUNC_ADD);
    scheduleUpdate();
    // Both callbacks capture this, so the destructor has to remove them before the object goes
    // away.
    auto* centre = engine::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, engine::kEventComeToBackground, [this](void*) { onComeToBackground(); });
    centre->addObserver(this, engine::kEventComeToForeground, [this](void*) { onComeToForeground(); });
}

GLDrawingSurface::~GLDrawingSurface()
{
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// Builds both layers for a size in points and can be called again to rebuild them. The content
// size is set before the checks, so it keeps the new value even when the call returns false;
// setSurfaceSize relies on its own copy of the old one.
bool GLDrawingSurface::initWithSize(const engine::Size& size)
{
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const int scale = renderScale();
    // Fractions are cut off and a size that is not finite becomes 0, which the range check
    // rejects. At scale 2, 1024.7 by 768.3 points gives layers of 2048 by 1536 pixels.
    const float width = std::isfinite(size.width) ? std::trunc(size.width) : 0.0f;
    const float height = std::isfinite(size.height) ? std::trunc(size.height) : 0.0f;
    // Checked in floating point before the casts below, because converting a float too large for
    // an int is undefined.
    if (!(width >= 1.0f && height >= 1.0f && width * scale <= 16384.0f && height * scale <= 16384.0f)) {
        return false;
    }
    const int pixelsWide = static_cast<int>(width) * scale;
    const int pixelsHigh = static_cast<int>(height) * scale;
    canvas = std::make_unique<PXRenderTarget>();
    floatingLayer = createTransparentLayer(pixelsWide, pixelsHigh);
    if (!canvas->init(pixelsWide, pixelsHigh) || !floatingLayer) {
        // Both layers go together, so contextAvailable turns false and no half-built surface is
        // drawn into.
        canvas.reset();
        floatingLayer.reset();
        return false;
    }
    // The projection stays in points although the targets are sized in pixels, so command
    // coordinates need no scaling.
    orthographic(width, height, projection);
    canvas->clear(1.0f, 1.0f, 1.0f, 1.0f);
    floatingLayer->clear(0.0f, 0.0f, 0.0f, 0.0f);
    resources.brushes().createBrushTextures(static_cast<int>(width));
    viewport = engine::Rect(0.0f, 0.0f, size.width, size.height);
    return true;
}

int GLDrawingSurface::renderScale() const
{
    const float scale = capabilities.contentScale;
    // Finite scales from 2 up are capped at 16 and truncated; the rest give 1. So 2.6 gives 2, 1.5
    // gives 1 and NaN gives 1.
    return std::isfinite(scale) && scale >= 2.0f ? static_cast<int>(std::min(scale, 16.0f)) : 1;
}

std::unique_ptr<PXRenderTarget> GLDrawingSurface::createTransparentLayer(int pixelsWide, int pixelsHigh)
{
    auto layer = std::make_unique<PXRenderTarget>();
    if (!layer->init(pixelsWide, pixelsHigh)) {
        return nullptr;
    }
    return layer;
}

void GLDrawingSurface::update(float)
{
    if (!contextAvailable()) {
        return;
    }
    processCommands();
    // The last batch may have left GL_MAX_EXT as the equation. The engine draws its own nodes
    // after this, so additive blending is put back.
    setGLBlendEquation(GL_FUNC_ADD);
    setGLEnable(kBlendBit);
    batchedMeshManager->updateFrame();
}

void GLDrawingSurface::draw(const engine::AffineTransform& toWorld)
{
    engine::GLProgram* program = engine::ShaderCache::shared().programForKey(engine::kShaderPositionTextureColor);
    if (!contextAvailable() || program == nullptr) {
        return;
    }
    const float w = std::trunc(getContentSize().width);
    const float h = std::trunc(getContentSize().height);
    // The canvas holds the picture upright (its first row is the bottom); the floating layer
    // holds surface rows top first.
    auto quad = [&](bool topRowFirst) {
        engine::V3F_C4B_T2F_Quad q{};
        const auto corner = [&](engine::V3F_C4B_T2F& v, float x, float y, float s, float t) {
            const engine::Vec2 p = toWorld.apply(engine::Vec2(x, y));
            v.x = p.x;
            v.y = p.y;
            v.r = v.g = v.b = v.a = 255;
            v.u = s;
            // In the floating layer the top corners need v = 0, because surface row 0 is its first
            // texture row; the canvas has its top at v = 1.
            v.v = topRowFirst ? 1.0f - t : t;
        };
        corner(q.tl, 0, h, 0, 1);
        corner(q.bl, 0, 0, 0, 0);
        corner(q.tr, w, h, 1, 1);
        corner(q.br, w, 0, 1, 0);
        return q;
    };
    const engine::V3F_C4B_T2F_Quad canvasQuad = quad(false);
    const engine::V3F_C4B_T2F_Quad layerQuad = quad(true);
    // The canvas replaces what is beneath it, then the layer goes over it. The layer's colours are
    // already multiplied by alpha, which the second blend mode expects.
    engine::Renderer::shared().drawQuads(program, canvas->getTexture(), engine::kBlendDisable, &canvasQuad, 1);
    engine::Renderer::shared().drawQuads(program, floatingLayer->getTexture(), engine::kBlendPremultiplied, &layerQuad, 1);
}

void GLDrawingSurface::addCommand(const GLSurfaceCommand& command)
{
    // Frames drawn now rather than a queue without end; each takes at least one command.
    while (commandQueue.size() >= kMaxQueuedCommands && contextAvailable()) {
        // The loop ends because a full queue is not empty, so each pass removes a command. Without
        // a context nothing could be removed, which is why the condition tests for it too.
        processCommands();
    }
    commandQueue.push(command);
}

void GLDrawingSurface::processCommands()
{
    if (!contextAvailable()) {
        return;
    }
    // Other nodes may have switched blending since the last frame, so the cached state is
    // refreshed before the handlers rely on it.
    syncGLCaches();
    frameCutShort = false;
    for (std::size_t handled = 0; !commandQueue.empty(); ++handled) {
        // Tested only while commands remain. Exactly 8192 queued commands finish with
        // frameCutShort false; with 8193 and no flush among the first 8192, it becomes true and
        // one waits.
        if (handled == kMaxCommandsPerFrame) {
            frameCutShort = true;
            break;
        }
        // Copied before the pop, since the handlers still need the command once the queue has let
        // go of it.
        const GLSurfaceCommand command = commandQueue.front();
        commandQueue.popFront();
        switch (command.type) {
        case CMD_MOVE_TO: commandMoveTo(command); break;
        case CMD_LINE_TO: commandLineTo(command); break;
        case CMD_CIRCLE: commandDrawCircle(command); break;
        case CMD_RECT: commandDrawRect(command); break;
        case CMD_CLEAR: commandClear(command); break;
        // Returns without the closing steps below because commandFlush has already drawn the batch
        // and ended the target. frameCutShort stays false, which also stops processCommandsToFlush
        // here.
        case CMD_FLUSH: commandFlush(command); return;
        default: break;
        }
    }
    // The batch never outlives the frame, but the pen position does, so a line can continue in the
    // next frame from where this one stopped.
    drawBatched();
    deactivateRenderTarget();
}

void GLDrawingSurface::processCommandsToFlush()
{
    do {
        // Runs at least once. A context that is gone ends the loop, as processCommands would then
        // return without touching frameCutShort.
        processCommands();
    } while (frameCutShort && contextAvailable());
}

// --- Queuing

void GLDrawingSurface::moveTo(float x, float y)
{
    GLSurfaceCommand command;
    command.type = CMD_MOVE_TO;
    command.x = x;
    command.y = y;
    addCommand(command);
}

// Opacity and size are stored in the command, so changing the tool later does not alter strokes
// that are still queued.
GLSurfaceCommand GLDrawingSurface::penCommand(std::int32_t type, float x, float y, float size) const
{
    GLSurfaceCommand command;
    command.type = type;
    command.x = x;
    command.y = y;
    command.size = size;
    command.alpha = opacity;
    return command;
}

GLSurfaceCommand GLDrawingSurface::solidPenCommand(std::int32_t type, float x, float y, float size) const
{
    GLSurfaceCommand command = penCommand(type, x, y, size);
    command.color = toolColor;
    return command;
}

GLSurfaceCommand GLDrawingSurface::filledPenCommand(std::int32_t type, float x, float y, float size,
                                                    PXTexture* fill) const
{
    GLSurfaceCommand command = penCommand(type, x, y, size);
    command.texture = fill;
    // Set even when fill is null, so such a command still takes the pattern path. drawTexture
    // differs: there a null texture means a plain rectangle.
    command.textured = true;
    return command;
}

void GLDrawingSurface::lineTo(float x, float y)
{
    addCommand(solidPenCommand(CMD_LINE_TO, x, y, toolSize));
}

void GLDrawingSurface::lineToTextureFill(float x, float y, PXTexture* fill)
{
    addCommand(filledPenCommand(CMD_LINE_TO, x, y, toolSize, fill));
}

void GLDrawingSurface::drawCircle(float x, float y)
{
    drawCircle(x, y, toolSize / 2.0f);
}

void GLDrawingSurface::drawCircle(float x, float y, float radius)
{
    // Commands carry a diameter. With a tool size of 10 the short overload passes radius 5, and
    // the size stored here is 10 again, which selects the same disc as a line of that tool.
    addCommand(solidPenCommand(CMD_CIRCLE, x, y, 2.0f * radius));
}

void GLDrawingSurface::drawCircleTextureFill(float x, float y, PXTexture* fill)
{
    drawCircleTextureFill(x, y, toolSize / 2.0f, fill);
}

void GLDrawingSurface::drawCircleTextureFill(float x, float y, float radius, PXTexture* fill)
{
    addCommand(filledPenCommand(CMD_CIRCLE, x, y, 2.0f * radius, fill));
}

void GLDrawingSurface::drawRect(float x, float y, float width, float height)
{
    GLSurfaceCommand command;
    command.type = CMD_RECT;
    command.x = x;
    command.y = y;
    command.width = width;
    command.height = height;
    command.color = toolColor;
    command.alpha = opacity;
    addCommand(command);
}

void GLDrawingSurface::clear(unsigned color)
{
    // Takes effect at once, while the clear itself waits in the queue. wipeLeftOfLine later paints
    // with this colour.
    clearColor = color;
    GLSurfaceCommand command;
    command.type = CMD_CLEAR;
    command.color = color;
    addCommand(command);
}

void GLDrawingSurface::flush()
{
    GLSurfaceCommand command;
    command.type = CMD_FLUSH;
    addCommand(command);
}

void GLDrawingSurface::drawTexture(PXTexture* texture, float x, float y, float width, float height, bool tinted,
                                   float rotation)
{
    GLSurfaceCommand command;
    command.type = CMD_RECT;
    command.x = x;
    command.y = y;
    command.width = width;
    command.height = height;
    command.color = toolColor;
    // Uses the texture's own opacity rather than the surface's, so highlighter mode does not
    // affect textures drawn this way.
    command.alpha = texture != nullptr ? texture->opacity : 1.0f;
    command.tinted = tinted;
    command.rotation = rotation;
    command.texture = texture;
    command.textured = texture != nullptr;
    addCommand(command);
}

// --- Geometry

void GLDrawingSurface::commandMoveTo(const GLSurfaceCommand& command)
{
    // Does not go through useCommand, so a move leaves the batch open and separate lines of one
    // tool can share a draw call.
    penX = command.x;
    penY = command.y;
}

// Compares what is set once per draw call. Position, width, height and rotation are left out
// because they go into the vertices. The float comparison is exact, and a NaN size differs even
// from itself, so such commands are drawn one by one.
bool GLDrawingSurface::drawsAlike(const GLSurfaceCommand& a, const GLSurfaceCommand& b)
{
    return a.type == b.type && a.textured == b.textured && a.tinted == b.tinted && a.size == b.size
           && a.color == b.color && a.alpha == b.alpha && a.texture == b.texture;
}

void GLDrawingSurface::useCommand(const GLSurfaceCommand& command)
{
    // The old batch has to be drawn before currentCommand is replaced, because drawBatched takes
    // its program, colour and texture from there.
    if (batch != nullptr && batch->getMeshCount() > 0 && !drawsAlike(currentCommand, command)) {
        drawBatched();
    }
    currentCommand = command;
}

void GLDrawingSurface::commandLineTo(const GLSurfaceCommand& command)
{
    useCommand(command);
    // The mesh gets two points more than the command's size, while the brush texture is looked up
    // by the plain size: size 10 gives 12 here and disc 10.
    lineMesh.updateVertices(penX, penY, command.x, command.y, command.size + 2.0f);
    addToBatch(lineMesh);
    penX = command.x;
    penY = command.y;
}

void GLDrawingSurface::commandDrawCircle(const GLSurfaceCommand& command)
{
    useCommand(command);
    quadMesh.updateVerticesCentered(command.x, command.y, command.size + 2.0f);
    addToBatch(quadMesh);
}

void GLDrawingSurface::commandDrawRect(const GLSurfaceCommand& command)
{
    useCommand(command);
    // A texture that occupies part of a larger image is drawn with only its frame's texture
    // coordinates.
    if (command.texture != nullptr && command.texture->getIsUsingFrameRect()) {
        const PXTexture::Rect& r = command.texture->frameRect;
        quadMesh.updateUVCoords(r.x, r.y, r.x + r.width, r.y + r.height);
    }
    quadMesh.updateVertices(command.x, command.y, command.width, command.height, command.rotation);
    addToBatch(quadMesh);
    // quadMesh is shared with circles and whole-target copies, which expect the full 0 to 1 range.
    // Leaving the frame's coordinates in place would crop the next stamp.
    quadMesh.updateUVCoords(0.0f, 0.0f, 1.0f, 1.0f);
}

void GLDrawingSurface::addToBatch(const PXMesh& mesh)
{
    if (batch != nullptr && !batch->hasRoomFor(mesh)) {
        // Drawn now, in submission order, so the split cannot change the picture.
        drawBatched();
    }
    // Also reached right after a full batch was drawn, since drawBatched sets the pointer to null.
    // A mesh from the manager may hold old geometry, so it is cleared first.
    if (batch == nullptr) {
        batch = batchedMeshManager->getMesh();
        batch->clear();
    }
    batch->addMesh(mesh);
}

void GLDrawingSurface::drawBatched()
{
    if (batch == nullptr) {
        return;
    }
    if (batch->getMeshCount() > 0) {
        // The target stays active afterwards so that several batches in a frame need not switch it
        // each time. Callers end it when they are done.
        activateRenderTarget();
        switch (currentCommand.type) {
        case CMD_LINE_TO:
            currentCommand.textured ? internalDrawLineFilled() : internalDrawLineSolid();
            break;
        case CMD_CIRCLE:
            currentCommand.textured ? internalDrawCircleFilled() : internalDrawCircleSolid();
            break;
        case CMD_RECT:
            if (!currentCommand.textured) {
                internalDrawRectSolid();
            } else if (currentCommand.tinted) {
                internalDrawRectTintedFilled();
            } else {
                internalDrawRectFilled();
            }
            break;
        default:
            break;
        }
    }
    // Emptied even if no program was usable: geometry that could not be drawn is dropped, not
    // retried.
    batch->clear();
    batch = nullptr;
}

void GLDrawingSurface::commandClear(const GLSurfaceCommand& command)
{
    // Pending geometry is discarded undrawn, since the clear would erase it anyway.
    if (batch != nullptr) {
        batch->clear();
        batch = nullptr;
    }
    deactivateRenderTarget();
    // The colour is read as 0xRRGGBB and bits above it are ignored: 0xFF8000 gives about (1.0,
    // 0.5, 0.0). The canvas stays opaque.
    canvas->clear(((command.color >> 16) & 0xFF) / 255.0f, ((command.color >> 8) & 0xFF) / 255.0f,
                  (command.color & 0xFF) / 255.0f, 1.0f);
    floatingLayer->clear(0.0f, 0.0f, 0.0f, 0.0f);
}

void GLDrawingSurface::commandFlush(const GLSurfaceCommand&)
{
    // The order matters. The batch must reach the layer before it is composited, and the layer
    // must stop being the render target before it is sampled, as GL leaves reading from the
    // texture being drawn into undefined. Only then can it be emptied.
    drawBatched();
    deactivateRenderTarget();
    setGLBlendEquation(GL_FUNC_ADD);
    setGLEnable(kBlendBit);
    drawTextureInto(*canvas, floatingLayer->getTexture(), true, true);
    floatingLayer->clear(0.0f, 0.0f, 0.0f, 0.0f);
}

// --- Drawing the batch

int GLDrawingSurface::brushDiameter(float size)
{
    // Clamped before the cast, which would be undefined for huge values. 12.7 gives 12, -3 gives
    // 0, and NaN or infinity gives 0.
    return std::isfinite(size) ? static_cast<int>(std::clamp(size, 0.0f, 65536.0f)) : 0;
}

void GLDrawingSurface::getFloatColor(const GLSurfaceCommand& command, bool premultiply, float out[4])
{
    // Premultiplying scales the three colour channels but not alpha itself: 0xFF0000 at alpha 0.25
    // becomes (0.25, 0, 0, 0.25).
    const float k = premultiply ? command.alpha / 255.0f : 1.0f / 255.0f;
    out[0] = static_cast<float>((command.color >> 16) & 0xFF) * k;
    out[1] = static_cast<float>((command.color >> 8) & 0xFF) * k;
    out[2] = static_cast<float>(command.color & 0xFF) * k;
    out[3] = command.alpha;
}

const ShaderUniformLocations* GLDrawingSurface::useProgram(const char* name)
{
    const PXShaderProgram* program = resources.shaders().getProgram(name);
    // Callers treat null as a reason to skip the draw, so a program that failed to link costs its
    // shapes but does not stop the frame.
    if (program == nullptr || !program->isLinked()) {
        return nullptr;
    }
    program->use(projection);
    return &resources.shaders().getLocations(name);
}

GLuint GLDrawingSurface::textureOf(PXTexture* texture)
{
    const PXGLTexture* made = resources.textures().getTextureAdaptor(texture);
    return made != nullptr ? made->getName() : 0;
}

void GLDrawingSurface::setPatternUniforms(const ShaderUniformLocations& l, const PXTexture* fill) const
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float uScale = 1.0f;
    float vScale = 1.0f;
    // With both scales at 1 the viewport offset and the canvas scale are skipped too, and the
    // neutral values above are sent.
    if (fill != nullptr && (fill->scaleU != 1.0f || fill->scaleV != 1.0f)) {
        offsetX = viewport.origin.x;
        offsetY = viewport.origin.y;
        const float width = getContentSize().width;
        const float height = getContentSize().height;
        // With keepAspect the vertical scale follows from the horizontal one and scaleV is
        // ignored. For 800 by 400 points, scaleU 0.5 and canvas scale 1, v is 1.0, so uScale is 2
        // and vScale is 1.
        const float v = fill->keepAspect ? (width / height) * fill->scaleU : fill->scaleV;
        uScale = 1.0f / (fill->scaleU * canvasScaleX);
        vScale = 1.0f / (v * canvasScaleY);
        // A pattern scale of 0 from a configuration would repeat without end: show one tile.
        uScale = std::isfinite(uScale) ? uScale : 1.0f;
        vScale = std::isfinite(vScale) ? vScale : 1.0f;
    }
    glUniform1f(l.u_textureOffsetX, offsetX);
    glUniform1f(l.u_textureOffsetY, offsetY);
    glUniform1f(l.u_textureUScale, uScale);
    glUniform1f(l.u_textureVScale, vScale);
}

const ShaderUniformLocations* GLDrawingSurface::useStampProgram(const char* name, GLuint stampTexture)
{
    const ShaderUniformLocations* l = useProgram(name);
    if (l == nullptr) {
        return nullptr;
    }
    float colour[4];
    getFloatColor(currentCommand, true, colour);
    // Uniforms go to the program in use, so this has to follow useProgram.
    glUniform4fv(l->u_color, 1, colour);
    glUniform1i(l->u_texture, 0);
    engine::GLStateCache::bindTexture2D(stampTexture);
    return l;
}

const ShaderUniformLocations* GLDrawingSurface::useFillProgram(const char* name, GLuint brushTexture)
{
    // Made first: a pattern's first use uploads it, which binds unit 0 over the brush.
    const GLuint pattern = textureOf(currentCommand.texture);
    const ShaderUniformLocations* l = useStampProgram(name, brushTexture);
    if (l == nullptr) {
        return nullptr;
    }
    glUniform1i(l->u_texture_fill, 1);
    setPatternUniforms(*l, currentCommand.texture);
    engine::GLStateCache::bindTexture2DN(1, pattern);
    return l;
}

void GLDrawingSurface::drawStampsMaxBlended(GLuint stampTexture)
{
    if (useStampProgram(PXShaderManager::kTextureAlphaTest, stampTexture) == nullptr) {
        return;
    }
    setGLEnable(kBlendBit);
    // Taking the maximum keeps overlapping stamps of a stroke from building up: two at alpha 0.25
    // stay at 0.25, where ordinary blending would give 0.4375. GL ignores the blend factors for
    // this equation, so none are set.
    setGLBlendEquation(GL_MAX_EXT);
    batch->drawTextured();
}

void GLDrawingSurface::drawFillMaxBlended()
{
    const GLuint brush = brushTextureName(currentCommand.size);
    // Without a disc there is no brush shape to cut the pattern with, so nothing is drawn.
    if (brush == 0 || useFillProgram(PXShaderManager::kTextureFill, brush) == nullptr) {
        return;
    }
    setGLEnable(kBlendBit);
    setGLBlendEquation(GL_MAX_EXT);
    batch->drawTextured();
    engine::GLStateCache::bindTexture2DN(1, 0);
}

GLuint GLDrawingSurface::brushTextureName(float size) const
{
    const PXGLTexture* brush = resources.brushes().getBrushTexture(brushDiameter(size));
    return brush != nullptr ? brush->getName() : 0;
}

void GLDrawingSurface::internalDrawLineSolid()
{
    drawStampsMaxBlended(brushTextureName(currentCommand.size));
}

void GLDrawingSurface::internalDrawCircleSolid()
{
    drawStampsMaxBlended(brushTextureName(currentCommand.size));
}

void GLDrawingSurface::internalDrawRectTintedFilled()
{
    drawStampsMaxBlended(textureOf(currentCommand.texture));
}

void GLDrawingSurface::internalDrawLineFilled()
{
    drawFillMaxBlended();
}

void GLDrawingSurface::internalDrawCircleFilled()
{
    drawFillMaxBlended();
}

void GLDrawingSurface::internalDrawRectSolid()
{
    const ShaderUniformLocations* l = useProgram(PXShaderManager::kPositionColor);
    if (l == nullptr) {
        return;
    }
    float colour[4];
    getFloatColor(currentCommand, true, colour);
    glUniform4fv(l->u_color, 1, colour);
    setGLEnable(kBlendBit);
    // Set explicitly because an earlier batch may have left the maximum equation. Overlapping
    // translucent rectangles therefore do build up, unlike brush stamps.
    setGLBlendEquation(GL_FUNC_ADD);
    engine::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch->draw();
}

void GLDrawingSurface::internalDrawRectFilled()
{
    const ShaderUniformLocations* l = useProgram(PXShaderManager::kPositionTexture);
    if (l == nullptr) {
        return;
    }
    glUniform1i(l->u_texture, 0);
    engine::GLStateCache::bindTexture2D(textureOf(currentCommand.texture));
    setGLEnable(kBlendBit);
    setGLBlendEquation(GL_FUNC_ADD);
    // The factor GL_ONE takes the texture's colours as already multiplied by their alpha.
    engine::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batch->drawTextured();
}

// --- GL state

void GLDrawingSurface::drawTextureInto(PXRenderTarget& target, GLuint texture, bool flip, bool blend)
{
    // Covers the target with one quad through the same projection as the strokes. Source and
    // target must be different, and the floating layer must already be ended. Blending is on again
    // when this returns.
    const ShaderUniformLocations* l = useProgram(PXShaderManager::kPositionTexture);
    if (l == nullptr) {
        return;
    }
    syncGLCaches();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // Unflipped, the first row is copied to the first row, as between canvas and snapshot.
    // Flipped, v runs from 1 to 0, turning the layer's top-first rows into the canvas's
    // bottom-first ones.
    const float top = flip ? 1.0f : 0.0f;
    const float bottom = flip ? 0.0f : 1.0f;
    PXBatchedMesh* quad = batchedMeshManager->getMesh();
    quad->clear();
    quadMesh.updateVertices(0.0f, 0.0f, std::trunc(w), std::trunc(h), 0.0f);
    quadMesh.updateUVCoords(0.0f, top, 1.0f, bottom);
    quad->addMesh(quadMesh);
    quadMesh.updateUVCoords(0.0f, 0.0f, 1.0f, 1.0f);
    target.begin();
    glUniform1i(l->u_texture, 0);
    engine::GLStateCache::bindTexture2D(texture);
    setGLBlendEquation(GL_FUNC_ADD);
    if (blend) {
        setGLEnable(kBlendBit);
        engine::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // A copy must replace the pixels. Blended, the old picture would show through wherever the
        // source is translucent.
        setGLDisable(kBlendBit);
    }
    quad->drawTextured();
    target.end();
    setGLEnable(kBlendBit);
    quad->clear();
}

// --- Adaptor

void GLDrawingSurface::setSurfaceSize(const engine::Size& size)
{
    // An unchanged size keeps the canvas, the snapshots and the queue; only the index, the canvas
    // scale and the update schedule are renewed.
    if (size != getContentSize()) {
        const engine::Size previous = getContentSize();
        deactivateRenderTarget();
        screenSnapshots.clear();
        commandQueue.clear();
        // The collected geometry is in the old size's coordinates, so it is abandoned. addToBatch
        // clears the mesh when it is handed out again.
        batch = nullptr;
        // A size the layers cannot have keeps the surface at the size it had.
        if (!initWithSize(size) && !initWithSize(previous)) {
            CSMLOG(CSMLOG_ERROR, "drawing surface cannot be rebuilt at %gx%g", previous.width, previous.height);
        }
    }
    screenTextureIndex = 0;
    unscheduleAllSelectors();
    scheduleUpdate();
    canvasScaleX = 1.0f;
    canvasScaleY = 1.0f;
}

void GLDrawingSurface::setCanvasScale(float scaleX, float scaleY)
{
    canvasScaleX = scaleX;
    canvasScaleY = scaleY;
}

void GLDrawingSurface::copyCanvasToSnapshot(int slot)
{
    PXRenderTarget* snapshot = screenSnapshots.slotForSaving(slot, canvas->getPixelsWide(), canvas->getPixelsHigh());
    if (snapshot != nullptr) {
        drawTextureInto(*snapshot, canvas->getTexture(), false, false);
    }
}

void GLDrawingSurface::saveScreen()
{
    // Queued strokes up to the next flush belong in the picture being saved, so they are drawn
    // first.
    processCommandsToFlush();
    const int slot = screenTextureIndex % MAX_SCREEN_SNAPSHOTS;
    if (contextAvailable()) {
        copyCanvasToSnapshot(slot);
    } else {
        // Without a context there is no copy; the slot must not keep a picture from 7 saves ago.
        screenSnapshots.forget(slot);
    }
    // Counts saves, not slots, and advances even when no copy was made, so indices stay in step
    // with the caller's. With seven slots, the eighth save from index 0 goes to slot 0 again.
    ++screenTextureIndex;
}

void GLDrawingSurface::applySnapshotSlot(int slot)
{
    // Index 0 (the blank canvas) and slots without a saved picture leave the canvas as it is.
    PXRenderTarget* snapshot = screenSnapshots.saved(slot);
    if (snapshot == nullptr || !contextAvailable()) {
        return;
    }
    // Replaces the canvas only. The floating layer and any queued commands are left alone and can
    // still be added on top later.
    drawTextureInto(*canvas, snapshot->getTexture(), false, false);
}

void GLDrawingSurface::applyScreenAtIndex(int index)
{
    if (index < 0) {
        return;
    }
    screenTextureIndex = index;
    // A save raises the index after writing, so index n belongs to slot (n - 1) % 7: index 1 reads
    // slot 0, and so does index 8. The next save after going back overwrites the slot that
    // followed.
    applySnapshotSlot(index >= 1 ? (index - 1) % MAX_SCREEN_SNAPSHOTS : -1);
}

std::vector<unsigned char> GLDrawingSurface::readSnapshotPixels(int slot)
{
    return screenSnapshots.readPixels(slot);
}

void GLDrawingSurface::saveSurfaceToFile(std::string path)
{
    processCommandsToFlush();
    if (!contextAvailable()) {
        return;
    }
    if (!GLSurfaceSnapshots::saveToFile(*canvas, path)) {
        CSMLOG(CSMLOG_ERROR, "drawing cannot be saved to %s", path.c_str());
    }
}

float GLDrawingSurface::getColorCoverage(int colour)
{
    if (!contextAvailable()) {
        return 0.0f;
    }
    // Measures the canvas as it stands; queued commands and the unflushed stroke do not count.
    return GLSurfaceSnapshots::colorCoverage(canvas->readPixels(), colour);
}

void GLDrawingSurface::wipeLeftOfLine(const engine::Vec2& a, const engine::Vec2& b)
{
    processCommandsToFlush();
    if (!contextAvailable()) {
        return;
    }
    const ShaderUniformLocations* l = useProgram(PXShaderManager::kPositionColor);
    if (l == nullptr) {
        return;
    }
    syncGLCaches();
    // The canvas is upright in GL terms: surface y becomes height - y.
    const float h = getContentSize().height;
    struct Triangle : PXMesh {
        Triangle(float h, const engine::Vec2& a, const engine::Vec2& b)
        {
            // The first corner is the surface's top left, which lies at y = h in the upright
            // canvas. In a surface 600 high, a point at y = 100 goes to 500. The area wiped is the
            // triangle between that corner, a and b.
            vertices = {{0.0f, h, 0, 0}, {a.x, h - a.y, 0, 0}, {b.x, h - b.y, 0, 0}};
            indices = {0, 1, 2};
        }
    } triangle(h, a, b);
    PXBatchedMesh* mesh = batchedMeshManager->getMesh();
    mesh->clear();
    mesh->addMesh(triangle);
    const GLfloat colour[4] = {((clearColor >> 16) & 0xFF) / 255.0f, ((clearColor >> 8) & 0xFF) / 255.0f,
                               (clearColor & 0xFF) / 255.0f, 1.0f};
    canvas->begin();
    glUniform4fv(l->u_color, 1, colour);
    // The clear colour overwrites the pixels outright. Blending is switched on again below because
    // the other draws expect it.
    setGLDisable(kBlendBit);
    mesh->draw();
    setGLEnable(kBlendBit);
    canvas->end();
    mesh->clear();
    // The stroke in progress goes as a whole, not just the part inside the triangle.
    floatingLayer->clear(0.0f, 0.0f, 0.0f, 0.0f);
}

// --- Loss and return of the context

void GLDrawingSurface::onComeToBackground()
{
    if (!contextAvailable()) {
        return;
    }
    deactivateRenderTarget();
    if (batch != nullptr) {
        // Geometry of a frame in progress is drawn before the pictures are saved.
        drawBatched();
        // Needed a second time, since drawBatched makes the layer the render target again.
        deactivateRenderTarget();
    }
    canvas->saveContents();
    floatingLayer->saveContents();
    screenSnapshots.saveContents();
    // Comes last: the pictures above can only be read back while the context and its objects still
    // exist.
    resources.release();
}

void GLDrawingSurface::onComeToForeground()
{
    // Ignores a return to the foreground without a preceding release, where restoring would
    // replace live pictures with old copies.
    if (!resources.isLost() || !canvas || !floatingLayer) {
        return;
    }
    // A new context starts with the GL defaults; the caches must match them.
    glState.resetForNewContext();
    canvas->restoreContents();
    floatingLayer->restoreContents();
    screenSnapshots.restoreContents();
    // Receives the width in whole points, the same value initWithSize uses for the brush textures.
    resources.restore(static_cast<int>(getWidth()));
}

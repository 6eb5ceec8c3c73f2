/*
 * Turns the player's touches and replayed commands into strokes on one GL surface. Both ways queue
 * their tool settings, which penDown applies just before a stroke, and both draw through penDown,
 * penMove and penUp, where drawScale and drawOffset map the drawing's coordinates onto the area.
 * Touches are also written as commands to drawingTarget. blankOf and blankColor note that the
 * canvas holds nothing but one clear; strokes, tears, resizes and resets drop that note. The tool
 * manager is shared by all areas and lives as long as liveAreas is above zero.
 */
#include "screens/DrawingArea.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "drawing/DrawingToolFactories.h"
#include "drawing/DrawingToolManager.h"
#include "drawing/DrawingToolSize.h"
#include "drawing/GLAndroidSurface.h"
#include "drawing/GLNVSurface.h"
#include "drawing/IDrawingTool.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "model/ViewMetrics.h"

#include "platform/engine/Configuration.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kWhite = 0xFFFFFFFF;

// Clears paint the colour's red, green and blue; a track's top byte changes no pixel.
bool sameClearColour(unsigned a, unsigned b)
{
    // 0xFFFFFFFF and 0x00FFFFFF count as the same white.
    return (a & 0xFFFFFFu) == (b & 0xFFFFFFu);
}

// Areas alive: the first makes the shared tool catalogue, the last tears it down, so no area
// is left holding a tool another one deleted.
int liveAreas = 0;

float drawingRecorderUsage()
{
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    // Without a gameboard model the usage reads as 0, so penDown never takes the recorder for
    // full.
    return model ? model->getDrawingRecorderUsagePercentage() : 0.0f;
}

void post(const char* name)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name);
}

bool isUsableSide(float side)
{
    // Refuses zero, negative, infinite and NaN sides; setDrawingSize divides by the sides it has
    // tested here.
    return std::isfinite(side) && side > 0.0f;
}

} // namespace

DrawingArea* DrawingArea::drawingAreaWithSize(const engine::Size& size)
{
    return engine::autoreleaseInitialised(new DrawingArea(),
                                          [&](DrawingArea& area) { return area.initWithSize(size); });
}

DrawingArea::DrawingArea() : normalizedSize(DrawingToolSize::DEFAULT_SIZE)
{
    toolManager = DrawingToolManager::sharedToolManager();
    // The test sees the count before it is raised, so only the area that finds 0 registers the
    // factories and loads the tools.
    if (liveAreas++ == 0) {
        DrawingToolFactories::registerAll(ViewMetrics::isLargeScreen());
        toolManager->initializeFromHost();
    }
}

DrawingArea::~DrawingArea()
{
    unscheduleAllSelectors();
    // The tool is ended while both it and the surface still exist, before the manager may be
    // destroyed below. The surface is still null when the set-up failed before one was made.
    if (currentTool != nullptr && surface != nullptr) {
        currentTool->end(surface);
    }
    if (--liveAreas == 0) {
        DrawingToolManager::destroy();
    }
}

bool DrawingArea::initLayer(const engine::Size& size)
{
    if (!engine::Layer::init() || !isUsableSide(size.width) || !isUsableSide(size.height)) {
        return false;
    }
    areaSize = size;
    // Until a drawing of another size is played in, the drawing and the area are the same size.
    scaledDrawingSize = size;
    setContentSize(size);
    setTouchEnabled(true);
    pageTear = engine::Sprite::createWithSpriteFrameName(kPageTearFrame);
    // The tear picture is optional: without it the wipe still runs, only nothing is seen tearing.
    if (pageTear) {
        pageTear->setVisible(false);
        // Anchored at its top left corner, which placeChildren puts at the area's top left, so
        // that scaling makes it grow from there.
        pageTear->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        addChild(pageTear.get(), 1);
    }
    return true;
}

bool DrawingArea::initWithSize(const engine::Size& size)
{
    // The kind of surface depends on what the GL driver offers; both are handed on to the same
    // set-up.
    if (engine::Configuration::shared().checkForGLExtension(kNVFetchExtension)) {
        return initWithSurface(size, GLNVSurface::create(size));
    }
    return initWithSurface(size, GLAndroidSurface::create(size));
}

void DrawingArea::applyDefaultSurfaceToolSize()
{
    // The tool size is relative to the area's width, so this has to be repeated whenever the area
    // changes size.
    surface->setToolSize(DrawingToolSize::scaleSizeToScreen(DrawingToolSize::DEFAULT_SIZE, areaSize.width));
}

void DrawingArea::placeChildren()
{
    surfaceNode->setPosition(areaSize.width * 0.5f, areaSize.height * 0.5f);
    if (pageTear) {
        pageTear->setPosition(0.0f, areaSize.height);
    }
}

void DrawingArea::resizeDrawingArea(const engine::Size& size, int mode)
{
    resizeMode = mode;
    // An unusable size keeps the present one, but the new mode is still taken and the rest of the
    // method runs with the old size.
    if (isUsableSide(size.width) && isUsableSide(size.height)) {
        areaSize = size;
    }
    scaledDrawingSize = areaSize;
    setContentSize(areaSize);
    placeChildren();
    // After a resize the canvas is no longer known to hold just the last clear, so the next clear
    // must really draw.
    blankOf = false;
    surfaceAdaptor->setSurfaceSize(areaSize);
    applyDefaultSurfaceToolSize();
}

void DrawingArea::registerWithTouchDispatcher()
{
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

// --- Recording

void DrawingArea::record(DrawingCommand& command)
{
    // Without a target the command is dropped. The target gets a pointer to the caller's own
    // command, which is valid only during this call.
    if (!drawingTarget.empty()) {
        drawingTarget(&command);
    }
}

// Settings are only queued here: updateToolSettings applies them at the next pen down. The
// player's settings and replayed ones wait in separate queues, so neither changes the other's tool
// before its turn.
void DrawingArea::addCommand(DrawingCommand&& command, bool recordIt)
{
    (recordIt ? localSettings : remoteSettings).push_back(std::move(command));
}

void DrawingArea::setToolSize(int size, bool recordIt)
{
    DrawingCommand command(DrawingCommandType::PEN_SIZE);
    command.size = size;
    addCommand(std::move(command), recordIt);
}

void DrawingArea::setToolColor(unsigned color, bool recordIt)
{
    DrawingCommand command(DrawingCommandType::PEN_COLOR);
    // Only red, green and blue are kept: 0xFF336699 is queued as 0x336699.
    command.color = color & 0xFFFFFFu;
    addCommand(std::move(command), recordIt);
}

void DrawingArea::setTool(int toolId, bool recordIt)
{
    DrawingCommand command(DrawingCommandType::DRAWING_TOOL);
    command.toolId = toolId;
    // The id changes at once, while currentTool changes only when the queue is applied. getTool
    // goes by the id, so it already answers with the newly chosen tool before the next stroke.
    currentToolId = toolId;
    addCommand(std::move(command), recordIt);
}

void DrawingArea::setEraserEnabled(bool on, bool recordIt)
{
    addCommand(DrawingCommand(on ? DrawingCommandType::ERASER : DrawingCommandType::ACTIVATE_PEN), recordIt);
}

void DrawingArea::setToolVisualId(const std::string& visualId, bool recordIt)
{
    DrawingCommand command(DrawingCommandType::VISUAL_ID);
    command.visualId = visualId;
    addCommand(std::move(command), recordIt);
}

void DrawingArea::selectTool(int toolId)
{
    // The old tool is ended before the new one starts, as both work on the same surface.
    if (currentTool != nullptr) {
        currentTool->end(surface);
    }
    currentTool = toolManager->getTool(toolId);
    // An id without a tool leaves currentTool null, and penDown then draws nothing. A tool that is
    // found takes over the present size, since a size setting may have come before it.
    if (currentTool != nullptr) {
        currentTool->start(surface);
        currentTool->setNormalizedSize(normalizedSize);
    }
}

void DrawingArea::applySetting(const DrawingCommand& setting)
{
    namespace T = DrawingCommandType;
    switch (setting.type) {
    case T::PEN_SIZE:
        normalizedSize = DrawingToolSize::clampNormalizedSize(setting.size);
        // Scaled by the width of the fitted drawing and not of the area, so line widths shrink
        // along with a drawing that is shown smaller.
        surface->setToolSize(DrawingToolSize::scaleSizeToScreen(normalizedSize, scaledDrawingSize.width));
        if (currentTool != nullptr) {
            currentTool->setNormalizedSize(normalizedSize);
        }
        break;
    case T::DRAWING_TOOL:
        selectTool(setting.toolId);
        break;
    case T::PEN_COLOR:
        // A colour goes only to the tool current at this moment, so the queue's order counts: a
        // tool change must come before the colour meant for it.
        if (currentTool != nullptr) {
            currentTool->setColor(setting.color, surface);
        }
        break;
    case T::ERASER:
        // The eraser is switched only on a real change; repeated eraser commands don't disturb the
        // tool.
        if (currentTool != nullptr && !currentTool->getEraserEnabled()) {
            currentTool->setEraserEnabled(true, surface);
        }
        break;
    case T::ACTIVATE_PEN:
        if (currentTool != nullptr && currentTool->getEraserEnabled()) {
            currentTool->setEraserEnabled(false, surface);
        }
        break;
    case T::VISUAL_ID:
        if (currentTool != nullptr) {
            std::string visualId = setting.visualId;
            currentTool->setVisualId(visualId);
        }
        break;
    default:
        break;
    }
}

void DrawingArea::updateToolSettings(bool recordIt)
{
    // The queue is chosen by who is drawing now, not by `recordIt`; the other queue is left
    // waiting. Each setting is recorded as it is applied, so in the track it stands ahead of the
    // pen down, which touchBegan records afterwards.
    std::vector<DrawingCommand>& queue = isInteractive ? localSettings : remoteSettings;
    for (DrawingCommand& setting : queue) {
        applySetting(setting);
        if (recordIt) {
            record(setting);
        }
    }
    queue.clear();
}

// --- Pen

void DrawingArea::penDown(float x, float y, bool recordIt)
{
    // Comes first because a queued setting may change the tool tested next. The settings are used
    // up even when the stroke is then refused.
    updateToolSettings(recordIt);
    if (currentTool == nullptr) {
        return;
    }
    // A full recorder refuses only strokes that are to be recorded; replayed ones don't depend on
    // it. penIsDown stays false, which tells touchBegan to record no pen down.
    if (recordIt && drawingRecorderUsage() >= 1.0f) {
        return;
    }
    penIsDown = true;
    blankOf = false;
    currentTool->setAffineValues(drawOffset.x, drawOffset.y, drawScale.x, drawScale.y);
    // Maps from the drawing to the area: with a scale of 0.5 and an offset of 20, an x of 100
    // lands at 70.
    currentTool->onTouchDown(x * drawScale.x + drawOffset.x, y * drawScale.y + drawOffset.y, surface);
}

void DrawingArea::penMove(float x, float y)
{
    // A move without an accepted pen down, such as one after a refused stroke, draws nothing.
    if (!penIsDown || currentTool == nullptr) {
        return;
    }
    currentTool->setAffineValues(drawOffset.x, drawOffset.y, drawScale.x, drawScale.y);
    currentTool->onTouchMove(x * drawScale.x + drawOffset.x, y * drawScale.y + drawOffset.y, surface);
}

void DrawingArea::penUp()
{
    if (!penIsDown) {
        return;
    }
    penIsDown = false;
    if (currentTool != nullptr) {
        currentTool->onTouchUp();
    }
    // Flushed before saving, so that the snapshot holds the finished stroke. Listeners are told
    // last, when the snapshot exists.
    surface->flush();
    surfaceAdaptor->saveScreen();
    post(GameboardNotificationName::kPenUp);
}

// --- Touches

engine::Vec2 DrawingArea::convertToSurfaceSpace(const engine::Vec2& viewPoint) const
{
    // Node space counts y up from the bottom, the track counts it down from the top: in an area
    // 300 high, a node y of 120.6 becomes 179.4 and is kept as 179.
    const engine::Vec2 inNode = surfaceNode->convertToNodeSpace(engine::Director::sharedDirector()->convertToGL(viewPoint));
    // Whole units, as the track keeps them: the drawer's canvas is then the one every replay
    // of the track draws.
    return engine::Vec2(std::trunc(inNode.x), std::trunc(areaSize.height - inNode.y));
}

bool DrawingArea::touchBegan(engine::Touch* touch)
{
    // With the pen already down a second finger is refused, so strokes never interleave, and no
    // stroke starts while the page is being torn.
    if (!isInteractive || tearRunning || penIsDown) {
        return false;
    }
    const engine::Vec2 inNode =
        surfaceNode->convertToNodeSpace(engine::Director::sharedDirector()->convertToGL(touch->getLocationInView()));
    const engine::Size& nodeSize = surfaceNode->getContentSize();
    // The left and lower edges belong to the canvas, the right and upper ones don't.
    if (!(inNode.x >= 0.0f && inNode.x < nodeSize.width && inNode.y >= 0.0f && inNode.y < nodeSize.height)) {
        return false;
    }
    // The size is stated once, ahead of the first stroke, and again after a reset or a replayed
    // size. It has to come before penDown, which records the queued settings and scales the pen
    // size by the drawing size set here.
    if (sizeNotRecorded) {
        sizeNotRecorded = false;
        DrawingCommand size(DrawingCommandType::SET_SIZE);
        size.width = areaSize.width;
        size.height = areaSize.height;
        // Drawn as its replay will draw it: at this canvas's own scale, whatever played in before.
        setDrawingSize(size.width, size.height);
        record(size);
    }
    const engine::Vec2 p = convertToSurfaceSpace(touch->getLocationInView());
    penDown(p.x, p.y, true);
    // Recorded only if penDown accepted the stroke. The touch is claimed either way; after a
    // refusal its moves and its end are ignored, since penIsDown is false.
    if (penIsDown) {
        DrawingCommand down(DrawingCommandType::PEN_DOWN);
        down.x = p.x;
        down.y = p.y;
        record(down);
    }
    post(GameboardNotificationName::kPenDown);
    return true;
}

void DrawingArea::moveTo(const engine::Vec2& viewPoint)
{
    // The same whole-unit point is both drawn and recorded, so the track holds exactly what was
    // drawn.
    const engine::Vec2 p = convertToSurfaceSpace(viewPoint);
    penMove(p.x, p.y);
    DrawingCommand move(DrawingCommandType::MOVE_PEN);
    move.x = p.x;
    move.y = p.y;
    record(move);
}

void DrawingArea::touchMoved(engine::Touch* touch)
{
    // A touch that hasn't moved adds no command to the track.
    if (!penIsDown || touch->getLocationInView() == touch->getPreviousLocationInView()) {
        return;
    }
    moveTo(touch->getLocationInView());
}

void DrawingArea::touchEnded(engine::Touch* touch)
{
    if (!penIsDown) {
        return;
    }
    // A last change of place that comes with the lift is drawn first, so the stroke reaches the
    // point where the finger left.
    if (touch->getLocationInView() != touch->getPreviousLocationInView()) {
        moveTo(touch->getLocationInView());
    }
    // penUp saves the snapshot, so it must run before the snapshot's index is read for the
    // recorded command.
    penUp();
    DrawingCommand up(DrawingCommandType::PEN_UP);
    up.bufferIndex = surfaceAdaptor->getScreenTextureIndex();
    record(up);
}

void DrawingArea::touchCancelled(engine::Touch* touch)
{
    // A cancelled touch ends as a normal one: the part already drawn stays, and its pen up is
    // recorded.
    touchEnded(touch);
}

// --- Fit, clear, trash

void DrawingArea::setDrawingSize(float width, float height)
{
    if (!isUsableSide(width) || !isUsableSide(height)) {
        return;
    }
    // The smaller of these two ratios is the scale at which the whole drawing fits. For an area of
    // 300 by 400 and a drawing of 600 by 1000, rw is 0.5, rh is 0.4 and their difference d is 0.1.
    const float rw = areaSize.width / width;
    const float rh = areaSize.height / height;
    const double d = std::fabs(static_cast<double>(rh) - static_cast<double>(rw));
    float a = 1.0f;
    float b = 1.0f;
    // RESIZE_FILL enlarges both axes by 1 + d, RESIZE_UNIFORM keeps the plain fit, and other modes
    // stretch by two different amounts. With d at 0.1 that is 1.1 for fill, and 1.02 and 1.08 for
    // the uneven stretch.
    if (resizeMode == RESIZE_FILL) {
        a = b = static_cast<float>(1.0 + d);
    } else if (resizeMode != RESIZE_UNIFORM) {
        a = static_cast<float>(1.0 + 0.2 * d);
        b = static_cast<float>(1.0 + 0.8 * d);
    }
    // The larger stretch b goes to the axis with room to spare. In the example height is the tight
    // side, so the uneven mode gives 0.4 * 1.08 = 0.432 across and 0.4 * 1.02 = 0.408 down.
    drawScale = rw < rh ? engine::Vec2(rw * a, rw * b) : engine::Vec2(rh * b, rh * a);
    scaledDrawingSize = engine::Size(width * drawScale.x, height * drawScale.y);
    // Centres the drawing. The uniform fit of the example is 240 by 400, with an offset of 30
    // across and 0 down; a stretched drawing may exceed the area, and its offset is then negative.
    drawOffset = engine::Vec2((areaSize.width - scaledDrawingSize.width) * 0.5f,
                              (areaSize.height - scaledDrawingSize.height) * 0.5f);
    surfaceAdaptor->setViewport(engine::Rect(drawOffset.x, drawOffset.y, scaledDrawingSize.width, scaledDrawingSize.height));
    // The height is compared with what the drawing would have at the area's full width, so a
    // uniform fit gives two equal factors: 240 / 300 and 400 / 500 are both 0.8.
    surfaceAdaptor->setCanvasScale(scaledDrawingSize.width / areaSize.width,
                                   scaledDrawingSize.height / (areaSize.width * height / width));
}

void DrawingArea::clear(unsigned color, bool recordIt)
{
    // Recorded before the test for a blank canvas, so the track keeps the clear even when no
    // redraw is needed.
    if (recordIt) {
        DrawingCommand command(DrawingCommandType::CLEAR);
        command.color = color;
        command.bufferIndex = -1;
        record(command);
    }
    // A clear of a canvas that holds nothing but the same clear changes no pixel: a flood of
    // them costs one redraw of the canvas.
    if (blankOf && sameClearColour(blankColor, color)) {
        return;
    }
    surface->clear(color);
    blankOf = true;
    blankColor = color;
}

void DrawingArea::trashDrawing()
{
    blankOf = false;
    post(GameboardNotificationName::kPauseForTrash);
    if (pageTear) {
        pageTear->setScale(0.0f);
        pageTear->setVisible(true);
    }
    tearElapsed = 0.0f;
    tearRunning = true;
    // From here each tick runs updateTrashAnim, until the last one calls finishTear. touchBegan
    // refuses strokes as long as tearRunning is set.
    schedule(engine::scheduleSelector(&DrawingArea::updateTrashAnim), kTearTickSeconds);
    CSMBridgeGameToApp::getBridge()->playSound(kTrashSound, std::string());
}

void DrawingArea::updateTrashAnim(float dt)
{
    if (!tearRunning) {
        return;
    }
    tearElapsed += dt;
    // Capped at 1, so a late tick can't carry the tear past its end.
    const float t = std::min(tearElapsed / tearDuration, 1.0f);
    // Without the art the tear is as large as the area; the wipe needs only its proportions.
    const engine::Size tear = pageTear ? pageTear->getContentSize() : areaSize;
    const float tearWidth = tear.width > 0.0f ? tear.width : areaSize.width;
    const float tearHeight = tear.height > 0.0f ? tear.height : areaSize.height;
    // The tear grows from nothing to four times the area's width. With an area 300 wide and a
    // picture 100 wide, s is 6 halfway and 12 at the end.
    const float s = areaSize.width / tearWidth * 4.0f * t;
    if (pageTear) {
        pageTear->setScale(s);
    }
    if (t < 1.0f) {
        // Wipes the triangle between the corner and the line joining the ends of the tear's two
        // edges, so the canvas empties in step with the picture.
        surfaceAdaptor->wipeLeftOfLine(engine::Vec2(0.0f, s * tearHeight), engine::Vec2(s * tearWidth, 0.0f));
        return;
    }
    // The last tick wipes everything: a flat tear image's triangle would leave the far corner.
    const float beyond = 2.0f * (areaSize.width + areaSize.height);
    surfaceAdaptor->wipeLeftOfLine(engine::Vec2(0.0f, beyond), engine::Vec2(beyond, 0.0f));
    finishTear();
}

void DrawingArea::finishTear()
{
    unschedule(engine::scheduleSelector(&DrawingArea::updateTrashAnim));
    // Lowered before the notification, so that listeners find the area ready for strokes again.
    tearRunning = false;
    if (pageTear) {
        pageTear->setVisible(false);
    }
    post(GameboardNotificationName::kUnpauseForTrash);
}

// Settings and clears are passed on with `recordIt` false, so that playing a track doesn't write
// them into it again. The settings wait in remoteSettings for a pen down made while the area isn't
// interactive. A command of an unknown type changes nothing and returns false.
bool DrawingArea::replayCommand(const DrawingCommand& command, bool instant)
{
    namespace T = DrawingCommandType;
    switch (command.type) {
    case T::SET_SIZE:
        setDrawingSize(command.width, command.height);
        // A drawing played in may have another canvas (a picture's track has the reference one):
        // the player's next stroke states this canvas again, so what follows reads at its scale.
        sizeNotRecorded = true;
        return true;
    case T::PEN_SIZE: setToolSize(command.size, false); return true;
    case T::PEN_COLOR: setToolColor(command.color, false); return true;
    case T::PEN_DOWN: penDown(command.x, command.y); return true;
    case T::PEN_UP: penUp(); return true;
    case T::ERASER: setEraserEnabled(true, false); return true;
    case T::ACTIVATE_PEN: setEraserEnabled(false, false); return true;
    case T::TRASH:
        // Instant playback skips the animation and goes straight to white. The test for a running
        // tear is needed because a clear during a tear sets blankOf again; a trash that arrives
        // then starts the tear over.
        if (instant || (blankOf && sameClearColour(blankColor, kWhite) && !tearRunning)) {
            // Tearing a blank page shows nothing: it is the clear it ends in.
            clear(kWhite, false);
        } else {
            trashDrawing();
        }
        return true;
    case T::DRAWING_TOOL: setTool(command.toolId, false); return true;
    case T::CLEAR: clear(command.color, false); return true;
    case T::VISUAL_ID: setToolVisualId(command.visualId, false); return true;
    case T::MOVE_PEN: penMove(command.x, command.y); return true;
    default: return false;
    }
}

IDrawingTool* DrawingArea::getTool() const
{
    // Looked up by the chosen id, not taken from currentTool, which may lag behind until the next
    // pen down.
    return toolManager->getTool(currentToolId);
}

void DrawingArea::reset()
{
    // The next drawing's first stroke has to state the canvas size again.
    sizeNotRecorded = true;
    penIsDown = false;
    tearRunning = false;
    if (pageTear) {
        pageTear->setVisible(false);
    }
    // Settings still waiting belong to the drawing that is being dropped and mustn't reach the
    // next one's first stroke.
    localSettings.clear();
    remoteSettings.clear();
    surfaceAdaptor->reset();
    // Without this the clear below could take the canvas for already white and skip the redraw.
    blankOf = false;
    // The same size keeps the canvas: this restarts the snapshot numbering and the canvas scale.
    surfaceAdaptor->setSurfaceSize(areaSize);
    clear(kWhite);
    drawScale = engine::Vec2(1.0f, 1.0f);
    drawOffset = engine::Vec2(0.0f, 0.0f);
    scaledDrawingSize = areaSize;
    // Pattern fills of local drawing are placed on the whole area, not on the last replay's fit.
    surfaceAdaptor->setViewport(engine::Rect(0.0f, 0.0f, areaSize.width, areaSize.height));
    if (currentTool != nullptr) {
        // The old tool is ended and reset while it is still known. Setting it to null keeps
        // selectTool from ending it a second time.
        currentTool->end(surface);
        currentTool->reset();
        currentTool = nullptr;
    }
    currentToolId = DrawingToolManager::PENCIL;
    // Set before selectTool, which hands this size to the pencil it starts.
    normalizedSize = DrawingToolSize::DEFAULT_SIZE;
    selectTool(currentToolId);
    if (currentTool != nullptr) {
        // Black is given to the tool directly; it needn't wait in a queue for the next pen down.
        currentTool->setColor(0, surface);
    }
    applyDefaultSurfaceToolSize();
    // Stops the ticks of a tear that was still running; its flag and picture were put away above.
    unscheduleAllSelectors();
}

#include "TrackRender.h"

#include "RenderHost.h"
#include "drawing/DrawingSurfaceCapabilities.h"
#include "drawing/GLAndroidSurface.h"
#include "drawing/GLNVSurface.h"
#include "framework/FileManager.h"
#include "platform/engine/AffineTransform.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/RefPtr.h"
#include "records/DrawingParser.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingAreaCommandSink.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// What the guesser's device shows: the surface node draws its canvas and, over it, the stroke in
// progress; here into an offscreen target of the canvas's size, so the window does not matter.
TrackRender::Frame composite(GLDrawingSurface& surface, engine::RenderTexture& target)
{
    target.beginWithClear(1.0f, 1.0f, 1.0f, 1.0f);
    surface.draw(engine::AffineTransform::identity());
    target.end();
    engine::Image image = target.newImage();
    TrackRender::Frame frame;
    frame.width = image.getWidth();
    frame.height = image.getHeight();
    frame.rgba = image.getData();
    return frame;
}

// The commands of the whole track, counted from the start; playback is back at the start after.
long countCommands(DrawingParser& parser)
{
    std::vector<std::shared_ptr<DrawingCommand>> out;
    long count = 0;
    while (parser.getIsPlaying() && parser.getIsValid()) {
        out.clear();
        parser.readNextCommand(out);
        count += static_cast<long>(out.size());
    }
    parser.reset();
    return count;
}

// The area's replay, telling whether a step delivered anything.
class CountingReplay : public DrawingCommandSink {
public:
    explicit CountingReplay(DrawingAreaCommandSink& replay) : replay(replay) {}
    void onDrawingCommand(const DrawingCommand& command) override
    {
        ++delivered;
        replay.onDrawingCommand(command);
    }
    long delivered = 0;

private:
    DrawingAreaCommandSink& replay;
};

// Runs the surface's queued frames until its queue is empty (a flush ends a frame, so several may
// be due); false when a frame takes nothing from the queue, which would then never empty.
bool drain(GLDrawingSurface& surface, float dt)
{
    while (surface.getQueuedCommandCount() > 0) {
        const std::size_t before = surface.getQueuedCommandCount();
        surface.update(dt);
        if (surface.getQueuedCommandCount() >= before) {
            return false;
        }
    }
    return true;
}

} // namespace

GLDrawingSurface* TrackRender::createSurface(Surface kind, const engine::Size& size, std::string& error)
{
    DrawingSurfaceCapabilities capabilities = DrawingSurfaceCapabilities::fromContext();
    capabilities.contentScale = 1.0f;
    GLDrawingSurface* made = nullptr;
    if (kind == Surface::Fetch) {
        // A device chooses this surface only for the NV extension; the EXT one offers the same
        // reads of the framebuffer, which is what desktop Mesa has.
        if (capabilities.fetchDialect == PXFetchDialect::None &&
            capabilities.hasExtension("GL_EXT_shader_framebuffer_fetch")) {
            capabilities.fetchDialect = PXFetchDialect::EXT;
        }
        if (capabilities.fetchDialect == PXFetchDialect::None) {
            error = "this GL ES context has no framebuffer fetch";
            return nullptr;
        }
        made = GLNVSurface::create(size, capabilities);
    } else {
        capabilities.fetchDialect = PXFetchDialect::None;
        made = GLAndroidSurface::create(size, capabilities);
    }
    if (made == nullptr) {
        error = "the drawing surface could not be made";
    }
    return made;
}

bool TrackRender::render(const std::vector<unsigned char>& track, Frame& picture, std::string& error, float fps,
                         const std::function<bool(const Frame&, long, long)>& frameSink)
{
    trackInvalid = false;
    DrawingParser parser;
    parser.setData(track);
    if (!parser.getIsValid()) {
        trackInvalid = true;
        error = "not a valid drawing track";
        return false;
    }
    const double canvasWidth = parser.getMetaNumber("width");
    const double canvasHeight = parser.getMetaNumber("height");
    if (!(canvasWidth >= 1.0 && canvasHeight >= 1.0)) {
        trackInvalid = true;
        error = "the track has no canvas size";
        return false;
    }
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        error = "the scale must be a positive number";
        return false;
    }
    const double pixelsWide = std::round(canvasWidth * scale);
    const double pixelsHigh = std::round(canvasHeight * scale);
    if (pixelsWide > kMaxSide || pixelsHigh > kMaxSide || pixelsWide < 1.0 || pixelsHigh < 1.0) {
        error = "a canvas of " + std::to_string(static_cast<long>(canvasWidth)) + " x " +
                std::to_string(static_cast<long>(canvasHeight)) + " at this scale is not between 1 and " +
                std::to_string(kMaxSide) + " pixels a side";
        return false;
    }
    if (!(fps > 0.0f && fps <= 240.0f)) {
        error = "the frame rate must be above 0 and at most 240";
        return false;
    }
    const double durationMs = parser.getDrawingTimeInMS();
    const long commandCount = countCommands(parser);
    // A device accepts such a track (it would replay for hours), so it is not called invalid.
    if (durationMs > static_cast<double>(commandCount + 1) * kMaxPauseMs) {
        error = "the replay lasts " + std::to_string(static_cast<long>(durationMs)) + " ms, longer than its " +
                std::to_string(commandCount) + " commands can on a device (at most " +
                std::to_string(static_cast<long>(kMaxPauseMs)) + " ms before each)";
        return false;
    }
    // The parser keeps whole milliseconds of each step, so a frame advances the track by the
    // whole milliseconds of 1 / fps.
    const double frameMs = std::max(1.0, std::floor(static_cast<double>(1.0f / fps * 1000.0f)));
    const long frameCount = static_cast<long>(std::floor(durationMs / frameMs) + 2.0);

    FileManager::setResourceRoot(assetPath);
    const engine::Size size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    engine::RefPtr<GLDrawingSurface> target = createSurface(surface, size, error);
    if (target == nullptr) {
        return false;
    }
    engine::AutoreleasePool::shared().drain();
    engine::RefPtr<engine::RenderTexture> view =
        engine::RenderTexture::create(static_cast<int>(pixelsWide), static_cast<int>(pixelsHigh));
    engine::AutoreleasePool::shared().drain();
    if (view == nullptr) {
        error = "the drawing surface could not be made";
        target->cleanup();
        return false;
    }

    // Through the game's own drawing area, as the guesser's device replays it: the canvas is the
    // area, the drawing fitted to it. The tools own the textures that queued surface commands
    // point to: the surface finishes its queue while the area (and so the tools) lives.
    RenderHost host(assetPath, toolConfiguration);
    engine::RefPtr<DrawingArea> area = DrawingArea::drawingAreaWithSurface(size, target.get());
    engine::AutoreleasePool::shared().drain();
    if (area == nullptr) {
        error = "the drawing area could not be made";
        target->cleanup();
        return false;
    }
    area->reset();
    DrawingAreaCommandSink replay(*area);
    CountingReplay counted(replay);
    const auto play = [&](float seconds, bool all) {
        const long before = counted.delivered;
        parser.step(seconds, counted, all);
        return counted.delivered > before;
    };
    // One frame: the surface's update, then the page tear's tick, as the scheduler orders them.
    const auto tick = [&](float seconds) {
        target->update(seconds);
        if (area->getIsTearRunning()) {
            area->updateTrashAnim(seconds);
        }
    };
    // Frame by frame, as a device replays it: the surfaces' pictures depend a little on how
    // their work falls into frames. While the page tears or the surface is behind, the replay
    // waits for it (the track's clock stands still).
    const float dt = 1.0f / fps;
    long index = 0;
    Frame shown;
    if (frameSink) {
        shown = composite(*target, *view);
    }
    const auto playFrame = [&](float seconds) {
        return !area->getIsTearRunning() && !area->isBehind() && play(seconds, false);
    };
    bool more = !frameSink || frameSink(shown, index++, frameCount);
    while (more && (parser.getIsPlaying() || area->getIsTearRunning())) {
        const bool busy = area->getIsTearRunning() || playFrame(dt) || target->getQueuedCommandCount() > 0;
        tick(dt);
        if (frameSink) {
            if (busy) {
                shown = composite(*target, *view);
            }
            shown.unchanged = !busy;
            more = frameSink(shown, index++, frameCount);
        } else {
            ++index;
        }
    }
    // What is left goes on at once, in steps longer than any pause the track may still have
    // (each still capped), frames between them as the surface needs.
    replay.setInstant(true);
    while (parser.getIsPlaying() || area->getIsTearRunning()) {
        playFrame(static_cast<float>(kMaxPauseMs / 1000.0));
        // Each tick moves the tear on by its time, so it ends.
        tick(1.0f / 60.0f);
    }
    if (!drain(*target, 1.0f / 60.0f)) {
        error = "the drawing surface stopped drawing with " + std::to_string(target->getQueuedCommandCount()) +
                " commands still queued";
        target->cleanup();
        return false;
    }
    picture = composite(*target, *view);
    picture.unchanged = frameSink && picture.rgba == shown.rgba;
    if (frameSink && more) {
        frameSink(picture, index, frameCount);
    }
    // The surface scheduled its own updates: it leaves the scheduler before it goes, while the
    // context its GL objects belong to is still current.
    target->cleanup();
    return true;
}

// support/HostileTracks.h
#pragma once

// Drawing tracks that are valid in every field but costly, as a peer may write them (zero-delay
// floods, stamp floods of the textured tools, Trash and Clear floods, far moves of the grid
// tools) and a large track as a recorder writes it, each made at a size `n`; and their replay
// frame by frame through the drawing area on a device surface, as the guesser's device replays
// them (the track held while the surface is behind), with what it cost: the surface queue's
// high-water mark, the most commands a frame drew and a step queued, the frames to the end and
// a digest of the final canvas. For the hostile replay test and its benchmark; needs a current
// GL ES 2.0 context.

#include "RenderHost.h"
#include "TrackRender.h"

#include "drawing/DrawingToolManager.h"
#include "drawing/GLDrawingSurface.h"
#include "records/DrawingCommand.h"
#include "records/DrawingParser.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingAreaCommandSink.h"
#include "support/TrackBytes.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/RefPtr.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace HostileTracks {

namespace T = DrawingCommandType;
using Bytes = std::vector<unsigned char>;

inline constexpr float kFrame = 1.0f / 60.0f;
inline const char* const kMeta = R"("version":4,"width":320,"height":480)";

// Commands with an explicit delay of zero ticks (all due at once) or of one tick, the recorder's least.
struct Pen {
    TrackBytes bytes;
    int delay = 0;

    Pen& head(int opcode)
    {
        if (delay == 0) {
            bytes.header(opcode, 0).u8(0);
        } else {
            bytes.header(opcode, 3);
        }
        return *this;
    }
    Pen& tool(int id, int size)
    {
        head(T::DRAWING_TOOL).bytes.u8(static_cast<unsigned>(id));
        head(T::PEN_SIZE).bytes.u32(static_cast<std::uint32_t>(size));
        return *this;
    }
    Pen& colour(std::uint32_t rgb)
    {
        head(T::PEN_COLOR).bytes.u32(rgb);
        return *this;
    }
    Pen& down(int dx, int dy)
    {
        head(T::PEN_DOWN).bytes.s16(dx).s16(dy);
        return *this;
    }
    Pen& move(int dx, int dy)
    {
        if (dx >= -128 && dx < 128 && dy >= -128 && dy < 128) {
            head(T::MOVE_PEN_8).bytes.s8(dx).s8(dy);
        } else {
            head(T::MOVE_PEN_16).bytes.s16(dx).s16(dy);
        }
        return *this;
    }
    Pen& up()
    {
        head(T::PEN_UP);
        return *this;
    }
    Bytes track() const { return bytes.plainDrawing(kMeta); }
};

// Zero-delay pencil zig-zags over the same spot: every move due in the first frame.
inline Bytes zeroDelayFlood(int n)
{
    Pen pen;
    pen.tool(DrawingToolManager::PENCIL, 200).colour(0x224488).down(160, 240);
    for (int i = 0; i < n; ++i) {
        pen.move(i % 2 != 0 ? 90 : -90, i % 3 - 1);
    }
    pen.up();
    return pen.track();
}

// Long segments of a textured tool across the canvas, all due at once: a step of them queues
// several frames' worth of stamps.
inline Bytes stampFlood(int tool, int n)
{
    Pen pen;
    pen.tool(tool, 16).colour(0x884422).down(160, 240);
    for (int i = 0; i < n; ++i) {
        pen.move(i % 2 != 0 ? 1500 : -1500, i % 2 != 0 ? 1 : -1);
    }
    pen.up();
    return pen.track();
}

// Trash and Clear, nothing drawn between them, with a stroke now and then. The clears' colour has
// no top byte, as a peer may write it: a Trash of that blank canvas is still the clear it ends in,
// not a second of tearing.
inline Bytes clearFlood(int n)
{
    Pen pen;
    pen.tool(DrawingToolManager::PENCIL, 64).colour(0x000000);
    for (int i = 0; i < n; ++i) {
        if (i % 500 == 0) {
            pen.down(20, 20).move(40, 40).up();
        }
        if (i % 2 != 0) {
            pen.head(T::TRASH);
        } else {
            pen.head(T::CLEAR).bytes.u32(0xFFFFFF);
        }
    }
    return pen.track();
}

// Grid tools moved across the whole 16-bit range, back and forth.
inline Bytes farGridMoves(int tool, int n)
{
    Pen pen;
    pen.tool(tool, 16).colour(0x33AA55).down(160, 240);
    for (int i = 0; i < n; ++i) {
        pen.move(i % 2 != 0 ? 32000 : -32000, i % 2 != 0 ? -31000 : 31000);
    }
    pen.up();
    return pen.track();
}

// A large track as a recorder writes it: every command a tick after the one before, strokes of
// every kind of tool.
inline Bytes largeValidTrack(int n)
{
    Pen pen;
    pen.delay = 1;
    const int tools[] = {DrawingToolManager::PENCIL, DrawingToolManager::TEXTURE_BRUSH, DrawingToolManager::SCATTER,
                         DrawingToolManager::HIGHLIGHTER, DrawingToolManager::PIXEL};
    for (int stroke = 0; stroke * 40 < n; ++stroke) {
        pen.tool(tools[stroke % 5], 100 + stroke % 7 * 20).colour(0x101010u * static_cast<unsigned>(stroke % 15));
        pen.down(stroke % 2 != 0 ? 40 : -40, stroke % 3 != 0 ? 25 : -50);
        for (int i = 0; i < 40; ++i) {
            pen.move((i % 10) - 4, i % 2 != 0 ? 3 : -2);
        }
        pen.up();
    }
    return pen.track();
}

// Each class with the size the test replays it at (and twice that).
struct Class {
    const char* name;
    std::function<Bytes(int)> make;
    int n;
};

inline std::vector<Class> classes()
{
    return {
        {"zero-delay flood", zeroDelayFlood, 3000},
        {"stamp flood, textured brush", [](int n) { return stampFlood(DrawingToolManager::TEXTURE_BRUSH, n); }, 300},
        {"stamp flood, scatter", [](int n) { return stampFlood(DrawingToolManager::SCATTER, n); }, 300},
        {"Trash and Clear flood", clearFlood, 4000},
        {"far moves, pixel tool", [](int n) { return farGridMoves(DrawingToolManager::PIXEL, n); }, 300},
        {"far moves, peg tool", [](int n) { return farGridMoves(DrawingToolManager::LITE_BRITE, n); }, 300},
        {"large valid track", largeValidTrack, 4000},
    };
}

inline std::uint64_t digest(const std::vector<unsigned char>& pixels)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char byte : pixels) {
        h = (h ^ byte) * 1099511628211ull;
    }
    return h;
}

struct Replay {
    std::uint64_t picture = 0;
    std::size_t highWater = 0;
    // The most commands one frame took from the queue, and one step of the track put on it.
    std::size_t mostPerFrame = 0;
    std::size_t mostPerStep = 0;
    long frames = 0;
    // Frames in which the track was held for the surface.
    long held = 0;
    bool finished = false;
};

// Frame by frame, `seconds` of track a frame, at most `frameLimit` frames. Unhurried, every
// step is followed by the frames the surface needs to empty its queue. `afterFrame`, when set,
// is called after every frame.
inline Replay replay(const Bytes& track, TrackRender::Surface kind, bool unhurried, float seconds = kFrame,
                     long frameLimit = 200000, const std::function<void()>& afterFrame = {})
{
    Replay result;
    RenderHost host("", "{}");
    DrawingParser parser;
    parser.setData(track);
    if (!parser.getIsValid()) {
        return result;
    }
    const engine::Size size(320, 480);
    std::string error;
    engine::RefPtr<GLDrawingSurface> surface = TrackRender::createSurface(kind, size, error);
    if (!surface) {
        return result;
    }
    {
        engine::RefPtr<DrawingArea> area = DrawingArea::drawingAreaWithSurface(size, surface.get());
        area->reset();
        surface->processCommandsToFlush();
        surface->resetQueueHighWater();
        DrawingAreaCommandSink sink(*area);
        const auto frame = [&] {
            const std::size_t before = surface->getQueuedCommandCount();
            surface->update(kFrame);
            result.mostPerFrame = std::max(result.mostPerFrame, before - surface->getQueuedCommandCount());
            if (area->getIsTearRunning()) {
                area->updateTrashAnim(kFrame);
            }
            ++result.frames;
            if (afterFrame) {
                afterFrame();
            }
        };
        while ((parser.getIsPlaying() || area->getIsTearRunning() || surface->getQueuedCommandCount() > 0)
               && result.frames < frameLimit) {
            if (area->isBehind()) {
                ++result.held;
            } else if (!area->getIsTearRunning()) {
                // What the step raised the queue by, frames drawn within it or not.
                const std::size_t before = surface->getQueuedCommandCount();
                result.highWater = std::max(result.highWater, surface->getQueueHighWater());
                surface->resetQueueHighWater();
                parser.step(seconds, sink, false);
                result.mostPerStep = std::max(result.mostPerStep, surface->getQueueHighWater() - before);
                while (unhurried && surface->getQueuedCommandCount() > 0) {
                    frame();
                }
            }
            frame();
        }
        result.finished = result.frames < frameLimit;
        result.highWater = std::max(result.highWater, surface->getQueueHighWater());
        surface->processCommandsToFlush();
        result.picture = digest(surface->readCanvasPixels());
    }
    surface->cleanup();
    engine::AutoreleasePool::shared().drain();
    return result;
}

} // namespace HostileTracks

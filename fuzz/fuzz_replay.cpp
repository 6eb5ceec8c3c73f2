// A drawing track from another device played the way the guesser's device plays it: frame by
// frame through the drawing area and its tools onto a surface that rasterises on the CPU. Every
// input must end, with no step of the replay reading more than the parser's cap of commands.
// Run with a memory limit and a time per input (make fuzz-run).
#include "NullDrawingSurface.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "drawing/AggStrokeLayer.h"
#include "drawing/GLDrawingSurface.h"
#include "records/DrawingParser.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingAreaCommandSink.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/RefPtr.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Solid lines and circles rasterised with the CPU rasteriser of the surface without framebuffer
// fetch, once per frame and at each flush; stamps and pattern fills counted. Its drawing calls
// stand for a device surface's queue, of which a frame draws as many as a device's frame does.
class CpuSurface : public NullDrawingSurface {
public:
    static CpuSurface* create(const engine::Size& size)
    {
        auto* surface = new CpuSurface();
        surface->init();
        surface->setContentSize(size);
        surface->layer.init(static_cast<int>(size.width), static_cast<int>(size.height), false);
        surface->autorelease();
        return surface;
    }
    void moveTo(float x, float y) override
    {
        rasterize();
        layer.addLinePoint(x, y);
    }
    void lineTo(float x, float y) override
    {
        NullDrawingSurface::lineTo(x, y);
        layer.addLinePoint(x, y);
    }
    void drawCircle(float x, float y) override
    {
        NullDrawingSurface::drawCircle(x, y);
        layer.addCircleCentre(x, y);
    }
    void drawCircle(float x, float y, float radius) override
    {
        NullDrawingSurface::drawCircle(x, y, radius);
        layer.addCircleCentre(x, y);
    }
    void flush() override { rasterize(); }
    bool isBehind() override { return queued() > GLDrawingSurface::kMaxCommandsPerFrame; }
    // Once a frame, as the device surface rasterises what the frame collected.
    void frame()
    {
        rasterize();
        drawn += std::min(queued(), GLDrawingSurface::kMaxCommandsPerFrame);
    }

private:
    void rasterize() { layer.rasterize(getToolSize(), 1.0f, getToolColor(), 1.0f); }
    std::size_t queued() const { return calls + stamps - drawn; }

    AggStrokeLayer layer;
    std::size_t drawn = 0;
};

class GameHost : public CSMBridgeGameToApp {
public:
    std::string getPatcherPath() override { return ""; }
    int getRuntimeModelIntForKey(const std::string&) override { return 0; }
    void playSound(const std::string&, const std::string&) override {}
};

// The default looks of every tool.
class ToolHost : public PXBridgeGameToApp {
public:
    std::string getToolConfiguration() override { return "{}"; }
};

// Counts what each step hands over.
class CountingSink : public DrawingCommandSink {
public:
    explicit CountingSink(DrawingAreaCommandSink& area) : area(area) {}
    void onDrawingCommand(const DrawingCommand& command) override
    {
        ++count;
        area.onDrawingCommand(command);
    }
    std::size_t count = 0;

private:
    DrawingAreaCommandSink& area;
};

// Paced frames before the rest is played in long steps (a hostile track may pause for days).
constexpr int kPacedFrames = 2048;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool hosts = [] {
        CSMBridgeGameToApp::setBridge(new GameHost);
        PXBridgeGameToApp::setBridge(new ToolHost);
        return true;
    }();
    static_cast<void>(hosts);
    DrawingParser parser;
    parser.setData(std::vector<unsigned char>(data, data + size));
    if (!parser.getIsValid()) {
        return 0;
    }
    const engine::Size canvas(320, 480);
    {
        engine::RefPtr<CpuSurface> surface = CpuSurface::create(canvas);
        engine::RefPtr<DrawingArea> area = DrawingArea::drawingAreaWithSurface(canvas, surface.get());
        if (area == nullptr) {
            std::abort();
        }
        area->reset();
        DrawingAreaCommandSink replay(*area, true);
        CountingSink counted(replay);
        for (int frame = 0; frame < kPacedFrames && parser.getIsPlaying() && parser.getIsValid(); ++frame) {
            counted.count = 0;
            if (!area->isBehind()) {
                parser.step(1.0f / 60.0f, counted, false);
            }
            surface->frame();
            // The canvas size, then at most the cap of commands.
            if (counted.count > DrawingParser::kMaxCommandsPerStep + 1) {
                std::abort();
            }
        }
        // The rest in steps longer than any delay, each still capped and rasterised on its own.
        while (parser.getIsPlaying() && parser.getIsValid()) {
            if (!area->isBehind()) {
                parser.step(1.0e6f, counted, false);
            }
            surface->frame();
        }
        surface->flush();
        area->removeFromParent();
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}

/*
 * Draws one fixed stream of strokes, dots, stamps and pattern fills on different surfaces and
 * compares the resulting canvases. The stream is first recorded as a list of calls, then replayed
 * with a chosen number of calls before each update, so the same drawing can be cut into frames in
 * many ways. The fetch surface has to match the oracle and be independent of the cutting. The CPU
 * surface may differ slightly where a polyline is split between frames.
 */
#include "gl/SurfaceFixture.h"

#include "drawing/PXTexture.h"

#include <cmath>
#include <random>

namespace {

// A stream that touches every kind of draw: translucent and opaque strokes, dots, tinted stamps,
// a pattern stroke, with flushes between strokes as the drawing area queues them.
void drawStream(IDrawingSurface& s, PXTexture& stamp, PXTexture& pattern)
{
    s.setToolColor(0x2050C0);
    s.setToolSize(9.0f);
    s.highlighterModeEnabled(true);
    s.drawCircle(10, 10);
    s.moveTo(10, 10);
    for (int i = 1; i <= 12; ++i) {
        s.lineTo(10.0f + 6.0f * i, 10.0f + 4.0f * std::sin(i * 0.9f) + 3.0f * i);
    }
    s.lineTo(20, 60);
    s.lineTo(70, 20);
    s.flush();
    s.highlighterModeEnabled(false);
    s.setToolColor(0xC02010);
    s.setToolSize(4.0f);
    s.moveTo(5, 70);
    s.lineTo(90, 40);
    s.lineTo(50, 75);
    s.flush();
    // This writes to the texture directly and is not recorded as a call, so it is already in force
    // when the first recorded call is replayed.
    stamp.opacity = 0.5f;
    for (int i = 0; i < 6; ++i) {
        s.drawTexture(&stamp, 30.0f + 5.0f * i, 30.0f + 2.0f * i, 16.0f, 16.0f, true, 15.0f * i);
    }
    s.flush();
    s.setToolSize(12.0f);
    s.drawCircleTextureFill(60, 60, &pattern);
    s.drawCircleTextureFill(66, 62, &pattern);
    s.flush();
}

void runAll(GLDrawingSurface& s)
{
    // The limit of 64 frames turns a queue that does not drain into a failed assertion instead of
    // an endless loop.
    for (int frame = 0; frame < 64 && s.getQueuedCommandCount() > 0; ++frame) {
        s.update(1.0f / 60.0f);
    }
    // A failed ASSERT leaves only this helper; the caller goes on to read the canvas.
    ASSERT_EQ(s.getQueuedCommandCount(), 0u);
}

// Queues the stream, then runs it in frames of `groupSizes` commands each (repeating the last).
template <class Surface>
Picture drawInGroups(Surface& s, const std::vector<int>& groupSizes)
{
    // The stream is recorded first, then handed to the surface a group of calls per frame.
    PXTexture stamp;
    stamp.init("no-such-stamp.png");
    PXTexture pattern;
    pattern.init("no-such-pattern.png");
    pattern.enableTextureRepeat();
    // Records each call as a closure holding its arguments by value. The closures reach the target
    // through this object, so it has to stay in place until the last one has run. Getters bypass
    // the recording and ask the surface at once, the pen position is a fixed 0, and begin, end and
    // fading ink do nothing.
    struct Splitter : IDrawingSurface {
        explicit Splitter(GLDrawingSurface& target) : surface(target) {}
        GLDrawingSurface& surface;
        std::vector<std::function<void()>> calls;
        void moveTo(float x, float y) override { calls.push_back([=] { surface.moveTo(x, y); }); }
        void lineTo(float x, float y) override { calls.push_back([=] { surface.lineTo(x, y); }); }
        void lineToTextureFill(float x, float y, PXTexture* f) override { calls.push_back([=] { surface.lineToTextureFill(x, y, f); }); }
        void drawCircle(float x, float y) override { calls.push_back([=] { surface.drawCircle(x, y); }); }
        void drawCircle(float x, float y, float r) override { calls.push_back([=] { surface.drawCircle(x, y, r); }); }
        void drawCircleTextureFill(float x, float y, PXTexture* f) override { calls.push_back([=] { surface.drawCircleTextureFill(x, y, f); }); }
        void drawCircleTextureFill(float x, float y, float r, PXTexture* f) override { calls.push_back([=] { surface.drawCircleTextureFill(x, y, r, f); }); }
        void drawRect(float x, float y, float w, float h) override { calls.push_back([=] { surface.drawRect(x, y, w, h); }); }
        void clear(unsigned c) override { calls.push_back([=] { surface.clear(c); }); }
        void flush() override { calls.push_back([=] { surface.flush(); }); }
        void drawTexture(PXTexture* t, float x, float y, float w, float h, bool tinted, float r) override
        {
            calls.push_back([=] { surface.drawTexture(t, x, y, w, h, tinted, r); });
        }
        void begin() override {}
        void end() override {}
        void setToolColor(unsigned c) override { calls.push_back([=] { surface.setToolColor(c); }); }
        unsigned getToolColor() override { return surface.getToolColor(); }
        void setToolSize(float v) override { calls.push_back([=] { surface.setToolSize(v); }); }
        float getToolSize() override { return surface.getToolSize(); }
        void highlighterModeEnabled(bool e) override { calls.push_back([=] { surface.highlighterModeEnabled(e); }); }
        unsigned getClearColor() override { return surface.getClearColor(); }
        float getWidth() override { return surface.getWidth(); }
        float getHeight() override { return surface.getHeight(); }
        float getPenLocationX() override { return 0; }
        float getPenLocationY() override { return 0; }
        void fadingInkModeEnabled(bool) override {}
    } splitter(s);
    drawStream(splitter, stamp, pattern);
    std::size_t next = 0;
    std::size_t group = 0;
    while (next < splitter.calls.size()) {
        // Past the end of the list the last size is used again, so {3} means three calls in every
        // frame. The list must not be empty, and its last size must be above 0 or the loop would
        // stop advancing.
        const int size = groupSizes[std::min(group++, groupSizes.size() - 1)];
        for (int i = 0; i < size && next < splitter.calls.size(); ++i) {
            splitter.calls[next++]();
        }
        s.update(1.0f / 60.0f);
    }
    // A flush holds back what follows it until a later frame, so commands can still be queued
    // after the last group.
    runAll(s);
    return canvasOf(s);
}

} // namespace

TEST_F(SurfaceTest, FetchSurfaceEqualsTheFixedFunctionMaxOracle)
{
    auto fetch = makeFetchSurface();
    auto oracle = makeOracle();
    ASSERT_TRUE(fetch && oracle);
    // The stream has 38 calls, so a group of 1000 hands all of them over before the first update.
    const Picture a = drawInGroups(*fetch, {1000});
    const Picture b = drawInGroups(*oracle, {1000});
    expectSamePicture(a, b, testName());
    // The stream did draw: some pixels are no longer white.
    std::size_t inked = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        // The comparison yields 0 or 1, so this counts pixels with at least one colour channel
        // below 255. Alpha is left out.
        inked += a.rgba[i] != 255 || a.rgba[i + 1] != 255 || a.rgba[i + 2] != 255;
    }
    // Two blank canvases would also be equal; this floor, out of 96 * 80 = 7680 pixels, rules that
    // out.
    EXPECT_GT(inked, 500u);
}

TEST_F(SurfaceTest, FetchSurfaceIgnoresHowCommandsAreGroupedIntoFrames)
{
    auto whole = makeFetchSurface();
    auto single = makeFetchSurface();
    auto seeded = makeFetchSurface();
    const Picture all = drawInGroups(*whole, {100000});
    const Picture one = drawInGroups(*single, {1});
    // The standard fixes the output of mt19937 for a given seed, so the group sizes are the same
    // on every run and platform.
    std::mt19937 random(1234);
    std::vector<int> groups;
    for (int i = 0; i < 64; ++i) {
        // Sizes run from 1 to 7. Being at least 1, the 64 entries cover all 38 calls without
        // repeating the last.
        groups.push_back(1 + static_cast<int>(random() % 7));
    }
    const Picture mixed = drawInGroups(*seeded, groups);
    expectSamePicture(one, all, testName() + "-single");
    expectSamePicture(mixed, all, testName() + "-seeded");
}

TEST_F(SurfaceTest, CpuSurfaceDiffersOnlyAtFrameJoints)
{
    auto whole = makeCpuSurface();
    auto split = makeCpuSurface();
    const Picture all = drawInGroups(*whole, {100000});
    // Three commands a frame: the polylines break at every third point.
    const Picture threes = drawInGroups(*split, {3});
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < all.rgba.size(); ++i) {
        // Widened to int so that the difference can be negative before abs.
        const int d = std::abs(int(all.rgba[i]) - int(threes.rgba[i]));
        // Counts bytes, not pixels: one pixel can add up to four.
        differing += d != 0;
        worst = std::max(worst, d);
    }
    // Joints only re-cover anti-aliased edge pixels, by the max rule or source-over: a few dozen
    // bytes of the 30,720, each off by a fraction of the ink.
    EXPECT_GT(differing, 0u) << "the split should show at the joints";
    EXPECT_LE(differing, 200u) << "bytes differing";
    EXPECT_LE(worst, 32);
    // Some difference is expected, so the exact comparison runs only once the bound is already
    // broken.
    if (differing > 200u) {
        expectSamePicture(threes, all, testName());
    }
    // Interiors are exact: the middle of the opaque red stroke and of the blue wash.
    for (const auto& at : {std::array<int, 2>{47, 56}, {22, 17}}) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(threes.at(at[0], at[1])[c], all.at(at[0], at[1])[c]) << at[0] << "," << at[1];
        }
    }
}

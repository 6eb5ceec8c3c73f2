/*
 * Tests how surfaces spread queued commands over frames, and what survives odd input and a lost GL
 * context. Tests queue strokes, flushes and saves, call update() by hand as the frame clock, then
 * check the queue length, the canvas or the saved snapshots. Many of them draw the same commands
 * twice under different timing and require equal pictures. Cases that could loop for long run
 * under a watchdog thread that aborts the process.
 */
#include "gl/SurfaceFixture.h"

#include "drawing/PXTexture.h"
#include "platform/engine/NotificationCenter.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

namespace {

// Runs a fixed number of frames and does not check that the queue is empty afterwards.
void frames(GLDrawingSurface& s, int count)
{
    for (int i = 0; i < count; ++i) {
        s.update(1.0f / 60.0f);
    }
}

// Ends the process if a case takes longer than a generous bound: a hang is a failure, never a
// wait for the test runner's timeout.
class Watchdog {
public:
    // The thread starts in the initialiser list and uses the mutex, the condition variable and the
    // flag at once. That works because members are built in declaration order and the thread is
    // declared last; moving it up would let it touch unbuilt members.
    explicit Watchdog(std::chrono::seconds limit)
        : thread([this, limit] {
              std::unique_lock<std::mutex> lock(mutex);
              // The predicate covers spurious wakeups and a notification sent before the wait
              // began. The result is false only if the time ran out with the flag still unset.
              if (!done.wait_for(lock, limit, [this] { return finished; })) {
                  std::fprintf(stderr, "watchdog: the case did not finish in time\n");
                  // Runs on the watchdog's own thread, so it works even when the test thread is
                  // stuck.
                  std::abort();
              }
          })
    {
    }
    // Runs on every exit from the test, a failed ASSERT included. The flag is set under the lock
    // so the waiting thread cannot miss it, and the join is required because destroying a joinable
    // std::thread terminates the process.
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

} // namespace

TEST_F(SurfaceTest, FlushAndSaveEachGetAFrameOfTheirOwnOnTheCpuSurface)
{
    auto s = makeCpuSurface({48, 40});
    ASSERT_TRUE(s);
    s->setToolColor(0xFF0000);
    s->setToolSize(6.0f);
    s->moveTo(10, 10);
    s->lineTo(40, 30);
    s->flush();
    s->saveScreen();
    // The index moves on as soon as the save is requested; the pixels of slot 0 appear only once
    // the save has had its frame, the third one here.
    EXPECT_EQ(s->getScreenTextureIndex(), 1);
    s->update(0.016f);
    EXPECT_EQ(s->getQueuedCommandCount(), 2u) << "the stroke's frame leaves the flush queued";
    EXPECT_TRUE(s->readSnapshotPixels(0).empty());
    s->update(0.016f);
    EXPECT_EQ(s->getQueuedCommandCount(), 1u) << "the flush had its frame";
    s->update(0.016f);
    EXPECT_EQ(s->getQueuedCommandCount(), 0u);
    EXPECT_FALSE(s->readSnapshotPixels(0).empty());
}

TEST_F(SurfaceTest, CommandsBehindAFlushWaitForTheNextFrame)
{
    auto s = makeFetchSurface({48, 40});
    ASSERT_TRUE(s);
    s->setToolSize(6.0f);
    s->drawCircle(10, 10);
    s->flush();
    s->drawCircle(30, 30);
    s->update(0.016f);
    // The first circle and the flush share this frame, so only the second circle is left in the
    // queue.
    EXPECT_EQ(s->getQueuedCommandCount(), 1u);
    const Picture first = canvasOf(*s);
    EXPECT_EQ(first.at(10, 10)[0], 0);
    // Still the white background, which shows the circle behind the flush has not been drawn
    // early.
    EXPECT_EQ(first.at(30, 30)[0], 255);
    s->flush();
    frames(*s, 2);
    EXPECT_EQ(canvasOf(*s).at(30, 30)[0], 0);
}

TEST_F(SurfaceTest, CpuLayerStorageAndUploadBranchesGiveTheSamePicture)
{
    auto plain = makeCpuSurface({96, 80});
    // The leading space matters: the name is appended to the context's own extension list, which
    // is separated by spaces.
    auto qcom = makeCpuSurface({96, 80}, " GL_QCOM_tiled_rendering");
    auto pvrtc = makeCpuSurface({96, 80}, " GL_IMG_texture_compression_pvrtc");
    ASSERT_TRUE(plain && qcom && pvrtc);
    EXPECT_EQ(plain->getAggLayer().getStoragePixels(), 96u * 80u);
    // With this extension each side is rounded up to a power of two, so 96 and 80 both become 128.
    EXPECT_EQ(qcom->getAggLayer().getStoragePixels(), 128u * 128u);
    for (GLDrawingSurface* s : {static_cast<GLDrawingSurface*>(plain.get()), static_cast<GLDrawingSurface*>(qcom.get()),
                                static_cast<GLDrawingSurface*>(pvrtc.get())}) {
        s->setToolColor(0x884422);
        s->setToolSize(7.0f);
        s->highlighterModeEnabled(true);
        s->moveTo(5, 5);
        s->lineTo(90, 70);
        // A frame in the middle of the polyline makes the next lineTo continue from a point drawn
        // in an earlier frame.
        s->update(0.016f);
        s->lineTo(10, 70);
        s->flush();
        frames(*s, 3);
    }
    expectSamePicture(canvasOf(*qcom), canvasOf(*plain), testName() + "-qcom");
    expectSamePicture(canvasOf(*pvrtc), canvasOf(*plain), testName() + "-pvrtc");
}

TEST_F(SurfaceTest, OneFrameOfMoreStampsThanABatchHoldsEqualsManyFrames)
{
    auto once = makeFetchSurface({64, 64});
    auto spread = makeFetchSurface({64, 64});
    ASSERT_TRUE(once && spread);
    Watchdog watchdog(std::chrono::seconds(120));
    // More than the 16384 quads one batch can index, so drawing them all needs more than one
    // batch.
    constexpr int kStamps = 20000;
    for (GLDrawingSurface* s : {static_cast<GLDrawingSurface*>(once.get()), static_cast<GLDrawingSurface*>(spread.get())}) {
        s->setToolSize(3.0f);
        s->highlighterModeEnabled(true);
        for (int i = 0; i < kStamps; ++i) {
            // The unsigned product wraps around by definition, and its low 24 bits give scattered
            // colours. The positions repeat every 64 stamps, so about 312 translucent discs pile
            // up on each spot.
            s->setToolColor(static_cast<unsigned>(i * 2654435761u) & 0xFFFFFF);
            s->drawCircle(static_cast<float>((i * 37) % 64), static_cast<float>((i * 11) % 64));
            if (s == spread.get() && i % 1000 == 999) {
                s->update(0.016f);
            }
        }
        s->flush();
        // No frame limit here; the watchdog above ends the process if the queue does not drain.
        while (s->getQueuedCommandCount() > 0) {
            s->update(0.016f);
        }
    }
    expectSamePicture(canvasOf(*once), canvasOf(*spread), testName());
}

// A frame takes a bounded number of commands; the rest wait, in order, for the next frames, and
// the picture is the one of the same commands drawn a few at a time.
TEST_F(SurfaceTest, AFrameDrawsABoundedNumberOfCommandsAndTheRestLater)
{
    // Three full frames plus 17 circles, so the last frame is only partly filled.
    const std::size_t kCommands = 3 * GLDrawingSurface::kMaxCommandsPerFrame + 17;
    const auto draw = [&](GLDrawingSurface& s, bool piecemeal) {
        s.setToolSize(3.0f);
        for (std::size_t i = 0; i < kCommands; ++i) {
            s.setToolColor(static_cast<unsigned>(i * 2654435761u) & 0xFFFFFF);
            s.drawCircle(static_cast<float>((i * 37) % 64), static_cast<float>((i * 11) % 64));
            if (piecemeal && i % 500 == 499) {
                s.update(0.016f);
            }
        }
        s.flush();
        if (!piecemeal) {
            const std::size_t queued = s.getQueuedCommandCount();
            s.update(0.016f);
            // Exactly the limit is taken by one update, no more and no fewer, and the rest stays
            // queued.
            EXPECT_EQ(s.getQueuedCommandCount(), queued - GLDrawingSurface::kMaxCommandsPerFrame);
        }
        int frameCount = 0;
        // The cap of 100 frames ends the loop if the queue is stuck, and the check after it then
        // reports the leftover commands.
        while (s.getQueuedCommandCount() > 0 && frameCount < 100) {
            s.update(0.016f);
            ++frameCount;
        }
        EXPECT_EQ(s.getQueuedCommandCount(), 0u);
    };
    Watchdog watchdog(std::chrono::seconds(120));
    for (bool fetch : {true, false}) {
        SCOPED_TRACE(fetch ? "fetch surface" : "CPU surface");
        engine::RefPtr<GLDrawingSurface> once, spread;
        if (fetch) {
            once = makeFetchSurface({64, 64});
            spread = makeFetchSurface({64, 64});
        } else {
            once = makeCpuSurface({64, 64});
            spread = makeCpuSurface({64, 64});
        }
        ASSERT_TRUE(once && spread);
        draw(*once, false);
        draw(*spread, true);
        expectSamePicture(canvasOf(*once), canvasOf(*spread), testName() + (fetch ? ".fetch" : ".cpu"));
    }
}

TEST_F(SurfaceTest, ForeignSizesAndCoordinatesNeitherHangNorCrash)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero and negative sizes, NaN in either place, and values beyond the range of int: 2147483647
    // as a float rounds up to 2147483648. 3e38 is close to the largest float, so doubling it gives
    // infinity.
    const struct {
        float size;
        float x;
        float y;
    } cases[] = {
        {0.0f, 20, 20},       {-1.0f, 20, 20}, {2147483647.0f, 20, 20}, {6.0f, 1e9f, -1e9f},
        {6.0f, nan, 20},      {nan, 20, 20},   {6.0f, 3e38f, 3e38f},    {1e30f, -1e30f, 1e30f},
    };
    Watchdog watchdog(std::chrono::seconds(120));
    for (bool cpu : {false, true}) {
        // The pointer returned by the factory is temporary, but the fixture's list also holds the
        // surface, so it is still alive when the new RefPtr takes it. The casts give both branches
        // one type.
        engine::RefPtr<GLDrawingSurface> s(cpu ? static_cast<GLDrawingSurface*>(makeCpuSurface({64, 48}).get())
                                               : static_cast<GLDrawingSurface*>(makeFetchSurface({64, 48}).get()));
        ASSERT_TRUE(s);
        PXTexture stamp;
        stamp.init("missing.png");
        for (const auto& c : cases) {
            for (float alpha : {1.0f, 0.25f}) {
                // The value only selects the mode: 0.25 turns the highlighter on, 1.0 turns it
                // off.
                s->highlighterModeEnabled(alpha < 1.0f);
                s->setToolSize(c.size);
                s->drawCircle(c.x, c.y);
                s->moveTo(10, 10);
                s->lineTo(c.x, c.y);
                s->lineTo(30, 30);
                s->drawTexture(&stamp, c.x, c.y, c.size, c.size, true, c.x);
                s->drawRect(c.x, c.y, c.size, c.size);
                s->flush();
                frames(*s, 4);
            }
        }
        EXPECT_EQ(s->getQueuedCommandCount(), 0u);
        // The surface still draws normally afterwards.
        s->clear(0xFFFFFF);
        s->setToolSize(6.0f);
        s->highlighterModeEnabled(false);
        s->setToolColor(0x000000);
        s->drawCircle(32, 24);
        s->flush();
        frames(*s, 3);
        EXPECT_EQ(canvasOf(*s).at(32, 24)[3], 255);
        EXPECT_EQ(canvasOf(*s).at(32, 24)[0], 0) << (cpu ? "cpu" : "fetch");
    }
}

namespace {

// Half a drawing, then (optionally) a real loss of the context, then the rest.
struct LossRun {
    Picture canvas;
    std::vector<Picture> snapshots;
    std::vector<unsigned char> secondTexture;
};

template <class Make>
LossRun drawAcrossLoss(platform::gl::HeadlessGLContext& context, Make make, bool loseContext)
{
    LossRun run;
    auto s = make();
    if (!s) {
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so the failure is recorded and an empty run returned.
        ADD_FAILURE() << "no surface";
        return run;
    }
    PXTexture stamp;
    stamp.init("missing-stamp.png");
    auto stroke = [&](int i) {
        s->setToolColor(0x203040u * static_cast<unsigned>(i + 1));
        s->setToolSize(5.0f + i);
        s->highlighterModeEnabled(i % 2 == 0);
        s->drawCircle(10.0f + 10 * i, 10);
        s->moveTo(10.0f + 10 * i, 10);
        s->lineTo(20.0f + 10 * i, 60);
        s->drawTexture(&stamp, 5.0f * i, 40.0f, 12, 12, true, 0);
        s->flush();
        s->saveScreen();
        // On the CPU surface the stroke, the flush and the save take one frame each, so four
        // frames are enough to empty the queue.
        frames(*s, 4);
    };
    for (int i = 0; i < 3; ++i) {
        stroke(i);
    }
    // A stroke in progress when the application leaves the foreground.
    s->setToolColor(0x00AA00);
    s->highlighterModeEnabled(true);
    s->moveTo(70, 5);
    s->lineTo(80, 70);
    // Puts part of the stroke on the canvas before the interruption, so the test covers ink
    // already drawn as well as commands still waiting.
    s->update(0.016f);
    if (loseContext) {
        // Sent while the old context is still current, the last moment at which pixels can be read
        // back from it.
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(engine::kEventComeToBackground);
        // Nothing draws while the context is gone; the queue waits.
        s->lineTo(60, 75);
        s->update(0.016f);
        context.destroy();
        context.create(16, 16);
        // The cache remembers bindings of the destroyed context. It has to forget them before the
        // foreground notice, or the first GL calls on the new context could be skipped as
        // redundant.
        engine::GLStateCache::invalidate();
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(engine::kEventComeToForeground);
    } else {
        // The steady run queues the same segment at the same point, so the two runs differ only in
        // the loss.
        s->lineTo(60, 75);
    }
    s->flush();
    s->saveScreen();
    frames(*s, 4);
    for (int i = 3; i < 5; ++i) {
        stroke(i);
    }
    run.canvas = canvasOf(*s);
    // Reads every slot, used or not, so a snapshot that turns up in the wrong place shows as a
    // difference.
    for (int slot = 0; slot < GLDrawingSurface::MAX_SCREEN_SNAPSHOTS; ++slot) {
        Picture p;
        p.width = run.canvas.width;
        p.height = run.canvas.height;
        p.rgba = s->readSnapshotPixels(slot);
        run.snapshots.push_back(p);
    }
    // The cast gives null for the fetch surface, which leaves secondTexture empty.
    if (auto* cpu = dynamic_cast<GLAndroidSurface*>(s.get())) {
        run.secondTexture = cpu->getDoubleBuffer()->readSecondPixels();
    }
    return run;
}

} // namespace

TEST_F(SurfaceTest, RealContextLossInTheMiddleGivesTheSameDrawing)
{
    for (bool cpu : {false, true}) {
        // The fixture's list keeps each surface alive after the factory's own pointer is gone, so
        // passing the raw pointer on is enough.
        auto make = [&]() -> engine::RefPtr<GLDrawingSurface> {
            if (cpu) {
                return engine::RefPtr<GLDrawingSurface>(makeCpuSurface({96, 80}).get());
            }
            return engine::RefPtr<GLDrawingSurface>(makeFetchSurface({96, 80}).get());
        };
        // Runs first and finishes reading its pixels before the second run destroys the context
        // they share.
        const LossRun steady = drawAcrossLoss(context, make, false);
        const LossRun lost = drawAcrossLoss(context, make, true);
        const std::string name = testName() + (cpu ? "-cpu" : "-fetch");
        expectSamePicture(lost.canvas, steady.canvas, name);
        for (std::size_t i = 0; i < steady.snapshots.size(); ++i) {
            expectSamePicture(lost.snapshots[i], steady.snapshots[i], name + "-snapshot" + std::to_string(i));
        }
        // For the fetch surface both sides are empty, so this line only tests the CPU surface.
        EXPECT_EQ(lost.secondTexture, steady.secondTexture) << name;
        engine::AutoreleasePool::shared().drain();
    }
}

TEST_F(SurfaceTest, SaveWithoutAContextNeverRestoresAStalePicture)
{
    auto s = makeFetchSurface({32, 24});
    ASSERT_TRUE(s);
    s->setToolSize(4.0f);
    for (int i = 0; i < 8; ++i) {
        // Each pass fills the whole canvas with its own grey, from 0x00 up to 0xE0 in steps of
        // 0x20, so one pixel is enough to tell which save a picture came from.
        s->setToolColor(0x202020u * static_cast<unsigned>(i));
        s->drawRect(0, 0, 32, 24);
        s->flush();
        frames(*s, 2);
        s->saveScreen();
    }
    auto* centre = engine::NotificationCenter::sharedNotificationCenter();
    centre->postNotification(engine::kEventComeToBackground);
    s->saveScreen();
    EXPECT_EQ(s->getScreenTextureIndex(), 9) << "the index advances with every save";
    centre->postNotification(engine::kEventComeToForeground);
    const Picture before = canvasOf(*s);
    // Index 9 uses the slot of the 2nd save, which the save without a context emptied.
    s->applyScreenAtIndex(9);
    // Applying the emptied slot must leave the canvas as it is, not bring back the older grey once
    // stored there.
    expectSamePicture(canvasOf(*s), before, testName() + "-9");
    s->applyScreenAtIndex(8);
    // The eighth save was drawn with i = 7, and 7 * 0x20 = 0xE0.
    EXPECT_EQ(canvasOf(*s).at(5, 5)[0], 0xE0);
}

// The drawing area on real GL ES 2.0: touches through the touch dispatcher draw on the surface
// and record a track that reads back; a recorded drawing replays identically on an area of the
// same size and scaled on a larger one; the page tear leaves nothing of the drawing.

#include "screens/DrawingArea.h"

#include "TrackRender.h"

#include "drawing/GLAndroidSurface.h"
#include "drawing/GLNVSurface.h"
#include "gl/AreaWindow.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "support/AreaFixture.h"
#include "support/Picture.h"
#include "support/RecordingBridge.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Configuration.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace T = DrawingCommandType;

// Large enough for the biggest area used below, 400 x 480.
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 640;

// Each test gets its own window and engine. When open fails, the ASSERT skips the test body but
// TearDown still runs, so close must cope with a window that never got a context.
class DrawingAreaPictureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.open(kWindowWidth, kWindowHeight)) << window.getError(); }
    void TearDown() override { window.close(); }

    // An area at the window's bottom-left corner, interactive, recording into `log`.
    engine::RefPtr<DrawingArea> addArea(const engine::Size& size, CommandLog* log = nullptr)
    {
        // Without a log the area takes no touches and is meant for replays. The result is null
        // when the area could not be made, which also fails the test.
        engine::RefPtr<DrawingArea> area = DrawingArea::drawingAreaWithSize(size);
        EXPECT_TRUE(area);
        if (!area) {
            return area;
        }
        window.scene->addChild(area.get());
        if (log) {
            area->setDrawingTarget(log, &CommandLog::onCommand);
        }
        area->reset();
        area->resizeDrawingArea(size, DrawingArea::RESIZE_STRETCH);
        area->setIsInteractive(log != nullptr);
        if (log) {
            // Drops whatever reset and resize sent to the log, so the log starts with the commands
            // of the first touch.
            log->commands.clear();
        }
        return area;
    }

    // Reads the pixels of the drawing surface, not of the window. If the surface is of another
    // kind the picture keeps its defaults, so callers assert the width before they look at pixels.
    static Picture canvasOf(DrawingArea& area)
    {
        auto* surface = dynamic_cast<GLDrawingSurface*>(area.getSurface());
        Picture picture;
        if (surface) {
            picture.width = static_cast<int>(surface->getWidth());
            picture.height = static_cast<int>(surface->getHeight());
            picture.rgba = surface->readCanvasPixels();
        }
        return picture;
    }

    Picture drawnByTouches(std::vector<std::vector<DrawingCommand>>& groups);

    // Builds the name from the running test, as in
    // "DrawingAreaPictureTest.AfterThePageTearTheCanvasIsTheClearColourEverywhere-halfway.png", so
    // pictures of different tests do not overwrite each other. It must be called while a test
    // runs, because there is no current test info outside one.
    static std::string picturePath(const std::string& suffix)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(QUILL_PICTURE_DIR);
        return std::string(QUILL_PICTURE_DIR) + "/" + info->test_suite_name() + "." + info->name() + "-" + suffix + ".png";
    }

    AreaWindow window;
    RecordingBridge host;
};

// Ink and paper leave a gap between them: a blended edge pixel such as 180, 180, 180 is neither,
// so points to be checked must lie well inside a stroke or well away from it.
bool isInk(const unsigned char* p)
{
    return p[0] < 128 && p[1] < 128 && p[2] < 128;
}

bool isPaper(const unsigned char* p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// A few strokes drawn by touches, one frame after every touch event; each event's commands are
// one group, so a replay can keep the frames as they were.
std::vector<std::vector<DrawingCommand>> drawByTouches(CommandLog& log, float scale = 1.0f)
{
    // The last stroke has a single corner, which makes it a tap: Began and Ended at the same point
    // with no move between.
    const std::vector<std::vector<engine::Vec2>> strokes = {
        {{20, 30}, {60, 34}, {100, 50}, {140, 90}, {150, 140}},
        {{30, 200}, {90, 180}, {170, 210}},
        {{100, 100}},
    };
    std::vector<std::vector<DrawingCommand>> groups;
    // Touches come every few whole points, as a finger's do: the tools smooth over them.
    const auto dense = [](const std::vector<engine::Vec2>& corners) {
        std::vector<engine::Vec2> points{corners.front()};
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const engine::Vec2 step = corners[i] - corners[i - 1];
            // Splits a segment into steps of about 4 points: (20, 30) to (60, 34) is 40.2 long and
            // gets 10 steps. The minimum of 1 keeps the end corner of a very short segment and
            // avoids a division by zero.
            const int count = std::max(1, static_cast<int>(std::hypot(step.x, step.y) / 4.0f));
            for (int k = 1; k <= count; ++k) {
                const engine::Vec2 p = corners[i - 1] + step * (static_cast<float>(k) / static_cast<float>(count));
                points.emplace_back(std::round(p.x), std::round(p.y));
            }
        }
        return points;
    };
    const auto event = [&](engine::TouchPhase phase, const engine::Vec2& p) {
        // An index and not an iterator, because the log may reallocate while the touch adds
        // commands. A touch that records nothing still gives an empty group, so its frame is kept
        // in a replay.
        const std::size_t before = log.commands.size();
        sendTouch(phase, p.x * scale, p.y * scale);
        groups.emplace_back(log.commands.begin() + static_cast<long>(before), log.commands.end());
        AreaWindow::frames(1);
    };
    for (const auto& corners : strokes) {
        const std::vector<engine::Vec2> stroke = dense(corners);
        event(engine::TouchPhase::Began, stroke.front());
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            event(engine::TouchPhase::Moved, stroke[i]);
        }
        // Ended comes at the point the last Moved already reached, so lifting the finger adds no
        // new position.
        event(engine::TouchPhase::Ended, stroke.back());
    }
    return groups;
}

// Draws one frame per group, empty ones included, to match the frame that followed each touch
// event. Work the area does per frame thus falls between the same commands as in the drawing.
void replay(DrawingArea& area, const std::vector<std::vector<DrawingCommand>>& groups)
{
    for (const auto& group : groups) {
        for (const DrawingCommand& command : group) {
            area.replayCommand(command, false);
        }
        AreaWindow::frames(1);
    }
}

// The strokes above drawn by touches on an area of 200 x 240 that is gone afterwards: its
// canvas, and the commands it recorded, one group per touch event.
Picture DrawingAreaPictureTest::drawnByTouches(std::vector<std::vector<DrawingCommand>>& groups)
{
    CommandLog log;
    engine::RefPtr<DrawingArea> drawer = addArea(engine::Size(200, 240), &log);
    if (!drawer) {
        return Picture();
    }
    groups = drawByTouches(log);
    AreaWindow::frames(3);
    const Picture drawn = canvasOf(*drawer);
    // The area was given a pointer to the local log, so it has to go before this function returns.
    // Draining the pool drops references still waiting there after the removal and the reset.
    drawer->removeFromParent();
    drawer.reset();
    engine::AutoreleasePool::shared().drain();
    return drawn;
}

TEST_F(DrawingAreaPictureTest, TouchesDrawOnTheCanvasAndRecordATrackThatReadsBack)
{
    CommandLog log;
    engine::RefPtr<DrawingArea> area = addArea(engine::Size(200, 240), &log);
    ASSERT_TRUE(area);
    EXPECT_NE(dynamic_cast<GLAndroidSurface*>(area->getSurface()), nullptr) << "this context has no NV fetch";
    drawByTouches(log);
    AreaWindow::frames(3);
    const Picture canvas = canvasOf(*area);
    writePicturePng(canvas, picturePath("canvas"));
    // Scene point (x, y) is surface point (x, 240 - y).
    EXPECT_TRUE(isInk(canvas.at(20, 240 - 30)));
    // A corner of the second stroke, at surface row 60. Without the flip the check would look at
    // row 180, where that stroke does not pass.
    EXPECT_TRUE(isInk(canvas.at(90, 240 - 180)));
    EXPECT_TRUE(isInk(canvas.at(100, 240 - 100))) << "a tap leaves a dot";
    // Scene points (190, 230) and (5, 5), both well away from the strokes.
    EXPECT_TRUE(isPaper(canvas.at(190, 10)));
    EXPECT_TRUE(isPaper(canvas.at(5, 235)));

    // The commands make a track that a reader accepts and that gives the strokes back.
    DrawingRecorder recorder;
    recorder.startRecording();
    std::vector<std::string> drawn;
    for (const DrawingCommand& command : log.commands) {
        recorder.recordCommand(&command);
        if (command.type == T::PEN_DOWN || command.type == T::MOVE_PEN || command.type == T::PEN_UP) {
            // Carries just the type and the position, so other fields the logged command may hold
            // do not enter the comparison.
            DrawingCommand plain(command.type);
            plain.x = command.x;
            plain.y = command.y;
            drawn.push_back(commandText(plain));
        }
        recorder.update(1.0f / 60.0f);
    }
    DrawingParser parser;
    parser.setData(recorder.getDrawingForSubmit());
    ASSERT_TRUE(parser.getIsValid());
    std::vector<std::shared_ptr<DrawingCommand>> read;
    // No time passes in this step, so the `true` has to make the parser hand out the whole track
    // at once; otherwise `back` would come out shorter than `drawn`.
    parser.step(0.0f, read, true);
    std::vector<std::string> back;
    for (const auto& command : read) {
        if (command->type == T::PEN_DOWN || command->type == T::MOVE_PEN || command->type == T::PEN_UP) {
            back.push_back(commandText(*command));
        }
    }
    EXPECT_EQ(back, drawn);
    // The size has to lead the track, so that a reader knows the canvas before the first stroke.
    EXPECT_EQ(commandText(*read.front()), "Set Size 200x240");
}

TEST_F(DrawingAreaPictureTest, ARecordedDrawingReplaysTheSameOnAnyAreaSize)
{
    std::vector<std::vector<DrawingCommand>> groups;
    const Picture drawn = drawnByTouches(groups);
    // Also stops the test when no area could be made, since the picture is then an empty one.
    ASSERT_EQ(drawn.width, 200);

    engine::RefPtr<DrawingArea> same = addArea(engine::Size(200, 240));
    replay(*same, groups);
    // The same three frames that drawnByTouches waits, so both canvases are read equally long
    // after the last command.
    AreaWindow::frames(3);
    expectSamePicture(canvasOf(*same), drawn, "replay-same-size");
    same->removeFromParent();

    // Twice the size: the same picture at twice the scale, compared after a 2 x 2 box filter.
    engine::RefPtr<DrawingArea> large = addArea(engine::Size(400, 480));
    // The groups are passed on unchanged, with coordinates for 200 x 240; fitting them to 400 x
    // 480 is left to the area.
    replay(*large, groups);
    AreaWindow::frames(3);
    const Picture big = canvasOf(*large);
    writePicturePng(big, picturePath("large"));
    ASSERT_EQ(big.width, 400);
    long total = 0;
    int far = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Averages the four large pixels that cover one small pixel: (10, 5) is compared
                // with columns 20 and 21 of rows 10 and 11. Values 0, 0, 255, 255 give 510 / 4 =
                // 127.
                const int box = (big.at(2 * x, 2 * y)[c] + big.at(2 * x + 1, 2 * y)[c] + big.at(2 * x, 2 * y + 1)[c] +
                                 big.at(2 * x + 1, 2 * y + 1)[c]) / 4;
                const int difference = std::abs(box - drawn.at(x, y)[c]);
                total += difference;
                far += difference > 128 ? 1 : 0;
            }
        }
    }
    const double mean = static_cast<double>(total) / (drawn.width * drawn.height * 3);
    EXPECT_LT(mean, 2.0);
    // The limit is 200 * 240 * 3 / 200 = 720 of 144000 channel values, half a percent. The mean
    // alone could hide a thin stroke that is missing or shifted; this count of large differences
    // would show it.
    EXPECT_LT(far, drawn.width * drawn.height * 3 / 200) << "edges may differ; strokes may not";
}

TEST_F(DrawingAreaPictureTest, ATrackDrawnByTouchesVerifiesAndRendersAsItWasDrawn)
{
    std::vector<std::vector<DrawingCommand>> groups;
    const Picture drawn = drawnByTouches(groups);
    ASSERT_EQ(drawn.width, 200);

    // The drawing controller's part: every command into the recorder, a frame after each touch.
    DrawingRecorder recorder;
    recorder.startRecording();
    for (const auto& group : groups) {
        for (const DrawingCommand& command : group) {
            recorder.recordCommand(&command);
        }
        // One update per group, so commands of the same touch are recorded without time passing
        // between them.
        recorder.update(1.0f / 60.0f);
    }
    const std::vector<unsigned char> track = recorder.getDrawingForSubmit();
    const std::string path = picturePath("track") + ".gz";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tool below opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(track.data()),
                                                 static_cast<std::streamsize>(track.size()));
    EXPECT_EQ(std::system((std::string(QUILL_TRACK_TOOL) + " verify " + path + " > /dev/null").c_str()), 0);

    TrackRender render;
    TrackRender::Frame picture;
    std::string error;
    ASSERT_TRUE(render.render(track, picture, error)) << error;
    // The loop indexes both pictures by the drawing's size, so a different size has to stop the
    // test here.
    ASSERT_EQ(picture.width, drawn.width);
    ASSERT_EQ(picture.height, drawn.height);
    long total = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            // Four bytes a pixel, row by row: at width 200, pixel (2, 1) starts at byte (200 + 2)
            // * 4 = 808.
            const unsigned char* rendered = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                total += std::abs(rendered[c] - drawn.at(x, y)[c]);
            }
        }
    }
    // Tighter than the mean of 2.0 allowed for the scaled replay, because the sizes are equal here
    // and no filtering lies between the two pictures.
    EXPECT_LT(static_cast<double>(total) / (drawn.width * drawn.height * 3), 0.5)
        << "the render differs from the drawing beyond the frames' rounding";
}

TEST_F(DrawingAreaPictureTest, AfterThePageTearTheCanvasIsTheClearColourEverywhere)
{
    // Three shapes of tear picture: one taller than the 382-high area, a square one, and a flat
    // one as wide as the area.
    const engine::Size tears[] = {{40, 400}, {120, 120}, {320, 20}};
    for (const engine::Size& tear : tears) {
        SCOPED_TRACE(::testing::Message() << "tear " << tear.width << "x" << tear.height);
        // All four channels are 200, a translucent grey, so anything of the tear left on the
        // canvas would differ from the clear colour.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(tear.width * tear.height * 4), 200);
        engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::create();
        ASSERT_TRUE(texture->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, int(tear.width),
                                          int(tear.height)));
        // Registered before the area is made, so this pass's picture is already there under the
        // area's frame name.
        engine::SpriteFrameCache::shared().addSpriteFrame(
            engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, tear.width, tear.height)),
            DrawingArea::kPageTearFrame);
        engine::RefPtr<DrawingArea> area = addArea(engine::Size(320, 382));
        ASSERT_TRUE(area);
        // Wide strokes over the whole canvas, corners included.
        area->setToolSize(960, false);
        // Both diagonals and a horizontal line through the middle, given as start x, y and end x,
        // y. With 40 steps, a line across the width moves 8 points at a time.
        const float corners[][4] = {{0, 0, 320, 382}, {320, 0, 0, 382}, {0, 191, 320, 191}};
        for (const auto& line : corners) {
            area->penDown(line[0], line[1]);
            for (int k = 1; k <= 40; ++k) {
                area->penMove(line[0] + (line[2] - line[0]) * k / 40.0f, line[1] + (line[3] - line[1]) * k / 40.0f);
            }
            area->penUp();
            AreaWindow::frames(2);
        }
        // Proves that the strokes covered at least a tenth of the canvas. Without it the check for
        // full coverage below would also pass on a canvas that was never drawn on.
        ASSERT_LT(area->getSurfaceColorCoverage(-1), 0.9f);
        area->trashDrawing();
        // Together with the 40 frames below this gives the tear 70 frames, about 1.17 s, to
        // finish. The flat tear's canvas is saved in between.
        AreaWindow::frames(30);
        if (tear.height < 30) {
            writePicturePng(canvasOf(*area), picturePath("halfway"));
        }
        AreaWindow::frames(40);
        EXPECT_FALSE(area->getIsTearRunning());
        // Exact on purpose: one leftover pixel of 320 * 382 = 122240 already brings the coverage
        // below 1.
        EXPECT_EQ(area->getSurfaceColorCoverage(-1), 1.0f);
        area->removeFromParent();
    }
}

TEST_F(DrawingAreaPictureTest, TheSurfaceKindFollowsTheExtensionList)
{
    engine::RefPtr<DrawingArea> cpu = DrawingArea::drawingAreaWithSize(engine::Size(64, 64));
    ASSERT_TRUE(cpu);
    EXPECT_NE(dynamic_cast<GLAndroidSurface*>(cpu->getSurface()), nullptr);

    engine::Configuration& configuration = engine::Configuration::shared();
    // A copy of the list, needed to put it back after the next line changes it.
    const std::string extensions = configuration.getExtensions();
    configuration.setExtensionsForTesting(extensions + " GL_NV_shader_framebuffer_fetch");
    engine::RefPtr<DrawingArea> fetch = DrawingArea::drawingAreaWithSize(engine::Size(64, 64));
    // Restored before any check can leave the test, because the configuration is shared and
    // closing the window does not reset it.
    configuration.setExtensionsForTesting(extensions);
    // Mesa cannot compile the NV dialect: the area is then not made at all, never made on the
    // other surface or without one.
    if (fetch) {
        EXPECT_NE(dynamic_cast<GLNVSurface*>(fetch->getSurface()), nullptr);
        // These areas never join the scene, so the scene's cleanup in close does not reach their
        // nodes and it is done by hand.
        fetch->getSurfaceNode()->cleanup();
    }
    cpu->getSurfaceNode()->cleanup();
}

} // namespace

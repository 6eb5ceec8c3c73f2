// The drawing area without GL: touches through the director and the touch dispatcher, the
// commands it records, the fit of replayed drawings, replay and the page tear, on a surface that
// logs what it is told.

#include "screens/DrawingArea.h"

#include "drawing/DrawingToolManager.h"
#include "drawing/DrawingToolSize.h"
#include "drawing/IDrawingTool.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "screens/DrawingAreaCommandSink.h"
#include "support/AreaFixture.h"
#include "support/RecordingBridge.h"
#include "support/TrackBytes.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;
using Texts = std::vector<std::string>;

// The area covers scene y from 80 up to 426 of the 480-high frame. Several tests use a recorded
// size of 160x173, exactly half of this one, so that a replayed point lands at twice its
// coordinates.
constexpr float kAreaWidth = 320.0f;
constexpr float kAreaHeight = 346.0f;
constexpr float kAreaY = 80.0f;

// Gives each test its own director, scene, area and spy. A test acts through touches or direct
// calls and then reads three journals: `log` for the commands the area records, `spy` for what
// reached the surface, and `posted` for notifications. The engine parts are process-wide
// singletons, so TearDown has to take them all down or the next test would inherit them.
class DrawingAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director* director = engine::Director::sharedDirector();
        director->setRenderingEnabled(false);
        director->setFrameSize(engine::Size(320, 480));
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
        director->mainLoop(0);
        // Registered once here and not in makeArea, which a test may call again in the same run.
        // The lambda copies the name pointer, so every entry in `posted` tells which notification
        // fired.
        for (const char* observed : {name::kPenDown, name::kPenUp, name::kPauseForTrash, name::kUnpauseForTrash}) {
            engine::NotificationCenter::sharedNotificationCenter()->addObserver(
                this, observed, [this, observed](void*) { posted.push_back(observed); });
        }
        makeArea(engine::Size(kAreaWidth, kAreaHeight));
    }

    void TearDown() override
    {
        // The test's own references go first, then the scene's hold on the area, and only then the
        // director. The pool is drained last, so that objects autoreleased during the teardown
        // itself are released as well.
        area.reset();
        spy.reset();
        scene->removeAllChildrenWithCleanup(true);
        scene.reset();
        engine::Director::destroy();
        engine::NotificationCenter::purgeNotificationCenter();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        Model::destroy();
        engine::AutoreleasePool::shared().drain();
    }

    // Replaces the area and its surface, and leaves all the journals empty.
    // ThePageTearPausesForASecondAndWipesTheWholeCanvas calls it again, because there the area
    // must be made after the tear's sprite frame is in the cache.
    void makeArea(const engine::Size& size)
    {
        if (area) {
            area->removeFromParent();
        }
        spy = SpySurface::create(size);
        area = DrawingArea::drawingAreaWithSurface(size, spy.get());
        ASSERT_TRUE(area);
        area->setPosition(0.0f, kAreaY);
        scene->addChild(area.get());
        area->setDrawingTarget(&log, &CommandLog::onCommand);
        area->setIsInteractive(true);
        area->reset();
        // Cleared last, since the reset just above records a clear of its own into the log now
        // attached.
        log.commands.clear();
        posted.clear();
    }

    // Scene point of a surface point (origin top-left, y down) of the area.
    static engine::Vec2 at(float x, float y) { return engine::Vec2(x, kAreaY + kAreaHeight - y); }
    // Runs the director at 60 frames a second, so frames(60) is about one second of scheduled
    // time.
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Director::sharedDirector()->mainLoop(1.0f / 60.0f);
        }
    }

    // A member, so it exists before SetUp runs and is still there when TearDown destroys the model
    // and the director.
    RecordingBridge host;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<SpySurface> spy;
    engine::RefPtr<DrawingArea> area;
    CommandLog log;
    std::vector<std::string> posted;
};

// --- Recording local drawing

TEST_F(DrawingAreaTest, StrokesRecordTheirSettingsSizeAndBufferIndexInOrder)
{
    // Four points but only two moves: the repeat of (15, 20) is dropped. The one-point stroke
    // below still makes a full Pen Down and Pen Up pair, with no move between them.
    const std::vector<engine::Vec2> first{at(10, 20), at(15, 20), at(15, 20), at(18, 24)};
    const std::vector<engine::Vec2> second{at(30, 30)};
    const struct {
        const char* name;
        std::function<void(DrawingArea&)> before;
        // The number after Pen Up is the screen buffer index, which goes up by one a stroke.
        // Settings appear before the first stroke only, because nothing has changed by the second.
        Texts expected;
    } cases[] = {
        {"the size once, before the first stroke; a repeated location adds no move",
         [](DrawingArea&) {},
         {"Set Size 320x346", "Pen Down 10,20", "Move Pen 15,20", "Move Pen 18,24", "Pen Up #1", "Pen Down 30,30",
          "Pen Up #2"}},
        {"local settings in the order chosen, just before the Pen Down; the colour without alpha",
         [](DrawingArea& a) {
             // The last argument tells who chose the setting: true for the player at this device,
             // false for a replayed track. Local choices are held back until the Pen Down, and
             // turning the eraser off is recorded as Activate Pen.
             a.setTool(DrawingToolManager::HIGHLIGHTER, true);
             a.setToolSize(512, true);
             a.setToolColor(0xFF123456u, true);
             a.setEraserEnabled(true, true);
             a.setEraserEnabled(false, true);
             a.setToolVisualId("chalk", true);
         },
         {"Set Size 320x346", "Tool 2", "Pen Size 512", "Pen Color 0x123456", "Eraser", "Activate Pen",
          "Visual Id chalk", "Pen Down 10,20", "Move Pen 15,20", "Move Pen 18,24", "Pen Up #1", "Pen Down 30,30",
          "Pen Up #2"}},
        {"replayed settings are neither applied nor recorded while the player draws",
         [](DrawingArea& a) {
             // The area is interactive here, so settings marked as replayed have to be dropped. If
             // they were kept, the player's next stroke would take on the colour of somebody
             // else's track.
             a.setToolColor(0xABCDEF, false);
             a.setTool(DrawingToolManager::PIXEL, false);
         },
         {"Set Size 320x346", "Pen Down 10,20", "Move Pen 15,20", "Move Pen 18,24", "Pen Up #1", "Pen Down 30,30",
          "Pen Up #2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset makes the next stroke record Set Size again and restarts the buffer index at 1,
        // which is why every case can expect the same opening. The clear it records is then
        // removed from the log.
        area->reset();
        log.commands.clear();
        c.before(*area);
        drag(first);
        drag(second);
        EXPECT_EQ(log.texts(), c.expected);
        EXPECT_FALSE(area->getIsPenDown());
    }
    // The third case's replayed colour never reached the pencil: its strokes are black.
    EXPECT_EQ(spy->getToolColor(), 0x000000u);
}

// A setting must not split a stroke: the colour picked between Began and Moved is kept aside,
// reaches neither the log nor the surface while the pen is down, and comes out just before the
// next Pen Down.
TEST_F(DrawingAreaTest, ASettingChosenMidStrokeWaitsForTheNextStroke)
{
    sendTouch(engine::TouchPhase::Began, at(10, 10).x, at(10, 10).y);
    area->setToolColor(0x00FF00, true);
    sendTouch(engine::TouchPhase::Moved, at(20, 10).x, at(20, 10).y);
    // Ending away from the last move records that move first.
    sendTouch(engine::TouchPhase::Ended, at(25, 10).x, at(25, 10).y);
    // Still black after the touch has ended: the waiting colour is taken at the next Pen Down, not
    // at this Pen Up.
    EXPECT_EQ(spy->getToolColor(), 0x000000u);
    drag({at(40, 40)});
    EXPECT_EQ(log.texts(), (Texts{"Set Size 320x346", "Pen Down 10,10", "Move Pen 20,10", "Move Pen 25,10",
                                  "Pen Up #1", "Pen Color 0x00ff00", "Pen Down 40,40", "Pen Up #2"}));
    EXPECT_EQ(spy->getToolColor(), 0x00FF00u);
    EXPECT_EQ(posted, (Texts{name::kPenDown, name::kPenUp, name::kPenDown, name::kPenUp}));
}

TEST_F(DrawingAreaTest, TouchesItMayNotTakeAreLeftToOthers)
{
    const struct {
        const char* name;
        std::function<void(DrawingArea&)> before;
        // In scene coordinates. The point below the area has y = 79, one unit under its edge; the
        // one above has y = 426, the top edge itself, which already counts as outside.
        engine::Vec2 point;
    } cases[] = {
        {"not interactive", [](DrawingArea& a) { a.setIsInteractive(false); }, at(10, 10)},
        {"below the area", [](DrawingArea&) {}, engine::Vec2(10, kAreaY - 1)},
        {"above the area", [](DrawingArea&) {}, engine::Vec2(10, kAreaY + kAreaHeight)},
        {"while the page tears", [](DrawingArea& a) { a.trashDrawing(); }, at(10, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        area->reset();
        // The first case switches interaction off, and the later ones would pass for the wrong
        // reason if it stayed off.
        area->setIsInteractive(true);
        c.before(*area);
        // Emptied after the case's own preparation, because trashDrawing posts a pause
        // notification that has nothing to do with the touch under test.
        log.commands.clear();
        posted.clear();
        drag({c.point, c.point + engine::Vec2(5, 5)});
        EXPECT_TRUE(log.commands.empty());
        EXPECT_EQ(spy->countOf("drawCircle") + spy->countOf("lineTo"), 0u);
        // The list may hold notifications of the tear, so it need not be empty. A touch that was
        // taken would have posted a pen down.
        EXPECT_TRUE(posted.empty() || posted.front() != name::kPenDown);
    }

    // A second finger during a stroke is refused; the first one's stroke goes on.
    area->reset();
    log.commands.clear();
    sendTouch(engine::TouchPhase::Began, at(10, 10).x, at(10, 10).y, 1);
    // From here finger 2 goes through a whole touch of its own while finger 1 is still down. None
    // of its points, (50, 50) or (60, 50), may show up in the log.
    sendTouch(engine::TouchPhase::Began, at(50, 50).x, at(50, 50).y, 2);
    sendTouch(engine::TouchPhase::Moved, at(60, 50).x, at(60, 50).y, 2);
    sendTouch(engine::TouchPhase::Ended, at(60, 50).x, at(60, 50).y, 2);
    // A cancelled touch closes the stroke just as a lifted one does: its last position (12, 10) is
    // recorded as a move and then the pen goes up, so the track is never left with an open stroke.
    sendTouch(engine::TouchPhase::Cancelled, at(12, 10).x, at(12, 10).y, 1);
    EXPECT_EQ(log.texts(), (Texts{"Set Size 320x346", "Pen Down 10,10", "Move Pen 12,10", "Pen Up #1"}));
}

TEST_F(DrawingAreaTest, APenDownIsRecordedOnlyForAStrokeThatBegan)
{
    // No such tool: the touch is taken, nothing is drawn, and no Pen Down or Pen Up is recorded.
    area->setTool(99, true);
    drag({at(10, 10), at(30, 10)});
    // The chosen tool is recorded although it does not exist, since settings are written before
    // the stroke is tried. Only the stroke's own commands are held back.
    EXPECT_EQ(log.texts(), (Texts{"Set Size 320x346", "Tool 99"}));
    // The touch was accepted, so the pen down is announced, but no pen up follows because no
    // stroke began.
    EXPECT_EQ(posted, (Texts{name::kPenDown}));
    EXPECT_EQ(area->getTool(), nullptr);

    // The ink used up: the settings still go in, the stroke does not.
    host.answer("getRuntimeModelIntForKey", 1);
    Model::sharedModel()->add(Model::SLOT_GAMEBOARD, GameboardModel::create());
    auto* gameboard = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    ASSERT_NE(gameboard, nullptr);
    DrawingRecorder* recorder = gameboard->getDrawingRecorder();
    recorder->startRecording();
    DrawingCommand down(DrawingCommandType::PEN_DOWN);
    // Fills the recorder directly, past the area, until it reports full usage. The cap of 10000
    // commands ends the loop even if usage never gets there, and the assertion after it then
    // reports that.
    for (int i = 0; gameboard->getDrawingRecorderUsagePercentage() < 1.0f && i < 10000; ++i) {
        // Neighbouring commands get different points: i = 8 gives (8, 40) and i = 9 gives (9, 80).
        down.x = static_cast<float>(i % 300);
        down.y = static_cast<float>(i % 7 * 40);
        recorder->recordCommand(&down);
    }
    ASSERT_GE(gameboard->getDrawingRecorderUsagePercentage(), 1.0f);
    log.commands.clear();
    posted.clear();
    spy->clearLog();
    area->setTool(DrawingToolManager::PENCIL, true);
    drag({at(10, 10), at(30, 10)});
    // Set Size is missing because it already went in with the first drag. The tool change is new,
    // so it is recorded even though the stroke after it is refused.
    EXPECT_EQ(log.texts(), (Texts{"Tool 1"}));
    EXPECT_EQ(posted, (Texts{name::kPenDown}));
    EXPECT_EQ(spy->countOf("drawCircle") + spy->countOf("lineTo"), 0u);
}

// --- Fitting a recorded drawing

TEST_F(DrawingAreaTest, RecordedDrawingsAreFittedByTheResizeMode)
{
    // The first three rows share their sizes and explain each other. UNIFORM gives 1.5 and FILL
    // 2.25, a step of 0.75; STRETCH takes 0.8 of that step in x, 1.5 + 0.6 = 2.1, and 0.2 in y,
    // 1.5 + 0.15 = 1.65. Where the width limits, the shares swap: from 1.6 with a step of 0.44, x
    // becomes 1.688 and y 1.952.
    const struct {
        engine::Size recorded, areaSize;
        int mode;
        // The offset centres the scaled drawing in the area and is negative where the drawing
        // overhangs: in the first row (640 - 672) / 2 = -16 and (600 - 660) / 2 = -30.
        engine::Vec2 scale, offset;
        engine::Size scaled;
        // The draw scale divided by the ratio of the widths, on both axes. In the first row that
        // ratio is 640 / 320 = 2, so 2.1 and 1.65 become 1.05 and 0.825.
        engine::Vec2 canvasScale;
    } rows[] = {
        // The height limits: stretched 0.2 / 0.8 of the difference.
        {{320, 400}, {640, 600}, DrawingArea::RESIZE_STRETCH, {2.1f, 1.65f}, {-16, -30}, {672, 660}, {1.05f, 0.825f}},
        // The feed screen's: uniform, centred with white margins.
        {{320, 400}, {640, 600}, DrawingArea::RESIZE_UNIFORM, {1.5f, 1.5f}, {80, 0}, {480, 600}, {0.75f, 0.75f}},
        {{320, 400}, {640, 600}, DrawingArea::RESIZE_FILL, {2.25f, 2.25f}, {-40, -150}, {720, 900}, {1.125f, 1.125f}},
        // The width limits.
        {{400, 320}, {640, 600}, DrawingArea::RESIZE_STRETCH, {1.688f, 1.952f}, {-17.6f, -12.32f}, {675.2f, 624.64f},
         {1.055f, 1.22f}},
        {{320, 346}, {320, 346}, DrawingArea::RESIZE_STRETCH, {1, 1}, {0, 0}, {320, 346}, {1, 1}},
        {{160, 173}, {320, 346}, DrawingArea::RESIZE_UNIFORM, {2, 2}, {0, 0}, {320, 346}, {1, 1}},
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // One bad side at a time, the other being valid. NaN needs its own entry because every
    // ordering comparison with it is false, so a plain test for `<= 0` would let it through.
    const engine::Size hostile[] = {{0, 400}, {320, 0}, {-320, 400}, {320, -1}, {kNaN, 400}, {320, kInf}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.recorded.width << "x" << row.recorded.height << " into "
                                          << row.areaSize.width << "x" << row.areaSize.height << " mode " << row.mode);
        area->reset();
        area->resizeDrawingArea(row.areaSize, row.mode);
        area->setDrawingSize(row.recorded.width, row.recorded.height);
        // Run twice per row with the same expectations: once after the fit, and again after the
        // bad sizes, which must not have moved anything.
        const auto check = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_NEAR(area->getDrawScale().x, row.scale.x, 1e-4);
            EXPECT_NEAR(area->getDrawScale().y, row.scale.y, 1e-4);
            EXPECT_NEAR(area->getDrawOffset().x, row.offset.x, 1e-3);
            EXPECT_NEAR(area->getDrawOffset().y, row.offset.y, 1e-3);
            EXPECT_NEAR(area->getScaledDrawingSize().width, row.scaled.width, 1e-3);
            EXPECT_NEAR(area->getScaledDrawingSize().height, row.scaled.height, 1e-3);
            // Compared exactly, and with the area's own values instead of the row's: the surface
            // has to work with the very rectangle the area uses to place points.
            EXPECT_EQ(spy->viewport, engine::Rect(area->getDrawOffset().x, area->getDrawOffset().y,
                                                  area->getScaledDrawingSize().width,
                                                  area->getScaledDrawingSize().height));
            EXPECT_NEAR(spy->canvasScale.x, row.canvasScale.x, 1e-5);
            EXPECT_NEAR(spy->canvasScale.y, row.canvasScale.y, 1e-5);
        };
        check("fitted");
        // A peer's Set Size with a side that is not a positive number keeps the fit.
        for (const engine::Size& size : hostile) {
            area->setDrawingSize(size.width, size.height);
        }
        check("after hostile sizes");
    }

    // Replayed strokes land at recorded point x scale + offset, and stay finite after the hostile sizes.
    area->setIsInteractive(false);
    spy->clearLog();
    // A Set Size whose sides were never filled in. The last row's fit, scale 2 and offset 0, has
    // to outlast it, so the point (80, 86.5) is drawn at (160, 173).
    area->replayCommand(DrawingCommand(DrawingCommandType::SET_SIZE), false);
    DrawingCommand down(DrawingCommandType::PEN_DOWN);
    down.x = 80.0f;
    down.y = 86.5f;
    area->replayCommand(down, false);
    EXPECT_EQ(spy->linesOf("drawCircle"), (Texts{"drawCircle 160 173"}));
}

TEST_F(DrawingAreaTest, ResetAndResizeGiveTheSurfaceTheDefaultToolSize)
{
    const float defaultPixels = DrawingToolSize::scaleSizeToScreen(DrawingToolSize::DEFAULT_SIZE, kAreaWidth);
    // Leaves the surface with a big coloured highlighter and a fitted drawing, so that the checks
    // afterwards can only pass if reset or resize really put the defaults back.
    const auto replayLargePen = [&] {
        area->setIsInteractive(false);
        area->setDrawingSize(kAreaWidth / 2, kAreaHeight / 2);
        area->setToolSize(DrawingToolSize::MAX_NORMALIZED_SIZE, false);
        area->setTool(DrawingToolManager::HIGHLIGHTER, false);
        area->setToolColor(0x3366CC, false);
        // Replayed settings wait for a Pen Down, so without this short stroke the surface would
        // never see the large size.
        area->penDown(5, 5);
        area->penUp();
        // Guards the test itself: the pen must be far from the default size before its return to
        // the default means anything.
        ASSERT_GT(spy->getToolSize(), 4 * defaultPixels);
        area->setIsInteractive(true);
    };

    replayLargePen();
    area->reset();
    EXPECT_FLOAT_EQ(spy->getToolSize(), defaultPixels);
    EXPECT_EQ(area->getCurrentToolId(), DrawingToolManager::PENCIL);
    EXPECT_EQ(area->getDrawScale(), engine::Vec2(1, 1));
    EXPECT_EQ(area->getDrawOffset(), engine::Vec2(0, 0));
    EXPECT_EQ(spy->viewport, engine::Rect(0, 0, kAreaWidth, kAreaHeight));
    // The first local stroke after it: the pencil, black, at that size.
    spy->clearLog();
    drag({at(10, 10), at(20, 10)});
    EXPECT_EQ(spy->getToolColor(), 0x000000u);
    EXPECT_FLOAT_EQ(spy->getToolSize(), defaultPixels);
    EXPECT_EQ(spy->linesOf("drawCircle"), (Texts{"drawCircle 10 10"}));

    replayLargePen();
    area->resizeDrawingArea(engine::Size(640, 480), DrawingArea::RESIZE_STRETCH);
    // The default size is scaled to the new width of 640, not to the 320 the area was made with.
    EXPECT_FLOAT_EQ(spy->getToolSize(), DrawingToolSize::scaleSizeToScreen(DrawingToolSize::DEFAULT_SIZE, 640));
    EXPECT_EQ(spy->getContentSize(), engine::Size(640, 480));
    EXPECT_EQ(area->getContentSize(), engine::Size(640, 480));
    // The surface's node sits at the centre of the area, half of 640x480.
    EXPECT_EQ(area->getSurfaceNode()->getPosition(), engine::Vec2(320, 240));
    // A size that is no size keeps the area as it was.
    area->resizeDrawingArea(engine::Size(0, -3), DrawingArea::RESIZE_UNIFORM);
    EXPECT_EQ(area->getAreaSize(), engine::Size(640, 480));
    // Only the size is refused: the mode passed in the same call is taken, changing from STRETCH
    // to UNIFORM.
    EXPECT_EQ(area->getResizeMode(), DrawingArea::RESIZE_UNIFORM);
}

TEST_F(DrawingAreaTest, ReplayedToolsAndPenSizesAreTakenAtTheNextPenDown)
{
    // Replayed settings count only while the player is not drawing, so interaction has to be off
    // for this whole test.
    area->setIsInteractive(false);
    area->setToolSize(512, false);
    area->setTool(DrawingToolManager::HIGHLIGHTER, false);
    area->penDown(1, 1);
    area->penUp();
    IDrawingTool* highlighter = DrawingToolManager::sharedToolManager()->getTool(DrawingToolManager::HIGHLIGHTER);
    ASSERT_NE(highlighter, nullptr);
    EXPECT_EQ(area->getTool(), highlighter);
    // Pen sizes from a track are brought into the catalogue's range.
    area->setToolSize(-7, false);
    area->penDown(1, 1);
    area->penUp();
    EXPECT_FLOAT_EQ(spy->getToolSize(),
                    DrawingToolSize::scaleSizeToScreen(DrawingToolSize::MIN_NORMALIZED_SIZE, kAreaWidth));
}

// --- Replay

TEST_F(DrawingAreaTest, ALocalStrokeIsDrawnWhereItsTrackReplaysIt)
{
    // Touches between pixels: the track keeps whole units, so the drawer must draw those too.
    const auto strokes = [this] {
        // Collected one kind of call after another, so the comparison covers the order within
        // circles, moves and lines but not between the kinds.
        Texts lines;
        for (const char* call : {"drawCircle", "moveTo", "lineTo"}) {
            const Texts some = spy->linesOf(call);
            lines.insert(lines.end(), some.begin(), some.end());
        }
        return lines;
    };
    drag({at(10.4f, 20.7f), at(40.6f, 60.2f), at(90.5f, 30.9f), at(120.25f, 80.75f)});
    const Texts drawn = strokes();
    // Two empty lists would be equal too, so the first drawing must have produced something before
    // it is compared.
    ASSERT_FALSE(drawn.empty());
    DrawingRecorder recorder;
    recorder.startRecording();
    // Takes the commands the area recorded through a real recorder and parser, so that any
    // rounding in the track format takes part in the comparison.
    for (const DrawingCommand& command : log.commands) {
        recorder.recordCommand(&command);
    }
    DrawingParser parser;
    parser.setData(recorder.getDrawingForSubmit());
    ASSERT_TRUE(parser.getIsValid());
    area->reset();
    // With interaction on, the track's settings would be ignored and the two drawings could
    // differ.
    area->setIsInteractive(false);
    spy->clearLog();
    DrawingAreaCommandSink sink(*area, true);
    while (parser.getIsPlaying()) {
        // No time is passed in, so it is the last argument that moves the track forward until the
        // parser stops playing.
        parser.step(0.0f, sink, true);
    }
    EXPECT_EQ(strokes(), drawn);
}

TEST_F(DrawingAreaTest, ReplayedCommandsAreNotRecordedAgain)
{
    namespace T = DrawingCommandType;
    const auto command = [](int type, unsigned color = 0) {
        DrawingCommand c(type);
        c.color = color;
        return c;
    };
    const struct {
        DrawingCommand command;
        bool instant;
        // A null here means the surface must not be touched at all, not merely that it is not
        // cleared.
        const char* surfaceCall;
        // What replayCommand returns: false leaves the command to the caller, as
        // ATrackPlaysIntoTheAreaThroughItsCommandSink shows when its screen handler gets End Of
        // Drawing.
        bool handled;
    } rows[] = {
        {command(T::CLEAR, 0x00FF00), false, "clear 0x00FF00", true},
        {command(T::TRASH), true, "clear 0xFFFFFFFF", true},
        {command(T::END_OF_DRAWING), false, nullptr, false},
        {command(T::DRAWING_ERROR), true, nullptr, false},
        {command(T::JSON_OBJECT), false, nullptr, false},
    };
    area->setIsInteractive(false);
    for (const auto& row : rows) {
        SCOPED_TRACE(commandText(row.command));
        spy->clearLog();
        log.commands.clear();
        EXPECT_EQ(area->replayCommand(row.command, row.instant), row.handled);
        EXPECT_TRUE(log.commands.empty());
        if (row.surfaceCall) {
            EXPECT_EQ(spy->linesOf("clear"), (Texts{row.surfaceCall}));
        } else {
            EXPECT_TRUE(spy->getLines().empty());
        }
    }
    // Local clears (reset, undo to a blank canvas) are recorded.
    area->reset();
    // The first expected line comes from the reset, the second from this call. Without a second
    // argument clear records itself; the tests that only prepare a canvas pass false.
    area->clear(area->getClearColor());
    EXPECT_EQ(log.texts(), (Texts{"Clear 0xffffffff #-1", "Clear 0x00ffffff #-1"}));
}

// A flood of clears and trashes with nothing drawn between them redraws the canvas once; any
// drawing, restored picture or other colour between them keeps each clear.
TEST_F(DrawingAreaTest, ClearsWithNothingDrawnBetweenThemClearTheCanvasOnce)
{
    namespace T = DrawingCommandType;
    const auto clearTo = [](unsigned color) {
        DrawingCommand c(T::CLEAR);
        c.color = color;
        return c;
    };
    DrawingCommand down(T::PEN_DOWN);
    down.x = 10;
    down.y = 10;
    const DrawingCommand up(T::PEN_UP);
    const DrawingCommand trash(T::TRASH);
    const struct {
        const char* name;
        // The colour the canvas starts with. 0x123456 differs from every colour used in the rows,
        // so the first clear has work to do; opaque white is what a trash ends in, so trashing
        // such a page changes nothing.
        unsigned canvas;
        std::vector<DrawingCommand> commands;
        bool instant;
        std::size_t clears;
        // A trash that finds a stroke on the page starts the tear in place of a clear, which is
        // why the last row expects none. Its second trash arrives with the tear already running.
        bool tears;
    } rows[] = {
        {"a hundred clears", 0x123456u, std::vector<DrawingCommand>(100, clearTo(0x00FF00)), false, 1, false},
        {"a hundred trashes, instant", 0x123456u, std::vector<DrawingCommand>(100, trash), true, 1, false},
        {"trashes of a blank white page", 0xFFFFFFFFu, std::vector<DrawingCommand>(5, trash), false, 0, false},
        {"two colours", 0x123456u, {clearTo(0x00FF00), clearTo(0x0000FF), clearTo(0x0000FF)}, false, 2, false},
        {"a stroke between", 0x123456u, {clearTo(0x00FF00), down, up, clearTo(0x00FF00)}, false, 2, false},
        {"a trash after a stroke tears", 0xFFFFFFFFu, {down, up, trash, trash}, false, 0, true},
    };
    area->setIsInteractive(false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        area->reset();
        area->clear(row.canvas, false);
        // Emptied after the canvas has been prepared, so that only clears caused by the row's
        // commands are counted.
        spy->clearLog();
        for (const DrawingCommand& command : row.commands) {
            area->replayCommand(command, row.instant);
        }
        EXPECT_EQ(spy->countOf("clear"), row.clears);
        EXPECT_EQ(area->getIsTearRunning(), row.tears);
    }
    // A restored picture is no longer the blank canvas.
    area->reset();
    area->clear(0xFFFFFFFFu, false);
    // Puts a stored picture on the canvas. If the area still took the canvas for blank white, it
    // would skip the next white clear and the picture would stay visible.
    area->updateScreenBuffer(1);
    spy->clearLog();
    area->replayCommand(clearTo(0xFFFFFFFFu), true);
    EXPECT_EQ(spy->countOf("clear"), 1u);
}

TEST_F(DrawingAreaTest, ATrackPlaysIntoTheAreaThroughItsCommandSink)
{
    namespace T = DrawingCommandType;
    TrackBytes stream;
    // Builds a track by hand: colour, pen down at (10, 20), a move given as a step of (5, 0), pen
    // up, and a final trash that makes the instant and the paced replay end differently.
    stream.header(T::PEN_COLOR, 3).u32(0x00FF0000u);
    stream.header(T::PEN_DOWN, 3).s16(10).s16(20);
    stream.header(T::MOVE_PEN_8, 3).s8(5).s8(0);
    stream.header(T::PEN_UP, 3);
    stream.header(T::TRASH, 3);
    const auto track = TrackBytes::gzip(stream.plainDrawing(R"("version":4,"width":160,"height":173)"));
    area->setIsInteractive(false);
    for (const bool instant : {true, false}) {
        SCOPED_TRACE(instant ? "instant" : "paced");
        area->reset();
        spy->clearLog();
        log.commands.clear();
        std::vector<std::string> forScreen;
        DrawingAreaCommandSink sink(*area, instant);
        sink.setScreenHandler([&](const DrawingCommand& command) { forScreen.push_back(commandText(command)); });
        DrawingParser parser;
        parser.setData(track);
        ASSERT_TRUE(parser.getIsValid());
        while (parser.getIsPlaying()) {
            // Both runs step the parser in the same way; only the flag given to the sink decides
            // how the trash is shown.
            parser.step(0.0f, sink, true);
        }
        // Drawn at twice the recorded size, in the track's colour; nothing recorded again.
        EXPECT_EQ(spy->linesOf("drawCircle"), (Texts{"drawCircle 20 40"}));
        EXPECT_EQ(spy->getToolColor(), 0xFF0000u);
        EXPECT_TRUE(log.commands.empty());
        EXPECT_EQ(forScreen, (Texts{"End Of Drawing"}));
        // Instantly replayed, the trash is a single clear; paced, it leaves the tear running and
        // the canvas has not been cleared yet.
        EXPECT_EQ(area->getIsTearRunning(), !instant);
        EXPECT_EQ(spy->countOf("clear"), instant ? 1u : 0u);
    }
}

// --- The page tear

TEST_F(DrawingAreaTest, ThePageTearPausesForASecondAndWipesTheWholeCanvas)
{
    // A tall, a square and a flat frame: whatever the sprite's proportions, the wipe has to end up
    // covering the whole canvas.
    const engine::Size tears[] = {{60, 400}, {100, 100}, {320, 16}};
    for (const engine::Size& tear : tears) {
        SCOPED_TRACE(::testing::Message() << "tear " << tear.width << "x" << tear.height);
        // The frame has no texture; its rectangle supplies the size, and nothing is rendered here.
        // It goes into the cache before the new area is made.
        engine::SpriteFrameCache::shared().addSpriteFrame(
            engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, tear.width, tear.height)),
            DrawingArea::kPageTearFrame);
        makeArea(engine::Size(kAreaWidth, kAreaHeight));
        ASSERT_NE(area->getPageTear(), nullptr);
        host.clearCalls();

        area->trashDrawing();
        EXPECT_EQ(posted, (Texts{name::kPauseForTrash}));
        EXPECT_TRUE(area->getPageTear()->isVisible());
        ASSERT_EQ(host.count("playSound"), 1u);
        EXPECT_EQ(host.last("playSound")->arguments.at(0), "trash_sound.caf");
        // Counts frames up to the end of the tear; the limit of 120 keeps a tear that never ends
        // from hanging the test. A drag on every frame checks that touches are refused from the
        // first to the last.
        int ticks = 0;
        while (area->getIsTearRunning() && ticks < 120) {
            drag({at(10, 10), at(20, 20)});
            frames(1);
            ++ticks;
        }
        // Sixty steps of 1/60 s make the second; one frame either way allows for rounding in the
        // summed time.
        EXPECT_NEAR(ticks, 60, 1);
        EXPECT_TRUE(log.commands.empty()) << "touches are refused while the page tears";
        EXPECT_EQ(posted, (Texts{name::kPauseForTrash, name::kUnpauseForTrash}));
        EXPECT_FALSE(area->getPageTear()->isVisible());
        // The last wipe's triangle, from the top-left corner, holds the far corner of the canvas.
        ASSERT_FALSE(spy->wipes.empty());
        // The triangle's legs run b.x along the top and a.y down the left side. A point lies
        // inside when x / b.x + y / a.y is at most 1: legs of 640 and 692 would just reach the
        // corner (320, 346), as 0.5 + 0.5 = 1.
        const auto& [a, b] = spy->wipes.back();
        EXPECT_LE(kAreaWidth / b.x + kAreaHeight / a.y, 1.0f);
        const std::size_t wipes = spy->wipes.size();
        frames(10);
        EXPECT_EQ(spy->wipes.size(), wipes) << "the tear stops with its last tick";
        drag({at(10, 10)});
        EXPECT_EQ(log.texts(), (Texts{"Set Size 320x346", "Pen Down 10,10", "Pen Up #1"}));
    }
}

TEST_F(DrawingAreaTest, ResetStopsARunningTear)
{
    area->trashDrawing();
    // Stops partway, about 5 frames into the 60 a tear lasts, so there is still something for
    // reset to stop.
    frames(5);
    area->reset();
    const std::size_t wipes = spy->wipes.size();
    // Longer than the 55 or so frames that were left, so a tear still scheduled would show up as
    // further wipes.
    frames(70);
    EXPECT_EQ(spy->wipes.size(), wipes);
    EXPECT_FALSE(area->getIsTearRunning());
    drag({at(10, 10)});
    EXPECT_FALSE(log.commands.empty());
}

// --- Surface services and making the area

TEST_F(DrawingAreaTest, SurfaceServicesReachTheSurface)
{
    area->updateScreenBuffer(3);
    area->saveSurfaceToDisk("/tmp/x/screenshot.jpg");
    EXPECT_EQ(spy->applied, (std::vector<int>{3}));
    EXPECT_EQ(spy->saved, (Texts{"/tmp/x/screenshot.jpg"}));
    EXPECT_EQ(area->getSurfaceColorCoverage(-1), -1.0f);
    drag({at(10, 10)});
    drag({at(20, 10)});
    // Two strokes bring the index to 2, although buffer 3 was put on the surface before them:
    // restoring a buffer does not move the count.
    EXPECT_EQ(area->getCurrentScreenBufferIndex(), 2);
}

TEST_F(DrawingAreaTest, NoSurfaceMeansNoArea)
{
    // The surface type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(DrawingArea::drawingAreaWithSurface<SpySurface>(engine::Size(100, 100), nullptr), nullptr);
    engine::RefPtr<SpySurface> surface = SpySurface::create(engine::Size(100, 100));
    EXPECT_EQ(DrawingArea::drawingAreaWithSurface(engine::Size(0, 100), surface.get()), nullptr);
    // Without a GL context no drawing surface can be made, and so no area.
    EXPECT_EQ(DrawingArea::drawingAreaWithSize(engine::Size(100, 100)), nullptr);
    // The area made in SetUp still has its tools.
    EXPECT_NE(DrawingToolManager::sharedToolManager()->getTool(DrawingToolManager::PENCIL), nullptr);
    EXPECT_EQ(area->getSurface(), static_cast<IDrawingSurface*>(spy.get()));
}

} // namespace

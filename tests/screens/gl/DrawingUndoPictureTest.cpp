// Undo and redo on real GL ES 2.0, on both device surfaces: strokes drawn by touches through the
// drawing area into the drawing controller, then undone and redone; each step must bring back
// the very canvas bytes the drawing had at that point. Undoing a trash leaves the blank canvas,
// recorded as a Clear; undoing past the first stroke leaves it too, with nothing recorded, so the
// drawing is empty again.

#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardDrawingView.h"
#include "gameboard/IGameboardView.h"
#include "screens/DrawingArea.h"

#include "drawing/GLAndroidSurface.h"
#include "drawing/GLNVSurface.h"
#include "gl/AreaWindow.h"
#include "model/Model.h"
#include "records/DrawingHistoryModel.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "support/AreaFixture.h"
#include "support/Picture.h"
#include "support/RecordingBridge.h"

#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Screenshot.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWindow = 256;
const engine::Size kCanvas(200, 220);

// The drawing screen's part in undo, over a bare drawing area: the recorded commands go to the
// controller, and the controller's canvas requests come back to the area.
class AreaView : public IGameboardView, public IGameboardDrawingView {
public:
    AreaView(DrawingArea& area, const DrawingRecorder& recorder) : area(area), recorder(recorder) {}

    void showGameInfo() override {}
    void showSuccess() override {}
    void showFail() override {}
    void blockInteraction(bool) override {}
    void unblockInteraction() override {}
    void processDrawingError() override {}
    void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>& commands, bool instant) override
    {
        for (const auto& command : commands) {
            area.replayCommand(*command, instant);
        }
    }
    void updateScreenBuffer(int index) override
    {
        if (index > 0) {
            area.updateScreenBuffer(index);
        } else {
            area.clear(area.getClearColor(), recorder.hasDrawingContent());
        }
    }
    int getScreenBufferIndex() override { return area.getCurrentScreenBufferIndex(); }
    std::string saveDrawingBitmapToDisk() override { return std::string(); }
    void setDrawingInteractive(bool interactive) override { area.setIsInteractive(interactive); }
    void setToolCategory(int) override {}
    void showDrawingDoneAnimation() override {}

    void onCommand(DrawingCommand* command)
    {
        recorded.push_back(command->type);
        if (controller) {
            controller->processDrawingCommand(command);
        }
    }

    DrawingArea& area;
    const DrawingRecorder& recorder;
    GameboardDrawingController* controller = nullptr;
    std::vector<int> recorded;
};

enum class Surface { Cpu, Fetch };

class DrawingUndoPictureTest : public ::testing::TestWithParam<Surface> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.open(kWindow, kWindow)) << window.getError();
        Model::sharedModel()->addFactory(Model::SLOT_DRAWING_HISTORY,
                                         [] { return std::unique_ptr<AbstractModel>(DrawingHistoryModel::create()); });
    }

    void TearDown() override
    {
        gameboard.reset();
        Model::destroy();
        window.close();
    }

    engine::RefPtr<DrawingArea> makeArea()
    {
        DrawingSurfaceCapabilities capabilities;
        const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        capabilities.extensions = list != nullptr ? list : "";
        if (GetParam() == Surface::Fetch) {
            capabilities.fetchDialect = PXFetchDialect::EXT;
            return DrawingArea::drawingAreaWithSurface(kCanvas, GLNVSurface::create(kCanvas, capabilities));
        }
        return DrawingArea::drawingAreaWithSurface(kCanvas, GLAndroidSurface::create(kCanvas, capabilities));
    }

    // What the player sees of the canvas: the window's pixels where the area is drawn, once the
    // surface has put its last commands on screen (the CPU surface does that over a few frames).
    static Picture canvasOf()
    {
        AreaWindow::frames(10);
        const engine::Image shown = engine::Screenshot::capture(0, 0, static_cast<int>(kCanvas.width),
                                                                static_cast<int>(kCanvas.height));
        Picture picture;
        picture.width = shown.getWidth();
        picture.height = shown.getHeight();
        picture.rgba = shown.getData();
        return picture;
    }

    AreaWindow window;
    RecordingBridge host;
    std::unique_ptr<GameboardModel> gameboard = GameboardModel::create();
};

TEST_P(DrawingUndoPictureTest, UndoAndRedoBringBackTheSameCanvasBytes)
{
    engine::RefPtr<DrawingArea> area = makeArea();
    ASSERT_TRUE(area);
    window.scene->addChild(area.get());
    area->reset();
    area->resizeDrawingArea(kCanvas, DrawingArea::RESIZE_STRETCH);
    area->setIsInteractive(true);
    AreaView view(*area, *gameboard->getDrawingRecorder());
    area->setDrawingTarget(&view, &AreaView::onCommand);

    gameboard->setState(GameboardModel::STATE_FREE_DRAW, false);
    auto* controller = static_cast<GameboardDrawingController*>(gameboard->getCurrentController());
    ASSERT_NE(controller, nullptr);
    controller->setView(&view);
    view.controller = controller;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kTapToStart);
    ASSERT_TRUE(gameboard->getDrawingRecorder()->isRecording());

    const std::vector<std::vector<engine::Vec2>> strokes = {
        {{20, 30}, {40, 60}, {60, 90}, {80, 120}},
        {{150, 20}, {130, 70}, {110, 120}},
        {{30, 180}, {100, 190}, {170, 200}},
        {{100, 100}, {104, 100}},
    };
    std::vector<Picture> after;
    after.push_back(canvasOf());
    for (const auto& stroke : strokes) {
        drag(stroke);
        after.push_back(canvasOf());
        EXPECT_NE(after.back().rgba, after[after.size() - 2].rgba) << "every stroke changes the canvas";
    }

    const auto expectCanvas = [&](std::size_t strokesShown, const char* what) {
        const Picture now = canvasOf();
        EXPECT_EQ(now.rgba, after[strokesShown].rgba) << what << ": the canvas of " << strokesShown << " strokes";
    };
    controller->undo();
    expectCanvas(3, "one undo");
    controller->undo();
    expectCanvas(2, "two undos");
    controller->redo();
    expectCanvas(3, "a redo");
    controller->redo();
    expectCanvas(4, "back at the end");
    for (int i = 0; i < 4; ++i) {
        controller->undo();
    }
    expectCanvas(0, "undone to the start");
    EXPECT_FALSE(gameboard->getDrawingRecorder()->hasDrawingContent()) << "an undone drawing is empty again";
    EXPECT_EQ(view.recorded.back(), DrawingCommandType::PEN_UP) << "no Clear is recorded into an empty track";

    // A trash is undone to the blank canvas of the step it made, recorded as a Clear.
    drag(strokes[0]);
    const Picture drawn = canvasOf();
    area->trashDrawing();
    DrawingCommand trash(DrawingCommandType::TRASH);
    controller->processDrawingCommand(&trash);
    AreaWindow::frames(90);
    drag(strokes[1]);
    controller->undo();
    EXPECT_EQ(canvasOf().rgba, after[0].rgba) << "undoing the stroke after a trash shows the blank canvas";
    EXPECT_EQ(view.recorded.back(), DrawingCommandType::CLEAR) << "recorded as a Clear";
    controller->undo();
    EXPECT_EQ(canvasOf().rgba, drawn.rgba) << "undoing the trash brings the stroke before it back";

    // What is sent then replays as what is shown: the first stroke only.
    DrawingParser parser;
    parser.setData(gameboard->getDrawingRecorder()->getDrawingForSubmit());
    ASSERT_TRUE(parser.getIsValid());
    std::vector<std::shared_ptr<DrawingCommand>> out;
    parser.step(0, out, true);
    int downs = 0;
    for (const auto& command : out) {
        downs += command->type == DrawingCommandType::PEN_DOWN ? 1 : 0;
        EXPECT_NE(command->type, DrawingCommandType::TRASH) << "the undone trash is not sent";
    }
    EXPECT_EQ(downs, 1);
}

INSTANTIATE_TEST_SUITE_P(BothSurfaces, DrawingUndoPictureTest, ::testing::Values(Surface::Cpu, Surface::Fetch),
                         [](const ::testing::TestParamInfo<Surface>& info) {
                             return info.param == Surface::Cpu ? std::string("Cpu") : std::string("Fetch");
                         });

} // namespace

// The drawing controls and the colour palette on the real start-up: the generated atlases, the
// host's shop fixtures, touches through the director, pictures at three window sizes.
#include "GameShellTest.h"

#include "app/GameView.h"
#include "gameboard/DrawingColorsController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "records/DrawingCommand.h"
#include "records/DrawingHistoryModel.h"
#include "records/DrawingRecorder.h"
#include "screens/DrawingControls.h"
#include "ui/StatusBoxController.h"

#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct WindowCase {
    int width;
    int height;
};

// The first entry is also the window of the tests that run at one size. Their fixed touch points,
// such as (160, 240) for the middle of the canvas, fit 320 x 480, so that entry has to stay first.
const WindowCase kWindows[] = {{320, 480}, {768, 1024}, {1080, 1920}};

// Everything a notification carried, copied while it is posted.
struct Posted {
    std::string name;
    // The zeros stay when a notification is posted without a payload; then just the name is filled
    // in.
    int32_t categoryId = 0;
    int32_t toolId = 0;
    uint32_t color = 0;
    std::string visualId;
};

// What the controls' signals reported.
struct SignalLog {
    // Kept in the order reported, so front() and back() are the first and last size of a drag.
    std::vector<int> sizes;
    int trash = 0;
    int outOfInk = 0;
    void onSize(int index) { sizes.push_back(index); }
    void onTrash(bool) { ++trash; }
    void onOutOfInk() { ++outOfInk; }
};

// A test calls open() first, then drives the controls with touches in world coordinates and reads
// what came out from `posted`, from the host's call log or from a connected SignalLog. Tests clear
// `posted` before a step whose notifications they count.
class DrawingControlsTest : public GameShellTest {
protected:
    void SetUp() override
    {
        GameShellTest::SetUp();
        // The same id stands in the argument lists of the inventory and property answers below, so
        // they have to change together.
        host.answer("getCurrentUserId", "1001");
        host.answer("getPatcherPath", "/nonexistent/patcher/");
        host.answer("getShopProducts", {"5", "-1", "false"}, hostFixture("shop/products/5_-1.json"));
        host.answer("getShopProducts", {"7", "10", "false"}, hostFixture("shop/products/7_10.json"));
        host.answer("getInventoryItems", {"1001", "5", "-1"}, hostFixture("inventory/5_-1.json"));
        host.answer("getInventoryItems", {"1001", "6", "10"}, hostFixture("inventory/6_10.json"));
        host.answer("getInksForPack", {"pack_pastels"}, hostFixture("packs/pack_pastels.json"));
        host.answer("canCurrentUserAcquireProduct", {"pack_pastels"}, 1);
        // The third key is of an ink the player does not have. The layout test expects it to be
        // left out, with the remaining places filled by other inks.
        host.answer("getStringPropertyForUser", {"1001", "custom_palette_tool_pencil"}, "ink_red|ink_black|ink_gone");
        host.answer("getLocalizedString", {"Shop", "SHOP_PRODUCT_PURCHASED"}, "Purchased");
        host.answer("formatLocalizedStringWithName", "Add inks");
    }
    void TearDown() override
    {
        // The observers added in open() capture this fixture, so they have to go before it does.
        // The controls are let go before the base class takes the game down.
        engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        controls = nullptr;
        GameShellTest::TearDown();
    }

    // The game started in a window of `c`, with the controls on its scene, shown for the pencil.
    void open(const WindowCase& c)
    {
        // The steps depend on each other: the surface comes before the start, the started game
        // provides the scene, and the recording observers are added before the tool category is
        // set. Setting it selects an ink, and relayToolValues() needs that selection to be the
        // latest recorded notification.
        createSurface(c.width, c.height);
        ASSERT_TRUE(runUntilStarted());
        controls = DrawingControls::create();
        ASSERT_TRUE(controls);
        // A white canvas under the controls, where the drawing screen shows the drawing area.
        GameView::existingView()->getScene()->addChild(
            engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}), 49);
        // Order 50 puts the controls above the white canvas at 49, so the pictures show them over
        // a known background.
        GameView::existingView()->getScene()->addChild(controls.get(), 50);
        controls->connnectSignalsAndNotifications();
        for (const char* name : {GameboardNotificationName::kColorSelect, GameboardNotificationName::kToolSelect,
                 GameboardNotificationName::kShowShop, GameboardNotificationName::kUndoDrawing,
                 GameboardNotificationName::kRedoDrawing}) {
            // The name is captured by value because the loop variable changes on the next round.
            engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, name, [this, name](void* payload) {
                Posted p;
                p.name = name;
                // The payload is a bare pointer that may belong to the poster's stack, as in
                // relayToolValues(), so its values are copied during the call. A null payload
                // leaves the defaults.
                if (const auto* n = static_cast<GameboardNotification*>(payload)) {
                    p.categoryId = n->categoryId;
                    p.toolId = n->toolId;
                    p.color = n->color;
                    p.visualId = n->visualId;
                }
                posted.push_back(p);
            });
        }
        // The pencil's category. The ink selection this triggers is what relayToolValues() passes
        // on to the tools bar.
        controls->getColors()->setToolCategory(10);
        relayToolValues();
        frames(30);
    }
    // What the drawing screen does with a chosen ink: the tools bar hears its values.
    void relayToolValues()
    {
        // Looks at the latest recorded notification alone. If something else was posted after the
        // ink, nothing is relayed.
        if (posted.empty() || posted.back().name != GameboardNotificationName::kColorSelect) {
            return;
        }
        // A local is enough here because the notification is handled before postNotification()
        // returns.
        GameboardNotification values;
        values.categoryId = posted.back().categoryId;
        values.toolId = posted.back().toolId;
        values.visualId = posted.back().visualId;
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(
            GameboardNotificationName::kToolValuesSet, &values);
    }
    // Takes world coordinates, as centre() and box() give them, and converts them to the
    // director's UI coordinates. The touch id is the same throughout, so the phases belong to one
    // finger.
    void touch(engine::TouchPhase phase, const engine::Vec2& at)
    {
        engine::Director* director = engine::Director::sharedDirector();
        director->handleTouch(phase, 1, director->convertToUI(at));
    }
    // The frame between press and release lets the controls update while the finger is down.
    void tap(const engine::Vec2& at)
    {
        touch(engine::TouchPhase::Began, at);
        frames(1);
        touch(engine::TouchPhase::Ended, at);
        frames(1);
    }
    // Spreads the path evenly over `steps` moves with a frame after each, so the count sets the
    // speed: 120 points in 8 steps are 15 points a frame. The last move already lands on `to`, so
    // the release adds no jump.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int steps)
    {
        touch(engine::TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            touch(engine::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
            frames(1);
        }
        touch(engine::TouchPhase::Ended, to);
        frames(1);
    }
    // Half the content size is a point in the node's own space, so the conversion takes in the
    // scale and position of the node and its parents.
    static engine::Vec2 centre(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // Converts two opposite corners, which is enough for a node that is not rotated. The minimum
    // and the absolute difference keep origin and size right even if a negative scale swaps the
    // corners.
    static engine::Rect box(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // Returns copies in posting order, so [0] is the first since `posted` was last cleared and
    // back() is the newest.
    std::vector<Posted> postedAs(const std::string& name) const
    {
        std::vector<Posted> found;
        for (const Posted& p : posted) {
            if (p.name == name) {
                found.push_back(p);
            }
        }
        return found;
    }
    // Runs frames until the palette is still.
    void settlePalette()
    {
        // The limit of 240 frames keeps a palette that does not come to rest from hanging the
        // test; the caller's check of the menu state then fails instead. A palette that is already
        // still leaves the loop at once.
        for (int i = 0; i < 240; ++i) {
            const int state = controls->getColors()->getMenuState();
            if (state == DrawingControlColors::kOpen || state == DrawingControlColors::kClosed) {
                break;
            }
            frames(1);
        }
        frames(2);
    }

    // Holds a reference of the test's own beside the scene's, so the getters stay usable until it
    // is set to null.
    engine::RefPtr<DrawingControls> controls;
    std::vector<Posted> posted;
};

std::string sizeName(const WindowCase& c)
{
    return std::to_string(c.width) + "x" + std::to_string(c.height);
}

// Compares world coordinates directly with the window size, with half a unit of slack for rounding
// in the layout.
bool inside(const engine::Rect& r, const WindowCase& c)
{
    return r.origin.x >= -0.5f && r.origin.y >= -0.5f && r.origin.x + r.size.width <= c.width + 0.5f
        && r.origin.y + r.size.height <= c.height + 0.5f;
}

// Rectangles count as overlapping when they share more than half a unit on both axes. With one
// ending at x = 10, a neighbour starting at 9.6 passes as touching (10.1 is not below 10), while
// one starting at 9 overlaps.
bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.origin.x + 0.5f < b.origin.x + b.size.width && b.origin.x + 0.5f < a.origin.x + a.size.width
        && a.origin.y + 0.5f < b.origin.y + b.size.height && b.origin.y + 0.5f < a.origin.y + a.size.height;
}

// Splits 0xRRGGBB into channels and allows each a difference of 12, for blending and filtering in
// the picture. For 0xE41B24 red is 228, so 216 to 240 is accepted. The shift binds tighter than
// the mask, so no brackets are needed.
bool near(const Pixel& p, uint32_t rgb)
{
    auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(p.r, int(rgb >> 16 & 0xFF)) && close(p.g, int(rgb >> 8 & 0xFF)) && close(p.b, int(rgb & 0xFF));
}

TEST_F(DrawingControlsTest, LaidOutInsideTheWindowCollapsedAndPulledDown)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(sizeName(c));
        open(c);
        DrawingControlTools* tools = controls->getTools();
        DrawingControlColors* colors = controls->getColors();

        // The bar's controls lie in the window, along the bottom, without overlapping.
        DrawingControlBrushSizeSlider* slider = tools->getSizeSlider();
        engine::Rect sliderBox = box(slider);
        // The slider's own box covers its track without the icons. It is moved left by the room of
        // the minus icon and widened to the full width; both lengths are in the slider's units and
        // so are multiplied by its scale.
        sliderBox.origin.x -= slider->getMinusIcon()->getContentSize().width * 1.25f * slider->getScale();
        sliderBox.size.width = slider->getWidthWithIcons() * slider->getScale();
        const std::vector<engine::Rect> bar = {box(tools->getToolButton()), sliderBox, box(tools->getUndoButton()),
            box(tools->getTrashButton()), box(tools->getDoneButton())};
        for (size_t i = 0; i < bar.size(); ++i) {
            EXPECT_TRUE(inside(bar[i], c)) << "bar control " << i;
            EXPECT_LE(bar[i].origin.y + bar[i].size.height, tools->getContentSizeCollapsed().height + 0.5f) << i;
            // Starting at i + 1 compares each pair once, ten pairs for the five controls.
            for (size_t j = i + 1; j < bar.size(); ++j) {
                EXPECT_FALSE(overlaps(bar[i], bar[j])) << "bar controls " << i << " and " << j;
            }
        }
        // The header row shows the stored palette, then the other inks by hue.
        const std::vector<std::string> expected = {"ink_red", "ink_black", "ink_white", "ink_grey", "ink_brown",
            "ink_orange", "ink_yellow", "ink_green", "ink_teal", "ink_blue"};
        // Swatches count from 1 and the list from 0, hence i - 1. The two stored inks the player
        // has come first, and eight others fill the ten places.
        for (int i = 1; i <= 10; ++i) {
            ColorSwatch* swatch = colors->getSwatch(i);
            EXPECT_EQ(swatch->getInventoryVO().productKey, expected[size_t(i - 1)]);
            EXPECT_TRUE(inside(box(swatch), c)) << "swatch " << i;
            if (i > 1) {
                EXPECT_FALSE(overlaps(box(colors->getSwatch(i - 1)), box(swatch))) << "swatch " << i;
            }
        }
        ASSERT_FALSE(postedAs(GameboardNotificationName::kColorSelect).empty());
        // The selection comes from open() itself, when the tool category was set; no swatch has
        // been touched yet.
        EXPECT_EQ(postedAs(GameboardNotificationName::kColorSelect).back().color, 0xE41B24u);
        EXPECT_EQ(colors->getCurrentBrush().productKey, "ink_red");

        // Has to be taken before the menu opens, since the closed palette's colours and the
        // undimmed canvas are read from it.
        const engine::Image collapsed = window();
        saveScreenshot(collapsed, "drawing-controls-" + sizeName(c));
        const engine::Vec2 red = centre(colors->getSwatch(1));
        EXPECT_TRUE(near(pixelAt(collapsed, int(red.x), int(red.y)), 0xE41B24));
        // Just above the tools bar, where the pulled-down palette never reaches.
        const engine::Vec2 canvas(c.width / 2.0f, tools->getContentSizeCollapsed().height + 10);
        // The same point is read again from the picture with the palette open, which makes the
        // dimming a comparison and not a fixed colour.
        const Pixel before = pixelAt(collapsed, int(canvas.x), int(canvas.y));

        colors->openMenu();
        settlePalette();
        ASSERT_EQ(colors->getMenuState(), DrawingControlColors::kOpen);
        const engine::Image pulled = window();
        saveScreenshot(pulled, "drawing-controls-palette-" + sizeName(c));
        // The grid shows the inks the palette has no room for; the canvas under the blocker dims.
        DrawingControlInventoryColors* grid = colors->getInventoryGrid();
        // Ten of the twelve inks sit in the header row, which leaves two for the grid. The size is
        // asserted because [0] is read next.
        ASSERT_EQ(grid->getInventoryColors().size(), 2u);
        EXPECT_EQ(grid->getInventoryColors()[0].productKey, "ink_purple");
        const engine::Vec2 purple = centre(grid->getColorSwatchAtIndex(0));
        EXPECT_TRUE(near(pixelAt(pulled, int(purple.x), int(purple.y)), 0x662D91));
        // The casts give the three parts one common pointer type, without which the braced list
        // could not be deduced.
        for (const engine::Node* part : {static_cast<const engine::Node*>(grid), static_cast<const engine::Node*>(colors->getPromo()),
                 static_cast<const engine::Node*>(colors->getShopButton())}) {
            const engine::Rect r = box(part);
            EXPECT_TRUE(inside(r, c));
            EXPECT_GE(r.origin.y, tools->getContentSizeCollapsed().height);
        }
        EXPECT_FALSE(overlaps(box(grid), box(colors->getPromo())));
        EXPECT_FALSE(overlaps(box(colors->getPromo()), box(colors->getShopButton())));
        const Pixel dimmed = pixelAt(pulled, int(canvas.x), int(canvas.y));
        // Compares the sum of the channels, so the test does not depend on the exact shade of the
        // blocker.
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, before.r + before.g + before.b);
        ASSERT_NE(controls->getBlocker(), nullptr);
        EXPECT_EQ(controls->getBlocker()->getOpacity(), 125);

        // The next window needs a freshly started game, so the fixture is taken down and set up by
        // hand. The recorded notifications are cleared as well, or an ink selection from the
        // previous window could satisfy the next one's checks. The last SetUp() is matched by the
        // test framework's own TearDown().
        controls = nullptr;
        posted.clear();
        TearDown();
        SetUp();
    }
}

TEST_F(DrawingControlsTest, ToolsFromTheScrollerAndSizesFromTheSlider)
{
    open(kWindows[0]);
    DrawingControlTools* tools = controls->getTools();
    tap(centre(tools->getToolButton()));
    frames(10);
    ASSERT_TRUE(tools->isPanelOpen());
    ASSERT_NE(controls->getBlocker(), nullptr);
    DrawingControlToolsScroller* scroller = tools->getScroller();
    EXPECT_TRUE(scroller->isVisible());
    saveScreenshot(window(), "drawing-controls-tools-320x480");

    // The pencil is in use, so the scroller offers the other tools of the game mode.
    EXPECT_EQ(scroller->getShownKeys(),
        (std::vector<std::string>{"tool_highlighter", "tool_brush", "tool_scatter", "tool_pattern", "tool_eraser"}));
    // Drops what was recorded while opening, so the single tool selection expected below can come
    // from this tap alone.
    posted.clear();
    tap(centre(scroller->getButton("tool_highlighter")));
    ASSERT_EQ(postedAs(GameboardNotificationName::kToolSelect).size(), 1u);
    EXPECT_EQ(postedAs(GameboardNotificationName::kToolSelect)[0].categoryId, 40);
    ASSERT_NE(StatusBoxController::sharedStatusBoxController()->getBox(), nullptr);
    EXPECT_EQ(StatusBoxController::sharedStatusBoxController()->getBox()->getText(), "Highlighter");
    EXPECT_EQ(host.last("playSound")->arguments, (std::vector<std::string>{"tool_highlighter.caf", "tool_pencil.caf"}));

    // A tool the player does not own asks for the shop.
    tap(centre(scroller->getButton("tool_scatter")));
    // The scroller stayed open after the highlighter was picked, which is why a second button
    // could be tapped without opening it again.
    ASSERT_EQ(postedAs(GameboardNotificationName::kShowShop).size(), 1u);
    EXPECT_EQ(postedAs(GameboardNotificationName::kShowShop)[0].categoryId, 31);

    // A touch on the canvas closes the scroller and is not swallowed there.
    tap(engine::Vec2(160, 240));
    frames(10);
    EXPECT_FALSE(tools->isPanelOpen());
    EXPECT_EQ(controls->getBlocker(), nullptr);

    // Dragging across the slider reports each size once per position and previews it; the
    // position is remembered for the category.
    SignalLog log;
    // Connected just before the drag, so the log starts empty and its first entry belongs to the
    // drag.
    tools->sizeChosen.Connect(&log, &SignalLog::onSize);
    std::vector<int>& sizes = log.sizes;
    DrawingControlBrushSizeSlider* slider = tools->getSizeSlider();
    // Measured once and used for both drags, so the later one relies on the slider keeping its
    // place when the tool changes.
    const engine::Rect track = box(slider);
    const float y = track.origin.y + track.size.height / 2;
    // Starts one unit inside the left end, which is size 0, and stops at 70 percent of the width,
    // which is size 3.
    drag(engine::Vec2(track.origin.x + 1, y), engine::Vec2(track.origin.x + track.size.width * 0.7f, y), 6);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), 0);
    EXPECT_EQ(sizes.back(), 3);
    StatusBoxLayer* preview = StatusBoxController::sharedStatusBoxController()->getBox();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(StatusBoxController::sharedStatusBoxController()->getKind(), StatusBoxController::kKindPreview);
    // The picture's number is one above the size index: index 3 shows circle 4.
    EXPECT_EQ(preview->getImagePath(), "UIAtlas/toolsize_circle_4.png");
    EXPECT_NE(preview->getImage(), nullptr);
    frames(12);
    saveScreenshot(window(), "drawing-controls-size-320x480");

    GameboardNotification values;
    values.categoryId = 30;
    values.toolId = 3;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kToolValuesSet, &values);
    // No size has been chosen in category 30, so the slider starts at 0 and does not carry over
    // the 3 of the pencil.
    EXPECT_EQ(slider->getValue(), 0);
    EXPECT_EQ(tools->getToolId(), 3);
    // An ink that keeps the tool leaves the brush in place.
    values.categoryId = 10;
    values.toolId = 0;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kToolValuesSet, &values);
    // A tool id of 0 means the ink has no tool of its own to set, so the 3 from the previous
    // notification stays.
    EXPECT_EQ(tools->getToolId(), 3);
    // The drag above was made in category 10, and coming back to that category restores its
    // position.
    EXPECT_EQ(slider->getValue(), 3);
    // A tool the tool catalogue does not know sizes like the pencil: six sizes.
    values.categoryId = 99;
    values.toolId = 77;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kToolValuesSet, &values);
    // The maximum is the last index, so 5 stands for the six sizes 0 to 5.
    EXPECT_EQ(slider->getMaximumValue(), 5);
    sizes.clear();
    // Ends ten units past the right end of the track; the value has to stop at 5 there and not run
    // beyond the last size.
    drag(engine::Vec2(track.origin.x + 1, y), engine::Vec2(track.origin.x + track.size.width + 10, y), 4);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), 5);
}

TEST_F(DrawingControlsTest, UndoAndRedoFollowTheHistoryAndTheUndoViewTimesOut)
{
    open(kWindows[0]);
    DrawingControlTools* tools = controls->getTools();
    DrawingHistoryModel* history = Model::sharedModel()->get<DrawingHistoryModel>(Model::SLOT_DRAWING_HISTORY);
    ASSERT_NE(history, nullptr);
    // Starts from an empty history, so the button states below depend on the two added steps
    // alone. No frame runs in between: the button follows the history at once.
    history->clearHistory();
    EXPECT_FALSE(tools->getUndoButton()->isEnabled());
    history->addStep(std::make_shared<DrawingHistoryStep>());
    history->addStep(std::make_shared<DrawingHistoryStep>());
    EXPECT_TRUE(tools->getUndoButton()->isEnabled());

    // The drawing controller answers an undo by stepping the history back.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        &history, GameboardNotificationName::kUndoDrawing, [history](void*) { history->getUndoStep(); });
    // The observer just added has the address of the local pointer as its key, separate from the
    // fixture's recording observer for the same name. Both are called: one steps the history back,
    // the other records the notification.
    tap(centre(tools->getUndoButton()));
    EXPECT_EQ(tools->getViewState(), DrawingControlTools::kUndoView);
    EXPECT_EQ(postedAs(GameboardNotificationName::kUndoDrawing).size(), 1u);
    EXPECT_EQ(history->getRedoCount(), 1);
    // In the undo view this button works as redo: it is enabled because one step can be redone,
    // and tapping it posts the redo notification.
    EXPECT_TRUE(tools->getTrashButton()->isEnabled());
    saveScreenshot(window(), "drawing-controls-undo-320x480");

    tap(centre(tools->getTrashButton()));
    EXPECT_EQ(postedAs(GameboardNotificationName::kRedoDrawing).size(), 1u);
    // Close in the undo view asks to trash the drawing.
    SignalLog log;
    tools->trashPressed.Connect(&log, &SignalLog::onTrash);
    tap(centre(tools->getDoneButton()));
    EXPECT_EQ(log.trash, 1);
    // Brackets a time-out of about two seconds: after 110 frames (1.8 s) the undo view is still
    // there, and after 20 more (2.2 s) the draw view is back.
    frames(110);
    EXPECT_EQ(tools->getViewState(), DrawingControlTools::kUndoView);
    frames(20);
    EXPECT_EQ(tools->getViewState(), DrawingControlTools::kDrawView);
    // TearDown() removes the fixture's observers alone. This one has its own key and captures the
    // history, so it is removed here.
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(&history);
}

TEST_F(DrawingControlsTest, TheInkMeterWarnsWhileThePenIsDownAndTheLimitEndsTheDrawing)
{
    host.answer("getRuntimeModelIntForKey", 1);
    open(kWindows[0]);
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    DrawingRecorder* recorder = model->getDrawingRecorder();
    ASSERT_NE(recorder, nullptr);
    recorder->startRecording();
    SignalLog log;
    controls->outOfInk.Connect(&log, &SignalLog::onOutOfInk);
    int x = 0;
    // Records a pen-down and then moves until the usage reaches the share, so the loop relies on
    // each move using some ink. The points stay within 300 x 400 and differ from one to the next:
    // x = 1 gives (1, 7), x = 60 gives (60, 20). The counter lives outside, so a later call
    // carries on the path.
    auto inkUpTo = [&](float share) {
        DrawingCommand down(DrawingCommandType::PEN_DOWN);
        recorder->recordCommand(&down);
        while (model->getDrawingRecorderUsagePercentage() < share) {
            DrawingCommand move(DrawingCommandType::MOVE_PEN);
            move.x = float(x % 300);
            move.y = float((x * 7) % 400);
            ++x;
            recorder->recordCommand(&move);
        }
    };
    const struct {
        float usage;
        bool meter;
    } steps[] = {{0.5f, false}, {0.8f, true}, {0.9f, true}};
    // This notification is what makes the controls watch the ink. The pen-down commands recorded
    // by inkUpTo() go to the recorder and are separate from it.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kPenDown);
    EXPECT_TRUE(controls->isWatchingInk());
    for (const auto& step : steps) {
        inkUpTo(step.usage);
        frames(1);
        // Read again because the last move may carry the usage a little past the step's share.
        const float usage = model->getDrawingRecorderUsagePercentage();
        EXPECT_EQ(controls->getInkMeter()->isVisible(), step.meter) << step.usage;
        if (step.meter) {
            // The meter spreads the last quarter of the ink over its full range: a usage of 0.75
            // would give 1, 0.8 gives 0.8 and 0.9 gives 0.4.
            EXPECT_NEAR(controls->getInkMeter()->getMeterValue(), (1 - usage) * 4, 0.01f);
        }
    }
    // One call in total, although the meter was shown at two steps.
    EXPECT_EQ(host.count("trackFlarion"), 1u);
    saveScreenshot(window(), "drawing-controls-ink-320x480");
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kPenUp);
    EXPECT_FALSE(controls->isWatchingInk());

    // Lifting the pen ended the watching, so it has to be started again before the limit can be
    // noticed.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kPenDown);
    inkUpTo(1.0f);
    // Three frames pass at full usage but the signal comes once, because reaching the limit also
    // ends the watching.
    frames(3);
    EXPECT_EQ(log.outOfInk, 1);
    EXPECT_FALSE(controls->isWatchingInk());
    EXPECT_FALSE(controls->getInkMeter()->isVisible());
}

TEST_F(DrawingControlsTest, InksAreChosenMovedAndBoughtInThePalette)
{
    open(kWindows[0]);
    DrawingControlColors* colors = controls->getColors();
    posted.clear();
    tap(centre(colors->getSwatch(2)));
    ASSERT_EQ(postedAs(GameboardNotificationName::kColorSelect).size(), 1u);
    // Black is 0, which is also the default in Posted, so the category and tool checked next are
    // what show that a real payload arrived.
    EXPECT_EQ(postedAs(GameboardNotificationName::kColorSelect)[0].color, 0x000000u);
    EXPECT_EQ(postedAs(GameboardNotificationName::kColorSelect)[0].categoryId, 10);
    EXPECT_EQ(postedAs(GameboardNotificationName::kColorSelect)[0].toolId, 1);
    EXPECT_EQ(colors->getController()->getCurrentInkKeyForToolKey("tool_pencil"), "ink_black");

    // Pulled down past 50 points, the panel opens; a grid ink moves to the front of the palette.
    const engine::Vec2 row = centre(colors->getSwatch(5));
    // World y grows upwards, so subtracting 120 pulls down. The drag starts on a swatch of the
    // header row, which is the handle of the panel as well as a place to pick inks.
    drag(row, row - engine::Vec2(0, 120), 8);
    settlePalette();
    ASSERT_EQ(colors->getMenuState(), DrawingControlColors::kOpen);
    tap(centre(colors->getInventoryGrid()->getColorSwatchAtIndex(1)));
    EXPECT_EQ(colors->getSwatch(1)->getInventoryVO().productKey, "ink_pink");
    // The second argument is the stored palette. It holds ten keys: pink goes in front, the rest
    // move back one place and ink_blue drops off the end.
    EXPECT_EQ(host.last("setStringPropertyForCurrentUser")->arguments[1],
        "ink_pink|ink_red|ink_black|ink_white|ink_grey|ink_brown|ink_orange|ink_yellow|ink_green|ink_teal");

    // Buying the promoted pack waits for the panel to close; the bought inks come first.
    host.onCall("acquireProduct", [this] {
        // Joins the two lists as text: the inventory loses its closing bracket, and the added text
        // continues after its first opening one. From [a] and [b] this makes [a,b]. The comma
        // needs the inventory to hold at least one item.
        std::string inventory = hostFixture("inventory/6_10.json");
        const std::string added = hostFixture("shop/acquire/pack_pastels.json");
        inventory = inventory.substr(0, inventory.rfind(']')) + "," + added.substr(added.find('[') + 1);
        // Swapped in while the host is handling the purchase, so an inventory request made
        // afterwards already contains the new inks.
        host.answer("getInventoryItems", {"1001", "6", "10"}, inventory);
    });
    colors->openMenu();
    // A frame of no time moves nothing.
    const float resting = colors->getHeaderY();
    colors->update(0);
    // Exact equality is meant here: with no time passed, the header must not shift even by
    // rounding.
    EXPECT_EQ(colors->getHeaderY(), resting);
    settlePalette();
    tap(centre(colors->getPromo()));
    // The tap just starts the closing of the panel. The purchase is made once the panel has come
    // to rest, so the count becomes 1 after the second settlePalette().
    EXPECT_EQ(host.count("acquireProduct"), 0u);
    settlePalette();
    EXPECT_EQ(host.count("acquireProduct"), 1u);
    EXPECT_EQ(colors->getSwatch(1)->getInventoryVO().productKey, "ink_pastel_3");
    EXPECT_EQ(colors->getCurrentBrush().productKey, "ink_pastel_3");
    ASSERT_NE(StatusBoxController::sharedStatusBoxController()->getBox(), nullptr);
    EXPECT_EQ(StatusBoxController::sharedStatusBoxController()->getBox()->getText(), "Purchased");
    // Further frames with the panel closed must not repeat the purchase.
    frames(40);
    EXPECT_EQ(host.count("acquireProduct"), 1u);
    saveScreenshot(window(), "drawing-controls-bought-320x480");
}

} // namespace

namespace {

TEST_F(DrawingControlsTest, ThePanelOpensAndClosesByHowFarItIsPulled)
{
    open(kWindows[0]);
    DrawingControlColors* colors = controls->getColors();
    // The row's centre while the palette is closed. Opening moves the row, so the cases that start
    // open measure it again.
    const engine::Vec2 row = centre(colors->getSwatch(5));
    const struct {
        const char* gesture;
        bool startOpen;
        float pull;
        bool open;
    } cases[] = {
        {"a short pull down leaves it closed", false, -30, false},
        {"a long pull down opens it", false, -120, true},
        {"a short flick up leaves it open", true, 30, true},
        {"a long push up closes it", true, 80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        // Puts the panel in its starting state directly, so a case does not depend on how the
        // previous one ended.
        if (c.startOpen) {
            colors->openMenu();
        } else {
            colors->closeMenu();
        }
        settlePalette();
        const engine::Vec2 from = c.startOpen ? centre(colors->getSwatch(5)) : row;
        // A positive pull goes up. The cases lie on both sides of the distance that switches the
        // panel: 30 units spring back, while 120 down or 80 up carry it over.
        drag(from, from + engine::Vec2(0, c.pull), 6);
        settlePalette();
        EXPECT_EQ(colors->getMenuState(), c.open ? DrawingControlColors::kOpen : DrawingControlColors::kClosed);
        // The ends are compared exactly: a settled header rests on its limit, the lower one when
        // open and the upper one when closed.
        EXPECT_EQ(colors->getHeaderY(), c.open ? colors->getMinY() : colors->getMaxY());
        // The pull-bar cap shows only while the palette is closed.
        EXPECT_EQ(controls->getPullBarCap()->isVisible(), !c.open);
    }
    // A sideways sweep wider than a swatch opens the panel instead of choosing an ink.
    colors->closeMenu();
    settlePalette();
    posted.clear();
    // Sixty units sideways and three up: far too little upward or downward movement to count as a
    // pull, so the opening below comes from the sweep.
    drag(row, row + engine::Vec2(60, 3), 6);
    settlePalette();
    EXPECT_EQ(colors->getMenuState(), DrawingControlColors::kOpen);
    EXPECT_TRUE(postedAs(GameboardNotificationName::kColorSelect).empty());
    // A tap on the blocker closes it.
    tap(engine::Vec2(160, 80));
    settlePalette();
    EXPECT_EQ(colors->getMenuState(), DrawingControlColors::kClosed);
    EXPECT_EQ(controls->getBlocker(), nullptr);
}

TEST_F(DrawingControlsTest, ReturningFromTheShopSelectsAToolBoughtThere)
{
    open(kWindows[0]);
    posted.clear();
    // The first return comes with the inventory unchanged, which shows that the later selection is
    // caused by the new tool and not by returning as such.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kReturnFromShop);
    EXPECT_TRUE(postedAs(GameboardNotificationName::kToolSelect).empty());

    // Cuts the list at its last bracket and appends one more tool before closing it again, leaving
    // the rest of the fixture as it was.
    std::string tools = hostFixture("inventory/5_-1.json");
    tools = tools.substr(0, tools.rfind(']')) + R"(,{"productKey":"tool_scatter","type":"tool","guid":"g-scatter"}])";
    host.answer("getInventoryItems", {"1001", "5", "-1"}, tools);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kReturnFromShop);
    ASSERT_EQ(postedAs(GameboardNotificationName::kToolSelect).size(), 1u);
    EXPECT_EQ(postedAs(GameboardNotificationName::kToolSelect)[0].categoryId, 31);
    // Full opacity marks the scatter tool as owned in the scroller; the button was refreshed by
    // the return, with no call from the test.
    EXPECT_EQ(controls->getTools()->getScroller()->getButton("tool_scatter")->getIconForState(ControlState::Normal)->getOpacity(), 255);

    // The scatter tool has no inks yet: its palette is empty, and an empty swatch opens the shop
    // for its category. While the drawing is not interactive the bar and the palette take nothing.
    EXPECT_FALSE(controls->getColors()->getSwatch(3)->holdsInk());
    // The flag has to be cleared explicitly. The same notification without a payload, as posted
    // further down, turns the interactivity back on.
    GameboardNotification off;
    off.enabled = false;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kDrawingInteractivityToggle, &off);
    tap(centre(controls->getColors()->getSwatch(3)));
    // The same tap on the same empty swatch opens the shop once the drawing is interactive again,
    // so this zero is due to the switch and not to a missed touch.
    EXPECT_EQ(host.count("showShop"), 0u);
    EXPECT_FALSE(controls->getTools()->getDoneButton()->isEnabled());
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kDrawingInteractivityToggle);
    EXPECT_TRUE(controls->getTools()->getDoneButton()->isEnabled());
    tap(centre(controls->getColors()->getSwatch(3)));
    ASSERT_EQ(host.count("showShop"), 1u);
    // The second argument is the category of the scatter tool, the same 31 as in the tool
    // selection above.
    EXPECT_EQ(host.last("showShop")->arguments, (std::vector<std::string>{"-1", "31"}));
}

} // namespace

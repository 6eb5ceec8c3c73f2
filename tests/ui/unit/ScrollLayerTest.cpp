/*
 * Drives ScrollableLayer, ScrollBar and PagedScrollLayer with simulated touches and fixed frames
 * of a sixtieth of a second. Offsets are the content's position relative to the view, so moving
 * left or showing the content's top gives negative values. A view of 200 points on content of 600
 * scrolls between 0 and -400. Most gestures use drag(), which leaves the finger down, then a
 * release, then settle() to let coasting, springing or snapping finish. Speed comes from how far
 * the touch moves per frame, so step counts matter as much as distances.
 */
#include "EventJournal.h"
#include "UITest.h"

#include "ui/PagedScrollLayer.h"
#include "ui/ScrollableLayer.h"
#include "ui/TouchPriority.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Layer.h"

#include <cmath>
#include <string>
#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60;

// Moves the touch from `from` to `to` in `steps` even steps, one frame apart.
void drag(Vec2 from, Vec2 to, int steps)
{
    // The touch is still down when this returns, so the caller has to release it before the next
    // gesture.
    UITest::press(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        // The frame runs before the move, so none follows the last one. A release right after it
        // still finds the finger at full speed.
        UITest::frames(1, kFrame);
        UITest::moveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
}

class ScrollLayerTest : public UITest {
protected:
    // A 200 x 50 view at (0, 100) on three 200-point buttons side by side.
    void SetUp() override
    {
        UITest::SetUp();
        layer = ScrollableLayer::create(Size(200, 50), true, false);
        layer->setPosition(0, 100);
        // The offset now ranges from 0 down to 200 - 600 = -400.
        layer->setScrollContentSize(Size(600, 50));
        journal = engine::makeRef<EventJournal>();
        for (int i = 0; i < 3; ++i) {
            UIControlButton* button = UIControlButton::create();
            button->setPreferredSize(Size(200, 50));
            button->setZoomOnTouchDown(false);
            // Button i fills the content from 200 * i to 200 * (i + 1), so one button fills the
            // view at each multiple of 200.
            button->setPosition(100 + 200 * i, 25);
            button->setTag(i);
            // The drag events are left out of the mask, so the expected lists do not depend on the
            // number of moves.
            journal->listenTo(button, kControlEventTouchDown | kControlEventTouchUpInside | kControlEventTouchCancel);
            layer->getContainer()->addChild(button);
        }
        scene->addChild(layer.get());
        frames(1, 0);
    }
    void TearDown() override
    {
        layer.reset();
        journal.reset();
        UITest::TearDown();
    }
    // The default of 240 frames is four seconds.
    void settle(int count = 240) { frames(count, kFrame); }

    RefPtr<ScrollableLayer> layer;
    RefPtr<EventJournal> journal;
};

TEST_F(ScrollLayerTest, TapStillPressesTheButtonUnderIt)
{
    press(50, 125);
    // About 5.8 points from the press, so the touch stays a tap and the content does not move.
    moveTo(55, 128); // within the drag threshold
    release(55, 128);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_EQ(layer->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollLayerTest, ButtonsScrolledOutOfViewTakeNoTouches)
{
    // Button 2 now spans 200 to 400 on the screen. A tap at 250 lies on it but beyond the view's
    // right edge at 200, so the view must keep it from being pressed.
    layer->setContentOffset(Vec2(-200, 0)); // button 1 in view, button 2 just right of it
    tap(250, 125);
    EXPECT_TRUE(journal->events.empty());
    tap(150, 125);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_EQ(journal->lastSender, layer->getContainer()->getChildByTag(1));
}

TEST_F(ScrollLayerTest, FingerOnCoastingContentCatchesIt)
{
    drag(Vec2(190, 125), Vec2(110, 125), 8);
    release(110, 125);
    frames(2, kFrame);
    // Without this, a layer that never coasted would pass the rest of the test.
    ASSERT_TRUE(layer->isMoving());
    press(100, 125);
    // Read after the press, so it is the place where the finger stopped the content. It must stay
    // there for as long as the finger rests.
    const Vec2 caught = layer->getContentOffset();
    EXPECT_FALSE(layer->isMoving());
    frames(5, kFrame);
    EXPECT_EQ(layer->getContentOffset(), caught);
    release(100, 125);
}

TEST_F(ScrollLayerTest, DragPastTheThresholdCancelsTheButtonAndMovesTheContent)
{
    press(150, 125);
    moveTo(145, 125);
    EXPECT_FALSE(layer->isDragging());
    moveTo(120, 125);
    EXPECT_TRUE(layer->isDragging());
    // The drag counts from 145, the last point before it began, and not from the press at 150: 120
    // - 145 = -25. That way the content does not jump by the distance spent below the threshold.
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, -25);
    moveTo(100, 125);
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, -45);
    release(100, 125);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "cancel"}));
}

TEST_F(ScrollLayerTest, OnlyTheScrollingAxisScrollsAndOnlyWhenTheContentIsLonger)
{
    drag(Vec2(100, 110), Vec2(100, 145), 5); // across the axis: a button press that slid
    release(100, 145);
    EXPECT_EQ(layer->getContentOffset(), Vec2(0, 0));

    // Content of 150 points fits into the view of 200, so even a drag along the scrolling axis
    // leaves it at 0.
    layer->setScrollContentSize(Size(150, 50));
    EXPECT_FALSE(layer->canScrollHorizontally());
    drag(Vec2(150, 125), Vec2(20, 125), 5);
    release(20, 125);
    settle();
    EXPECT_EQ(layer->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollLayerTest, ReleasedContentCoastsSlowsDownAndStopsWithinTheEnds)
{
    drag(Vec2(190, 125), Vec2(110, 125), 8); // 10 points a frame: 600 points per second
    release(110, 125);
    const float released = layer->getContentOffset().x;
    // The drag ran at 600 points per second. The bound is looser, so the exact way of averaging
    // the speed is left open.
    EXPECT_LT(layer->getVelocity().x, -400);
    frames(1, kFrame);
    EXPECT_LT(layer->getContentOffset().x, released);
    settle();
    EXPECT_FALSE(layer->isMoving());
    const float end = layer->getContentOffset().x;
    // The coast has to add more than 50 points, yet may not pass the end at -400.
    EXPECT_LT(end, released - 50);
    EXPECT_GE(end, layer->getMinOffset().x);
}

TEST_F(ScrollLayerTest, ContentPulledBeyondAnEndFollowsAtHalfSpeedAndSpringsBack)
{
    drag(Vec2(20, 125), Vec2(100, 125), 8);
    // The content is already at its right-hand limit, so the 80 points of finger travel move it
    // only 40.
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, 40);
    release(100, 125);
    settle();
    EXPECT_EQ(layer->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(layer->isMoving());
}

// Claims every touch at its priority.
class Underneath : public engine::Layer {
public:
    // Returning true claims the touch, so the counter tells how many touches got past the view.
    bool touchBegan(engine::Touch*) override
    {
        ++claimed;
        return true;
    }
    int claimed = 0;
};

TEST_F(ScrollLayerTest, TouchesOnTheViewNeverReachWhatLiesUnderIt)
{
    RefPtr<Underneath> canvas = engine::makeRef<Underneath>();
    canvas->init();
    canvas->setTouchPriority(kTouchPriorityDrawingArea);
    canvas->setTouchEnabled(true);
    scene->addChild(canvas.get(), -1);

    // With the buttons gone, only the view itself can hold the touch back.
    layer->getContainer()->removeAllChildren(); // nothing inside takes the touch
    tap(100, 125);
    drag(Vec2(150, 125), Vec2(50, 125), 5);
    release(50, 125);
    EXPECT_EQ(canvas->claimed, 0);
    // Above the view, which ends at y = 150. This proves that the canvas does take touches, so the
    // zero before it means something.
    tap(100, 300);
    EXPECT_EQ(canvas->claimed, 1);

    // A view that is not touchable lets the touch through, at a spot it shielded before.
    layer->setTouchable(false);
    tap(100, 125);
    EXPECT_EQ(canvas->claimed, 2);
}

TEST_F(ScrollLayerTest, ScrollBarShowsThePartInView)
{
    ScrollBar* bar = layer->getHorizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(layer->getVerticalScrollBar()->isVisible());
    // The thumb takes the same share of the bar as the view does of the content: 200 * 200 / 600,
    // or 66.7 points.
    EXPECT_NEAR(bar->getThumb()->getContentSize().width, 200.0f / 3, 1e-3);
    EXPECT_FLOAT_EQ(bar->getThumb()->getPosition().x, 0);
    layer->setContentOffset(Vec2(-1000, 0)); // kept at the end
    EXPECT_FLOAT_EQ(layer->getContentOffset().x, -400);
    // At the far end the thumb's right edge meets the end of the bar: 200 - 66.7 = 133.3.
    EXPECT_NEAR(bar->getThumb()->getPosition().x, 200 - 200.0f / 3, 1e-3);
    // Content exactly as long as the view has nothing to scroll, so the bar hides.
    layer->setScrollContentSize(Size(200, 50));
    EXPECT_FALSE(bar->isVisible());
}

using VerticalScrollTest = UITest;

TEST_F(VerticalScrollTest, ContentStartsAtItsTopAndScrollsUpToItsBottom)
{
    RefPtr<ScrollableLayer> column = ScrollableLayer::create(Size(100, 100), false, true);
    column->setScrollContentSize(Size(100, 300));
    scene->addChild(column.get());
    frames(1, 0);
    // The y axis points up, so showing the top of 300 points in a view of 100 takes an offset of
    // 100 - 300 = -200.
    EXPECT_FLOAT_EQ(column->getContentOffset().y, -200); // the content's top at the view's top
    EXPECT_FLOAT_EQ(column->getMaxOffset().y, 0);
    EXPECT_TRUE(column->getVerticalScrollBar()->isVisible());
    EXPECT_FALSE(column->getHorizontalScrollBar()->isVisible());
    drag(Vec2(50, 20), Vec2(50, 80), 6); // finger up: the content follows
    release(50, 80);
    // The finger rose by 60: -200 + 60 = -140. It is read before another frame runs, so no
    // coasting is included.
    EXPECT_FLOAT_EQ(column->getContentOffset().y, -140);
    // Neither value is kept: x is not a scrolling axis and returns to 0, and y is limited to its
    // maximum of 0.
    column->setContentOffset(Vec2(30, 500));
    EXPECT_EQ(column->getContentOffset(), Vec2(0, 0));

    column->setScrollContentSize(Size(100, 40)); // shorter than the view: top-aligned, fixed
    // 100 - 40 = 60 lifts the short content to the view's top.
    EXPECT_FLOAT_EQ(column->getContentOffset().y, 60);
    drag(Vec2(50, 20), Vec2(50, 80), 6);
    release(50, 80);
    frames(30, kFrame);
    EXPECT_FLOAT_EQ(column->getContentOffset().y, 60);
}

using ScrollBarTest = UITest;

TEST_F(ScrollBarTest, VerticalThumbStartsAtTheTopAndKeepsAMinimumLength)
{
    RefPtr<ScrollBar> bar = ScrollBar::create(false, 100);
    // The arguments are the view's length, the content's length and the distance scrolled from the
    // start. The thumb is 100 * 100 / 400 = 25 long and sits at 100 - 25 = 75, the top.
    bar->update(100, 400, 0);
    EXPECT_FLOAT_EQ(bar->getThumb()->getContentSize().height, 25);
    EXPECT_FLOAT_EQ(bar->getThumb()->getPosition().y, 75);
    // In proportion the thumb would be a tenth of a point, so the minimum length applies. 99900 is
    // the full distance, which puts it at the bottom.
    bar->update(100, 100000, 99900);
    EXPECT_FLOAT_EQ(bar->getThumb()->getContentSize().height, ScrollBar::kDefaultThickness);
    EXPECT_FLOAT_EQ(bar->getThumb()->getPosition().y, 0);
}

// --- Pages

class PageJournal : public IPagedScrollLayerDelegate {
public:
    void onScrollStart() override { ++starts; }
    // Asks the layer for its position during the callback, so the layer must be set before this
    // becomes its delegate.
    void onScrolled() override { positions.push_back(layer->getCurrentPosition()); }
    PagedScrollLayer* layer = nullptr;
    int starts = 0;
    std::vector<float> positions;
};

class PagedScrollLayerTest : public UITest {
protected:
    // Three 100-point pages seen through a 120-point view at the origin.
    void SetUp() override
    {
        UITest::SetUp();
        // The view is 20 points wider than a page, which leaves 10 on either side of the current
        // one.
        layer = PagedScrollLayer::create(100, Size(120, 80));
        for (int i = 0; i < 3; ++i) {
            engine::Node* page = engine::Node::create();
            page->setContentSize(Size(90, 80));
            layer->addPage(page);
        }
        // The slow cases move one point per frame, so a low threshold turns them into drags almost
        // at once.
        layer->setDragThreshold(1);
        pagesJournal.layer = layer.get();
        layer->setDelegate(&pagesJournal);
        scene->addChild(layer.get());
        frames(1, 0);
    }
    void TearDown() override
    {
        layer.reset();
        UITest::TearDown();
    }
    void settle() { frames(60, kFrame); }

    RefPtr<PagedScrollLayer> layer;
    PageJournal pagesJournal;
};

TEST_F(PagedScrollLayerTest, PagesSitSideBySideWithTheCurrentOneCentred)
{
    EXPECT_EQ(layer->getPageCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Margin, page slot, then half of the 10 points by which a page is narrower than its slot.
        // Page 2 sits at 10 + 200 + 5 = 215.
        EXPECT_FLOAT_EQ(layer->getPage(i)->getPosition().x, 10 + 100 * i + 5);
    }
    // Two page widths, enough to centre the last of three pages.
    EXPECT_FLOAT_EQ(layer->getMinOffset().x, -200);
    EXPECT_FLOAT_EQ(layer->getCurrentPosition(), 0);
}

struct SnapCase {
    const char* name;
    int startPage;
    float distance; // finger travel, negative to the left
    int steps;      // frames it takes
    int page;
};

class PagedSnapTest : public PagedScrollLayerTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PagedSnapTest, SnapsToAPageOnRelease)
{
    const SnapCase& c = GetParam();
    layer->moveToPage(c.startPage, false);
    // Starting near the side opposite to the travel keeps the finger within the 120-point view:
    // -70 runs from 110 to 40.
    const float from = c.distance < 0 ? 110 : 10;
    drag(Vec2(from, 40), Vec2(from + c.distance, 40), c.steps);
    release(from + c.distance, 40);
    settle();
    EXPECT_FLOAT_EQ(layer->getCurrentPosition(), float(c.page));
    EXPECT_EQ(layer->getCurrentPage(), c.page);
    // One drag is one start. The jump to the starting page and the snap after the release add
    // none.
    EXPECT_EQ(pagesJournal.starts, 1);
}

// Slow drags go to the nearest page: 40 points are 0.4 of a page and fall back, 70 are 0.7 and
// move on. A flick of 30 points in 3 frames runs at 600 points per second, so it turns the page
// although it covers only 0.3 of it. At either end a flick has no further page to go to.
INSTANTIATE_TEST_SUITE_P(
    Drags, PagedSnapTest,
    ::testing::Values(SnapCase{"SlowShortDragStays", 0, -40, 40, 0},
                      SnapCase{"SlowLongDragGoesToTheNearest", 0, -70, 70, 1},
                      SnapCase{"FlickGoesToTheNextPage", 0, -30, 3, 1},
                      SnapCase{"FlickBackGoesToThePreviousPage", 2, 30, 3, 1},
                      SnapCase{"FlickPastTheFirstPageStaysOnIt", 0, 60, 3, 0},
                      SnapCase{"FlickPastTheLastPageStaysOnIt", 2, -60, 3, 2}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

TEST_F(PagedScrollLayerTest, MoveToAPageEasesThereAndReportsEachStep)
{
    layer->moveToPage(1, true);
    EXPECT_TRUE(layer->isMovingToPage());
    frames(9, kFrame); // 0.15 s: past halfway with the ease-out
    EXPECT_GT(layer->getCurrentPosition(), 0.5f);
    EXPECT_LT(layer->getCurrentPosition(), 1);
    // Eighteen frames make 0.3 seconds, the length of the whole move.
    frames(9, kFrame);
    EXPECT_FLOAT_EQ(layer->getCurrentPosition(), 1);
    EXPECT_FALSE(layer->isMovingToPage());
    ASSERT_GE(pagesJournal.positions.size(), 9u);
    // Each reported position must be further on than the last, so the move neither repeats a step
    // nor overshoots and returns.
    for (std::size_t i = 1; i < pagesJournal.positions.size(); ++i) {
        EXPECT_GT(pagesJournal.positions[i], pagesJournal.positions[i - 1]);
    }
    EXPECT_EQ(pagesJournal.positions.back(), 1);
    // A move made by the program is not reported as the start of a scroll.
    EXPECT_EQ(pagesJournal.starts, 0);

    // Page numbers out of range go to the nearest end: 7 becomes 2 and -3 becomes 0.
    layer->moveToPage(7, false);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    layer->moveToPage(-3, false);
    EXPECT_EQ(layer->getCurrentPage(), 0);
}

TEST_F(PagedScrollLayerTest, TouchThatCatchesMovingPagesLetsThemSettleOnAPage)
{
    layer->moveToPage(1, true);
    frames(5, kFrame);
    const float caught = layer->getCurrentPosition();
    // Both checks make sure the tap lands between two pages, since otherwise there would be
    // nothing to settle.
    ASSERT_GT(caught, 0);
    ASSERT_LT(caught, 1);
    tap(60, 40);
    settle();
    // Either page will do. What counts is that the layer does not stay stuck between them.
    EXPECT_FLOAT_EQ(layer->getCurrentPosition(), float(layer->getCurrentPage()));
}

TEST_F(PagedScrollLayerTest, PagesCanBeHiddenOneByOne)
{
    layer->setPageVisible(0, false);
    layer->setPageVisible(9, false); // no such page
    EXPECT_FALSE(layer->getPage(0)->isVisible());
    EXPECT_TRUE(layer->getPage(1)->isVisible());
    layer->removeAllPages();
    EXPECT_EQ(layer->getPageCount(), 0u);
    EXPECT_EQ(layer->getCurrentPage(), 0);
}

} // namespace

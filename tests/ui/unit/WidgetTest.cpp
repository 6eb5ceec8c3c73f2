/*
 * Drives buttons, a slider, lists and a page control in a running 320 x 480 scene and checks their
 * scale, state, layout and reported events. Touches are given in scene points through press,
 * moveTo and release, so a control has to be added to the scene before it can be hit. An
 * EventJournal listening to a control with an event mask collects the names of its events in
 * order, and a test compares the whole list. The list and page control tests send no touches: they
 * read sizes, positions and opacity straight from the nodes.
 */
#include "EventJournal.h"
#include "UITest.h"

#include "ui/GestureToggleButton.h"
#include "ui/PageControl.h"
#include "ui/UIControlButton.h"
#include "ui/UIControlSlider.h"
#include "ui/UIList.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/Sprite.h"

#include <cmath>
#include <string>
#include <vector>

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// Bare node for layout tests. With the default anchor its position is also its box's lower left
// corner; another anchor or scale makes the two differ.
Node* box(float w, float h, Vec2 anchor = Vec2(0, 0), float scale = 1)
{
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    node->setAnchorPoint(anchor);
    node->setScale(scale);
    return node;
}

// Sized by hand with no image named, so the slider's geometry rests on these numbers alone.
engine::Sprite* sprite(float w, float h)
{
    engine::Sprite* s = engine::Sprite::create();
    s->setContentSize(Size(w, h));
    return s;
}

using WidgetTest = UITest;

TEST_F(WidgetTest, ButtonZoomsWhileHeldAndReportsAPressInsideOnly)
{
    RefPtr<UIControlButton> button = UIControlButton::create();
    button->setPreferredSize(Size(60, 30));
    button->setPosition(100, 100); // anchored at its centre: (70, 85) to (130, 115)
    scene->addChild(button.get());
    RefPtr<EventJournal> journal = engine::makeRef<EventJournal>();
    journal->listenTo(button.get(), kControlEventTouchUpInside | kControlEventTouchUpOutside);

    press(72, 87);
    EXPECT_FLOAT_EQ(button->getScale(), UIControlButton::kZoomScale);
    release(72, 87);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    // x 60 is 10 points left of the button's edge at 70, so this release counts as outside. The
    // journal holds one event of each kind.
    press(72, 87);
    moveTo(60, 87);
    release(60, 87);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"upInside", "upOutside"}));

    // This press comes after the journal was compared, so its event does not disturb the list.
    button->setZoomOnTouchDown(false);
    press(100, 100);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    release(100, 100);
}

TEST_F(WidgetTest, MirroredButtonStaysMirroredWhileZoomed)
{
    RefPtr<UIControlButton> arrow = UIControlButton::create();
    arrow->setPreferredSize(Size(30, 30));
    arrow->setScaleX(-1);
    arrow->setPosition(100, 100);
    scene->addChild(arrow.get());
    press(100, 100);
    // The zoom has to multiply the scale the button already had. Setting it outright would turn
    // the arrow round while it is held.
    EXPECT_FLOAT_EQ(arrow->getScaleX(), -UIControlButton::kZoomScale);
    EXPECT_FLOAT_EQ(arrow->getScaleY(), UIControlButton::kZoomScale);
    // Sliding off ends the zoom with the finger still down, and the scale returns to -1, not to 1.
    moveTo(200, 200);
    EXPECT_FLOAT_EQ(arrow->getScaleX(), -1);
    moveTo(100, 100);
    release(100, 100);
    EXPECT_FLOAT_EQ(arrow->getScaleX(), -1);
    EXPECT_FLOAT_EQ(arrow->getScaleY(), 1);
}

TEST_F(WidgetTest, ButtonWithPreferredSizeKeepsTheContentSizeItIsGiven)
{
    RefPtr<UIControlButton> button = UIControlButton::create();
    button->setPreferredSize(Size(40, 30));
    button->setContentSize(Size(40, 40)); // square, as the star button
    button->setPosition(100, 100);
    scene->addChild(button.get());
    RefPtr<EventJournal> journal = engine::makeRef<EventJournal>();
    journal->listenTo(button.get(), kControlEventTouchUpInside);
    // Two state changes, each a chance for the button to fall back to its preferred 40 x 30.
    button->setSelected(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getContentSize(), Size(40, 40));
    // Disabled is reported ahead of Selected while both are set; the selection is kept and shows
    // again once the button is enabled.
    EXPECT_EQ(button->getState(), ControlState::Disabled);
    // y 118 lies inside the content height of 40 (80 to 120) but outside the preferred 30 (85 to
    // 115), so the later tap counts only if the content size decides the hit.
    tap(100, 118);
    EXPECT_TRUE(journal->events.empty());
    button->setEnabled(true);
    EXPECT_EQ(button->getState(), ControlState::Selected);
    tap(100, 118);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"upInside"}));
}

TEST_F(WidgetTest, ToggleButtonFlipsOnAPressInsideBeforeReporting)
{
    RefPtr<GestureToggleButton> toggle = GestureToggleButton::create();
    toggle->setPreferredSize(Size(40, 40));
    toggle->setPosition(100, 100);
    scene->addChild(toggle.get());
    // Notes the selection at the moment the event arrives. A toggle that reported first and
    // flipped afterwards would give {false, true} below.
    struct Reader : engine::Ref {
        std::vector<bool> seen;
        void onPress(engine::Ref* sender, unsigned) { seen.push_back(static_cast<UIControl*>(sender)->isSelected()); }
    };
    RefPtr<Reader> reader = engine::makeRef<Reader>();
    toggle->addTargetWithActionForControlEvents(reader.get(), controlHandler(&Reader::onPress), kControlEventTouchUpInside);

    tap(100, 100);
    EXPECT_TRUE(toggle->isSelected());
    press(100, 100);
    moveTo(200, 200);
    release(200, 200); // slid off: no toggle
    EXPECT_TRUE(toggle->isSelected());
    press(100, 100);
    cancel(100, 100);
    EXPECT_TRUE(toggle->isSelected());
    tap(100, 100);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false}));

    // Lifted over its right half, which a clip hides: no toggle either.
    RefPtr<engine::ClippingRectNode> clip = engine::ClippingRectNode::create(Size(100, 480));
    // The clip shows x 0 to 100 and the toggle spans 80 to 120: the press at 90 hits the visible
    // half, the release at 110 is in the toggle's box but cut off. The RefPtr keeps the toggle
    // alive between its two parents.
    toggle->removeFromParent();
    clip->addChild(toggle.get());
    scene->addChild(clip.get());
    press(90, 100);
    release(110, 100);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(reader->seen, (std::vector<bool>{true, false}));
}

// A 100-point track with values 0 to 4, so 25 points of travel make one unit.
class SliderTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        progress = sprite(100, 6);
        slider = UIControlSlider::create(sprite(100, 10), sprite(20, 20), progress.get());
        slider->setAnchorPoint(Vec2(0, 0));
        slider->setPosition(50, 50); // track from x 50 to 150, y 50 to 70
        slider->setMaximumValue(4);
        scene->addChild(slider.get());
        journal = engine::makeRef<EventJournal>();
        journal->listenTo(slider.get(), kControlEventValueChanged | kControlEventTouchUpInside |
                                            kControlEventTouchUpOutside | kControlEventTouchDown);
    }
    // The fixture's own references go first, because the base then destroys the director and
    // drains the autorelease pool.
    void TearDown() override
    {
        slider.reset();
        progress.reset();
        journal.reset();
        UITest::TearDown();
    }
    RefPtr<UIControlSlider> slider;
    RefPtr<engine::Sprite> progress;
    RefPtr<EventJournal> journal;
};

TEST_F(SliderTest, FollowsTheFingerAndReportsChangesAndTheRelease)
{
    // 25 points into the track is a quarter: value 0.25 x 4 = 1, thumb at 25 in the slider's own
    // space, progress bar at a quarter of its width.
    press(75, 60);
    EXPECT_TRUE(slider->isTracking());
    EXPECT_FLOAT_EQ(slider->getValue(), 1);
    EXPECT_FLOAT_EQ(slider->getThumb()->getPosition().x, 25);
    EXPECT_FLOAT_EQ(progress->getScaleX(), 0.25f);
    moveTo(75, 90); // off the track vertically: still follows along x
    moveTo(125, 90);
    EXPECT_FLOAT_EQ(slider->getValue(), 3);
    moveTo(400, 90); // clamped at the end
    release(400, 90);
    EXPECT_FALSE(slider->isTracking());
    EXPECT_FLOAT_EQ(slider->getValue(), 4);
    // Three changes: to 1 on the press, then to 3 and to 4. The move to (75, 90) leaves x as it
    // was and so reports nothing.
    EXPECT_EQ(journal->events,
              (std::vector<std::string>{"down", "valueChanged", "valueChanged", "valueChanged", "upOutside"}));
}

// Half the 20-point thumb is added at both ends, so x 40 to 160 is taken. The height is not
// widened: y 71 misses a top edge at 70.
TEST_F(SliderTest, HitAreaIsTheTrackWidenedByHalfAThumb)
{
    struct Case {
        float x, y;
        bool taken;
    };
    const Case cases[] = {{41, 60, true}, {39, 60, false}, {159, 60, true}, {161, 60, false}, {100, 71, false}};
    for (const Case& c : cases) {
        press(c.x, c.y);
        EXPECT_EQ(slider->isTracking(), c.taken) << c.x << "," << c.y;
        // Ends the tracking, so that a hit in one case is not read as a hit in the next.
        release(c.x, c.y);
    }
}

TEST_F(SliderTest, RangeChangesKeepTheValueInside)
{
    // Lowering the maximum pulls 3.5 down to 2 and moves the thumb to the track's end. Values set
    // by code send no event, so the journal stays empty.
    slider->setValue(3.5f);
    slider->setMaximumValue(2);
    EXPECT_FLOAT_EQ(slider->getValue(), 2);
    EXPECT_FLOAT_EQ(slider->getThumb()->getPosition().x, 100);
    slider->setValue(-1);
    EXPECT_FLOAT_EQ(slider->getValue(), 0);
    EXPECT_TRUE(journal->events.empty());
}

TEST_F(SliderTest, DisabledSliderShowsItsDisabledThumbAndTakesNoTouch)
{
    RefPtr<engine::Sprite> grey = sprite(20, 20);
    slider->setDisabledThumb(grey.get());
    EXPECT_FALSE(grey->isVisible());
    slider->setEnabled(false);
    EXPECT_TRUE(grey->isVisible());
    EXPECT_FALSE(slider->getThumb()->isVisible());
    tap(100, 60);
    EXPECT_TRUE(journal->events.empty());
}


TEST_F(WidgetTest, ListLaysOutARowWithSpacingMarginsAndAlignment)
{
    RefPtr<UIList> row = UIList::create(UIList::Orientation::Horizontal, 5);
    // The insets run left 2, top 3, right 4, bottom 1, which puts the first child's corner at (2,
    // 1).
    row->setMargins(UIInsets(2, 3, 4, 1));
    row->addChild(box(10, 20));
    row->addChild(box(30, 10, Vec2(0.5f, 0.5f)));     // placed by its box, not its anchor
    row->addChild(box(10, 10, Vec2(0, 0), 2));        // 20 x 20 once scaled
    Node* hidden = box(10, 4);
    hidden->setVisible(false);
    row->addChild(hidden);                            // keeps its place
    EXPECT_EQ(row->getContentSize(), Size(2 + 10 + 5 + 30 + 5 + 20 + 5 + 10 + 4, 1 + 20 + 3));
    const auto& c = row->getChildren();
    // The left edges are 2, 2 + 10 + 5 = 17, 17 + 30 + 5 = 52 and 52 + 20 + 5 = 77. The second
    // child sits 15 further on because its anchor is its centre.
    EXPECT_EQ(c[0]->getPosition(), Vec2(2, 1));
    EXPECT_EQ(c[1]->getPosition(), Vec2(17 + 15, 1 + 5 + 5)); // centred across: (20 - 10) / 2
    EXPECT_EQ(c[2]->getPosition(), Vec2(52, 1));
    EXPECT_EQ(c[3]->getPosition(), Vec2(77, 1 + 8));

    row->setAlignment(UIList::Alignment::End);
    EXPECT_EQ(c[1]->getPosition(), Vec2(32, 1 + 10 + 5));
    // Removing a child lays the row out again: the second child moves to the left margin, and the
    // scaled one still holds the height at 20.
    row->removeChild(c[0].get(), true);
    EXPECT_EQ(row->getChildren()[0]->getPosition(), Vec2(2 + 15, 1 + 10 + 5));
}

TEST_F(WidgetTest, ListLaysOutAColumnFromTheTopWithPadding)
{
    RefPtr<UIList> column = UIList::create(UIList::Orientation::Vertical, 2);
    column->setPadding(UIInsets(1));
    column->setAlignment(UIList::Alignment::Start);
    column->addChild(box(10, 10));
    column->addChild(box(20, 5));
    // Padding goes round each child, making cells of 12 x 12 and 22 x 7. The first child's lower
    // edge is 21 - 1 - 10 = 10.
    EXPECT_EQ(column->getContentSize(), Size(22, 12 + 2 + 7));
    EXPECT_EQ(column->getChildren()[0]->getPosition(), Vec2(1, 21 - 11));
    EXPECT_EQ(column->getChildren()[1]->getPosition(), Vec2(1, 1));
}

TEST_F(WidgetTest, ListCentresAPaletteRowWithItsHiddenTransitionSwatch)
{
    // Eleven 30-point swatches with the first hidden: the row centred at (W - s - b) / 2 puts the
    // ten shown ones in the middle of a 320-point window.
    const float s = 30;
    // (320 - 315) / 10 = 0.5. The max stops the gap from going negative when the swatches are
    // wider than the window.
    const float b = std::max(0.0f, (320 - 10.5f * s) / 10);
    EXPECT_FLOAT_EQ(b, 0.5f);
    RefPtr<UIList> row = UIList::create(UIList::Orientation::Horizontal, b);
    for (int i = 0; i < 11; ++i) {
        row->addChild(box(s, s, Vec2(0.5f, 0.5f)));
    }
    row->getChildren()[0]->setVisible(false);
    row->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The row is 11 x 30 + 10 x 0.5 = 335 wide and centred at 144.75, so it starts at -22.75. The
    // first shown swatch begins at 7.75 and the last ends at 312.25, leaving 7.75 on both sides.
    row->setPosition((320 - s - b) / 2, 20);
    scene->addChild(row.get());
    const float left = row->convertToWorldSpace(row->getChildren()[1]->boundingBox().origin).x;
    const float right = row->convertToWorldSpace(Vec2(row->getChildren()[10]->boundingBox().getMaxX(), 0)).x;
    EXPECT_NEAR(left, 320 - right, 1e-3);
}

TEST_F(WidgetTest, PageControlLightsTheNearestPage)
{
    RefPtr<PageControl> dots = PageControl::create(4);
    EXPECT_EQ(dots->getContentSize(), Size(4 * PageControl::kDotSize + 3 * PageControl::kSpacing, PageControl::kDotSize));
    struct Case {
        float position;
        int page;
    };
    // Halves round up, positions beyond either end clamp to the last or first page, and NaN gives
    // page 0.
    for (const Case& c : {Case{0, 0}, Case{0.49f, 0}, Case{0.5f, 1}, Case{2.7f, 3}, Case{9, 3}, Case{-2, 0},
                          Case{std::nanf(""), 0}}) {
        dots->setCurrentPosition(c.position);
        EXPECT_EQ(dots->getCurrentPage(), c.page) << c.position;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(dots->getDot(i)->getOpacity() == 255, i == c.page) << c.position << " dot " << i;
        }
    }
    // Page 3 no longer exists once two pages are left, so the last one, 1, is lit.
    dots->setCurrentPosition(3);
    dots->setPageCount(2);
    EXPECT_EQ(dots->getCurrentPage(), 1);
    EXPECT_EQ(dots->getDot(2), nullptr);
}

} // namespace

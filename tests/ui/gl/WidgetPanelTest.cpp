/*
 * Lays out one panel with many widgets in different states, draws it a single time, saves the
 * picture and checks chosen pixels. States are set directly on the widgets and not by touches, so
 * that several can look pressed or selected at once. A scripted host supplies the id for the one
 * picture that is loaded. The sample points at the end follow from the positions and sizes given
 * during layout, so moving a widget means moving its samples too.
 */
#include "UIGLTest.h"

#include "support/RecordingBridge.h"

#include "ui/AsyncSprite.h"
#include "ui/BlockerNode.h"
#include "ui/GestureToggleButton.h"
#include "ui/IconLabel.h"
#include "ui/PageControl.h"
#include "ui/PagedScrollLayer.h"
#include "ui/ScrollableLayer.h"
#include "ui/StyledLabel.h"
#include "ui/TableBlockStyled.h"
#include "ui/UIControlButton.h"
#include "ui/UIControlSlider.h"
#include "ui/UIList.h"

#include "bridge/CallbackRegistry.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"

#include <string>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

const RGBA kPanel{60, 60, 70, 255};
const RGBA kProgressBlue{70, 140, 240, 255};

class WidgetPanelTest : public UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        addButtonAndRowFrames();
        addFrame("test/track", 200, 8, kTrackGrey);
        addFrame("test/progress", 200, 6, kProgressBlue);
        addFrame("test/thumb", 16, 16, kThumbWhite);
        addFrame("test/placeholder", 24, 24, kPlaceholderPink);
        addFrame("test/icon", 12, 12, kButtonOrange);
        TableBlockStyle row;
        row.backgroundFrame = "test/row";
        row.textStyle = "test_title";
        row.size = Size(110, 36);
        TableBlockStyled::registerStyle("panel_row", row);
        // The low order of -10 keeps this backdrop behind the widgets, which are added without an
        // order of their own.
        scene->addChild(engine::LayerColor::create(engine::color4B(kPanel.r, kPanel.g, kPanel.b, 255)), -10);
    }

    // Returns the button already added to the scene, so that a caller can go on to set its state.
    // The fixed size of 60 x 30 matters: left alone, a button grows with its title, and the sample
    // points would no longer fit.
    UIControlButton* button(const std::string& title, float x, float y)
    {
        UIControlButton* b = UIControlButton::create("test/button-normal", title, "test_title");
        b->setBackgroundSpriteFrameForState("test/button-highlighted", ControlState::Highlighted);
        b->setBackgroundSpriteFrameForState("test/button-disabled", ControlState::Disabled);
        b->setBackgroundSpriteFrameForState("test/button-selected", ControlState::Selected);
        b->setPreferredSize(Size(60, 30));
        b->setZoomOnTouchDown(false);
        b->setPosition(x, y);
        scene->addChild(b);
        return b;
    }
    static engine::Sprite* frame(const std::string& name)
    {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
};

TEST_F(WidgetPanelTest, EveryWidgetInItsStates)
{
    RecordingBridge host;
    // Has to be set before loadURL below; the answer played in later carries the same id, 3.
    host.answer("loadImage", 3);

    engine::LabelTTF* heading = StyledLabel::create("Widgets", "test_title");
    heading->setPosition(160, 460);
    scene->addChild(heading);

    // Buttons: normal, highlighted, disabled, selected.
    button("Normal", 45, 415);
    button("Pressed", 115, 415)->setHighlighted(true);
    button("Off", 185, 415)->setEnabled(false);
    button("Chosen", 255, 415)->setSelected(true);

    // Toggle buttons off and on, and a price with its icon.
    GestureToggleButton* toggleOff = GestureToggleButton::create();
    GestureToggleButton* toggleOn = GestureToggleButton::create();
    for (GestureToggleButton* t : {toggleOff, toggleOn}) {
        t->setBackgroundSpriteFrameForState("test/button-normal", ControlState::Normal);
        t->setBackgroundSpriteFrameForState("test/button-selected", ControlState::Selected);
        t->setIconForState(frame("test/icon"), ControlState::Normal);
        t->setPreferredSize(Size(40, 30));
        scene->addChild(t);
    }
    toggleOff->setPosition(45, 365);
    toggleOn->setPosition(95, 365);
    toggleOn->setSelected(true);
    IconLabel* price = IconLabel::create(frame("test/icon"), "x 25", "test_title");
    price->setPosition(150, 358);
    scene->addChild(price);

    // A slider at 60 %.
    UIControlSlider* slider = UIControlSlider::create(frame("test/track"), frame("test/thumb"), frame("test/progress"));
    slider->setAnchorPoint(Vec2(0, 0.5f));
    slider->setPosition(60, 320);
    // The maximum goes first so that 3 is within range when it is set. The left anchor starts the
    // track at x 60, so the thumb lands at 60 + 120 = 180.
    slider->setMaximumValue(5);
    slider->setValue(3);
    scene->addChild(slider);

    // A row of boxes laid out by a list.
    UIList* list = UIList::create(UIList::Orientation::Horizontal, 6);
    // Mixes 16- and 12-pixel boxes to show the spacing between unequal sizes. No pixel check
    // covers the list; it appears only in the saved picture.
    for (int i = 0; i < 6; ++i) {
        list->addChild(frame(i % 2 ? "test/icon" : "test/thumb"));
    }
    list->setPosition(20, 270);
    scene->addChild(list);

    // A horizontal scroll layer over wider content, scrolled part of the way.
    ScrollableLayer* scroller = ScrollableLayer::create(Size(200, 40), true, false);
    scroller->setScrollContentSize(Size(600, 40));
    for (int i = 0; i < 8; ++i) {
        UIControlButton* b = UIControlButton::create("test/button-normal", std::to_string(i), "test_title");
        b->setPreferredSize(Size(70, 34));
        // Centres are 75 apart and buttons 70 wide, which leaves gaps of 5. The last one is
        // centred on 565 and ends at 600, exactly the content width.
        b->setPosition(40 + 75 * i, 20);
        scroller->getContainer()->addChild(b);
    }
    // A negative offset moves the content left: the view of 200 now shows 200 to 400 of the 600,
    // the middle third.
    scroller->setContentOffset(Vec2(-200, 0));
    scroller->setPosition(60, 210);
    scene->addChild(scroller);

    // Pages of table rows with their page dots, on the second page.
    PagedScrollLayer* pages = PagedScrollLayer::create(120, Size(200, 40));
    for (const char* title : {"apple", "banana", "cherry"}) {
        TableBlockStyled* page = TableBlockStyled::blockWithReuseIdentifierAndStyle("page", "panel_row");
        page->setTitle(title);
        pages->addPage(page);
    }
    // The move has to be immediate, since the single draw passes zero seconds and an animated one
    // would still be on its first page. The dots copy the position once, so they are set after the
    // move.
    pages->moveToPage(1, false);
    pages->setPosition(60, 150);
    scene->addChild(pages);
    PageControl* dots = PageControl::create(3);
    dots->setCurrentPosition(pages->getCurrentPosition());
    dots->setPosition(160, 140);
    scene->addChild(dots);

    // Table rows: plain, pressed, with an icon.
    TableBlockStyled* plainRow = TableBlockStyled::blockWithReuseIdentifierAndStyle("row", "panel_row");
    plainRow->setTitle("row");
    plainRow->setPosition(80, 95);
    scene->addChild(plainRow);
    TableBlockStyled* pressedRow = TableBlockStyled::blockWithReuseIdentifierAndStyle("row", "panel_row");
    pressedRow->setTitle("pressed");
    pressedRow->setIcon(frame("test/icon"));
    // Sets the pressed look directly, with no touch involved.
    pressedRow->setIsHighlighted(true);
    pressedRow->setPosition(240, 95);
    scene->addChild(pressedRow);

    // Downloaded pictures: one still waiting (placeholder), one arrived; a dimmed blocker.
    AsyncSprite* waitingPicture = AsyncSprite::create("test/placeholder");
    waitingPicture->setPosition(30, 40);
    scene->addChild(waitingPicture);
    AsyncSprite* arrived = AsyncSprite::create("test/placeholder");
    arrived->setPosition(70, 40);
    scene->addChild(arrived);
    arrived->loadURL("https://example.org/pic.png");
    const std::string png = writePNG("panel-picture.png", 24, 24, kButtonGreen);
    // Handled before the call returns, so the downloaded picture is in place when the panel is
    // drawn.
    flarion::callbackRegistry().executeLoadImage(R"({"pid":"3","localPath":")" + png + R"("})");
    // Black at alpha 128 lets about half of what lies beneath show through, so the panel's red of
    // 60 drops to about 30.
    BlockerNode* blocker = BlockerNode::create(engine::color4B(0, 0, 0, 128), 110);
    blocker->setContentSize(Size(120, 50));
    blocker->setPosition(180, 15);
    scene->addChild(blocker);

    drawFrame();
    const engine::Image picture = window();
    const std::string written = savePicture(picture, "panel");
    // Adds the path to the message of each check that fails from here to the end of the test, so
    // it has to stand before them.
    SCOPED_TRACE("panel written to " + written);

    // Each button is sampled 25 left of its centre and 10 below it, for example 45 - 25 = 20 and
    // 415 - 10 = 405. That is inside the one-pixel border and clear of the title.
    EXPECT_EQ(pixelAt(picture, 20, 405), kButtonBlue);
    EXPECT_EQ(pixelAt(picture, 90, 405), kButtonOrange);
    EXPECT_EQ(pixelAt(picture, 160, 405), kButtonGrey);
    EXPECT_EQ(pixelAt(picture, 230, 405), kButtonGreen);
    // The toggles are 40 wide, so this point is 5 in from the left edge and well away from the
    // 12-pixel icon in the middle.
    EXPECT_EQ(pixelAt(picture, 30, 355), kButtonBlue);
    EXPECT_EQ(pixelAt(picture, 80, 355), kButtonGreen);
    EXPECT_EQ(pixelAt(picture, 70, 320), kProgressBlue); // filled left of the thumb
    EXPECT_EQ(pixelAt(picture, 220, 322), kTrackGrey);   // empty right of it
    EXPECT_EQ(pixelAt(picture, 180, 320), kThumbWhite);  // thumb at 3 / 5 of 200
    EXPECT_EQ(pixelAt(picture, 30, 95), kRowBrown);
    EXPECT_FALSE(pixelAt(picture, 270, 95) == kRowBrown); // pressed rows are darker
    EXPECT_EQ(pixelAt(picture, 30, 40), kPlaceholderPink);
    EXPECT_EQ(pixelAt(picture, 70, 40), kButtonGreen);
    // Dots: the second is lit.
    const RGBA lit = pixelAt(picture, 160, 140);
    const RGBA dim = pixelAt(picture, 148, 140);
    EXPECT_GT(lit.r, dim.r);
    // The scroll bar's thumb sits in the middle third of the view's bottom edge.
    EXPECT_FALSE(pixelAt(picture, 160, 211) == pixelAt(picture, 70, 211));
    // The blocker darkens what it covers.
    EXPECT_LT(pixelAt(picture, 200, 30).r, kPanel.r);
}

} // namespace

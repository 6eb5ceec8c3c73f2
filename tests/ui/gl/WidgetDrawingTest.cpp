/*
 * Puts single widgets into the headless window and checks them by the colour of a chosen pixel and
 * by the sizes, parents and states they report. Touches go through the director, so presses, taps
 * and drags take the same route as real input. The picture-loading tests replace the host with a
 * scripted bridge: it hands out a request id, and the test later plays the host's answer into the
 * callback registry as JSON. Sample points are worked out from each widget's position and size, so
 * the two have to change together.
 */
#include "UIGLTest.h"

#include "support/RecordingBridge.h"

#include "ui/AsyncSprite.h"
#include "ui/BlockerNode.h"
#include "ui/IconLabel.h"
#include "ui/PagedScrollLayer.h"
#include "ui/StyledLabel.h"
#include "ui/TableBlockStyled.h"
#include "ui/TextStyles.h"
#include "ui/UIControlButton.h"

#include "bridge/CallbackRegistry.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

class WidgetDrawingTest : public UIGLTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the frames added next become textures and
        // need its GL context.
        UIGLTest::SetUp();
        addButtonAndRowFrames();
        addFrame("test/placeholder", 16, 16, kPlaceholderPink);
    }
    UIControlButton* makeButton()
    {
        // The title is empty so that the background alone sets the size and no text covers the
        // sampled pixel. Zoom is off so that a pressed button keeps its edges where they were.
        // Callers take the returned pointer straight into a RefPtr.
        UIControlButton* button = UIControlButton::create("test/button-normal", "", "test_title");
        button->setBackgroundSpriteFrameForState("test/button-highlighted", ControlState::Highlighted);
        button->setBackgroundSpriteFrameForState("test/button-disabled", ControlState::Disabled);
        button->setBackgroundSpriteFrameForState("test/button-selected", ControlState::Selected);
        button->setZoomOnTouchDown(false);
        return button;
    }
};

TEST_F(WidgetDrawingTest, ButtonShowsTheBackgroundOfItsState)
{
    RefPtr<UIControlButton> button = makeButton();
    button->setPosition(100, 100);
    scene->addChild(button.get());
    EXPECT_EQ(button->getContentSize(), Size(60, 30)); // fits its background
    struct Case {
        const char* name;
        std::function<void()> set;
        RGBA shown;
    };
    // The cases run in order on one button and each builds on the state left by the one before.
    // The button covers x 70 to 130 and y 85 to 115, so (200, 200) is off it and the press is
    // dropped. The last case disables a button that is still selected, which shows that grey wins
    // over green.
    const Case cases[] = {
        {"normal", [] {}, kButtonBlue},
        {"pressed", [] { touch(engine::TouchPhase::Began, 100, 100); }, kButtonOrange},
        {"slid off", [] { touch(engine::TouchPhase::Moved, 200, 200); }, kButtonBlue},
        {"released", [] { touch(engine::TouchPhase::Ended, 200, 200); }, kButtonBlue},
        {"selected", [&] { button->setSelected(true); }, kButtonGreen},
        {"disabled", [&] { button->setEnabled(false); }, kButtonGrey},
    };
    for (const Case& c : cases) {
        c.set();
        drawFrame();
        EXPECT_EQ(pixelAt(window(), 100, 100), c.shown) << c.name;
    }
}

TEST_F(WidgetDrawingTest, ButtonOnPlainColoursFillsItsBox)
{
    RefPtr<UIControlButton> button = UIControlButton::create();
    button->setBackgroundColorForState(engine::color4B(255, 255, 255, 255), ControlState::Normal);
    button->setBackgroundColorForState(engine::color4B(215, 242, 253, 255), ControlState::Highlighted);
    button->setPreferredSize(Size(40, 20));
    button->setZoomOnTouchDown(false);
    button->setPosition(100, 100);
    scene->addChild(button.get());
    drawFrame();
    // The 40 x 20 box is centred on (100, 100) and so starts at x 80, y 90: 81 is just inside its
    // left edge and 79 just outside.
    EXPECT_EQ(pixelAt(window(), 81, 91), (RGBA{255, 255, 255, 255}));
    EXPECT_FALSE(pixelAt(window(), 79, 91) == (RGBA{255, 255, 255, 255}));
    touch(engine::TouchPhase::Began, 100, 100);
    drawFrame();
    EXPECT_EQ(pixelAt(window(), 81, 91), (RGBA{215, 242, 253, 255}));
    touch(engine::TouchPhase::Ended, 100, 100);
}

TEST_F(WidgetDrawingTest, ButtonFitsItsTitleAndFadesWithIt)
{
    RefPtr<UIControlButton> button = makeButton();
    button->setTitleForState("A much longer title than the frame", ControlState::Normal);
    button->setTitleOffsetForState(Vec2(0, -1), ControlState::Highlighted);
    button->setPosition(160, 100);
    scene->addChild(button.get());
    engine::LabelTTF* title = button->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_GT(button->getContentSize().width, 60);
    // The title is wider than the 60-pixel frame, so the button grows to the title's width plus 24
    // in all.
    EXPECT_FLOAT_EQ(button->getContentSize().width, title->getContentSize().width + 24);
    EXPECT_EQ(title->getPosition(), Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    // No frame is drawn between this call and the check, so the state change itself has to move
    // the title by the highlighted offset of -1.
    button->setHighlighted(true);
    EXPECT_FLOAT_EQ(title->getPosition().y, button->getContentSize().height / 2 - 1);
    // Only the normal state was given a title; a state without its own falls back to that one.
    EXPECT_EQ(button->getTitleForState(ControlState::Highlighted), "A much longer title than the frame");

    // Fading is set on the button alone. The title and the background are its children, and their
    // displayed opacity has to follow at once, without a draw.
    button->setOpacity(0);
    EXPECT_EQ(title->getDisplayedOpacity(), 0);
    EXPECT_EQ(button->getCurrentBackground()->getDisplayedOpacity(), 0);
}

// A node has one parent at a time, so a background given to a second button has to leave its slot
// in the first. Otherwise two buttons would both count the same sprite as theirs.
TEST_F(WidgetDrawingTest, BackgroundHandedToAnotherButtonLeavesTheFirst)
{
    RefPtr<UIControlButton> first = makeButton();
    RefPtr<UIControlButton> second = UIControlButton::create();
    // A plain pointer: the test holds no reference of its own to this sprite while it changes
    // hands.
    engine::Scale9Sprite* green = first->getBackgroundSpriteForState(ControlState::Selected);
    second->setBackgroundSpriteForState(green, ControlState::Normal);
    EXPECT_EQ(first->getBackgroundSpriteForState(ControlState::Selected), nullptr);
    EXPECT_EQ(second->getBackgroundSpriteForState(ControlState::Normal), green);
    EXPECT_EQ(green->getParent(), second.get());
    // Handing it back uses a slot that makeButton has already filled with the grey frame, so this
    // also covers replacing an existing background.
    first->setBackgroundSpriteForState(green, ControlState::Disabled);
    EXPECT_EQ(second->getBackgroundSpriteForState(ControlState::Normal), nullptr);
    EXPECT_EQ(green->getParent(), first.get());
}

TEST_F(WidgetDrawingTest, StyledLabelScalesItsFontSizeAndRounds)
{
    TextStyle loading;
    loading.fontSize = 21;
    loading.color = engine::color3B(86, 139, 173);
    TextStyles::registerStyle("loading", loading);
    struct Case {
        float factor;
        float size;
    };
    // The scaled size is rounded to the nearest whole number: 21 * 1.5 = 31.5 gives 32, and 21 *
    // 2.25 = 47.25 gives 47. The factor is global and is read when a label is created, hence a new
    // label for each case.
    for (const Case& c : {Case{1, 21}, Case{1.5f, 32}, Case{2.25f, 47}, Case{4, 84}}) {
        TextStyles::setFontScaleFactor(c.factor);
        RefPtr<engine::LabelTTF> label = StyledLabel::create("Loading", "loading");
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.size) << c.factor;
        EXPECT_EQ(label->getColor(), loading.color);
    }
    TextStyles::setFontScaleFactor(1);
    // An unknown style name still yields a usable label, of size 12, and not null. The factor is
    // back at 1 by now, so the size is unscaled.
    RefPtr<engine::LabelTTF> plain = StyledLabel::create("x", "no such style");
    EXPECT_FLOAT_EQ(plain->getFontSize(), 12);
}

TEST_F(WidgetDrawingTest, IconLabelWrapsIconAndTextAndFollowsTheText)
{
    RefPtr<IconLabel> price = IconLabel::create(engine::Sprite::createWithSpriteFrameName("test/placeholder"), "5",
                                                "test_title", 2);
    const float narrow = price->getContentSize().width;
    // The width is the 16-pixel icon, the gap of 2 passed to create, and the text.
    EXPECT_FLOAT_EQ(narrow, 16 + 2 + price->getLabel()->getContentSize().width);
    // A new text has to lay the label out again; a width kept from "5" would be too small for
    // "12345".
    price->setString("12345");
    EXPECT_GT(price->getContentSize().width, narrow);
    EXPECT_EQ(price->getString(), "12345");
}

// A tap target that notes each sender in order of arrival. The pointers serve only for comparing
// identity and hold no reference.
struct Tapped : engine::Ref {
    std::vector<engine::Ref*> senders;
    void onTap(engine::Ref* sender, unsigned) { senders.push_back(sender); }
};

TEST_F(WidgetDrawingTest, TableBlockCallsItsTargetAndShowsItsPress)
{
    TableBlockStyle style;
    style.backgroundFrame = "test/row";
    style.textStyle = "test_title";
    style.size = Size(200, 40);
    TableBlockStyled::registerStyle("word_select_row", style);
    RefPtr<Tapped> target = engine::makeRef<Tapped>();
    RefPtr<TableBlockStyled> row =
        TableBlockStyled::block("row", "word_select_row", target.get(), controlHandler(&Tapped::onTap));
    ASSERT_NE(row, nullptr);
    row->setTitle("pancake");
    row->setTextColor(engine::color3B(253, 242, 215));
    row->setTag(2);
    row->setIcon(engine::Sprite::createWithSpriteFrameName("test/placeholder"));
    row->setPosition(160, 300);
    scene->addChild(row.get());
    EXPECT_EQ(row->getContentSize(), Size(200, 40));
    EXPECT_EQ(row->getReuseIdentifier(), "row");
    // The 16-pixel icon is centred in the height of 40, (40 - 16) / 2 = 12, and sits 8 in from the
    // left edge.
    EXPECT_EQ(row->getIcon()->boundingBox().origin, Vec2(8, 12));

    drawFrame();
    // The row is centred on x 160 and so starts at 60, which puts its icon at 68 to 84. Sampling
    // at 100 misses the icon and reads the bare background.
    const RGBA idle = pixelAt(window(), 100, 300);
    EXPECT_EQ(idle, kRowBrown);
    touch(engine::TouchPhase::Began, 100, 300);
    drawFrame();
    EXPECT_FALSE(pixelAt(window(), 100, 300) == idle); // darker while pressed
    touch(engine::TouchPhase::Ended, 100, 300);
    drawFrame();
    EXPECT_EQ(pixelAt(window(), 100, 300), idle);
    ASSERT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(target->senders[0], row.get());

    // With the target cleared the same tap has to be harmless, so the count stays at the one
    // sender recorded before.
    row->setTarget(nullptr, nullptr);
    touch(engine::TouchPhase::Began, 100, 300);
    touch(engine::TouchPhase::Ended, 100, 300);
    EXPECT_EQ(target->senders.size(), 1u);
}

// A touch that begins on a row may turn into a drag. The scroll layer then has to take it over, so
// that the page turns and the row reports no tap, while a later still touch has to reach the row
// as usual.
TEST_F(WidgetDrawingTest, DragOnARowTurnsThePageInsteadOfPickingTheRow)
{
    TableBlockStyle style;
    style.backgroundFrame = "test/row";
    style.textStyle = "test_title";
    style.size = Size(200, 40);
    TableBlockStyled::registerStyle("word_select_row", style);
    RefPtr<Tapped> target = engine::makeRef<Tapped>();
    RefPtr<PagedScrollLayer> pages = PagedScrollLayer::create(200, Size(kWidth, 40));
    for (int i = 0; i < 2; ++i) {
        pages->addPage(TableBlockStyled::block("row", "word_select_row", target.get(), controlHandler(&Tapped::onTap)));
    }
    pages->setPosition(0, 200);
    scene->addChild(pages.get());
    drawFrame();

    touch(engine::TouchPhase::Began, 200, 220);
    // Ten moves of 10 carry the finger 100 to the left, half of the 200-wide page. Each move
    // follows a step of 1/60 second, so the drag takes time as a real one would. mainLoop is
    // called directly because drawFrame passes zero seconds and no pixel is read here.
    for (float x = 190; x >= 100; x -= 10) {
        engine::Director::sharedDirector()->mainLoop(1.0f / 60);
        touch(engine::TouchPhase::Moved, x, 220);
    }
    touch(engine::TouchPhase::Ended, 100, 220);
    // Thirty steps make half a second, in which the released layer can come to rest on the next
    // page before the checks.
    for (int i = 0; i < 30; ++i) {
        engine::Director::sharedDirector()->mainLoop(1.0f / 60);
    }
    EXPECT_TRUE(target->senders.empty());
    EXPECT_EQ(pages->getCurrentPage(), 1);

    touch(engine::TouchPhase::Began, 160, 220); // a tap picks the row now in the middle
    touch(engine::TouchPhase::Ended, 160, 220);
    ASSERT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(target->senders[0], pages->getPage(1));
}

TEST_F(WidgetDrawingTest, BlockerFromAFrameShowsItsBackgroundOnlyWhenAsked)
{
    RefPtr<BlockerNode> blocker = BlockerNode::createWithSpriteFrameName("test/row", Size(kWidth, kHeight), -128);
    ASSERT_NE(blocker, nullptr);
    // An unknown frame name gives null, so callers have to check the result.
    EXPECT_EQ(BlockerNode::createWithSpriteFrameName("no such frame", Size(10, 10), 0), nullptr);
    scene->addChild(blocker.get());
    drawFrame();
    // The background starts hidden although a frame was given. Once shown, the 40 x 20 frame is
    // stretched over the whole window, so the centre pixel turns brown.
    EXPECT_FALSE(pixelAt(window(), 160, 240) == kRowBrown);
    blocker->setBackgroundVisible(true);
    drawFrame();
    EXPECT_EQ(pixelAt(window(), 160, 240), kRowBrown);
}

// Adds a scripted host that answers loadImage with request id 7, and a 16 x 16 placeholder sprite
// centred on (50, 50). The host has to be in place before a test calls loadURL, which takes its
// request id from that answer.
class AsyncSpriteTest : public WidgetDrawingTest {
protected:
    void SetUp() override
    {
        WidgetDrawingTest::SetUp();
        host = std::make_unique<RecordingBridge>();
        host->answer("loadImage", 7);
        sprite = AsyncSprite::create("test/placeholder");
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(50, 50);
        scene->addChild(sprite.get());
    }
    void TearDown() override
    {
        // This gives up the test's own reference only. The scene that the sprite was added to is
        // released later, in the base tear-down, when the host has already gone.
        sprite.reset();
        host.reset();
        WidgetDrawingTest::TearDown();
    }
    // Plays the host's part. The answer is handled within the call, so tests can check the load
    // state on the next line.
    static void answer(const std::string& json) { flarion::callbackRegistry().executeLoadImage(json); }

    std::unique_ptr<RecordingBridge> host;
    RefPtr<AsyncSprite> sprite;
};

TEST_F(AsyncSpriteTest, ShowsTheDownloadedFileWhenTheHostAnnouncesIt)
{
    const std::string png = writePNG("avatar.png", 24, 20, kButtonGreen);
    sprite->loadURL("https://example.org/avatar.png");
    EXPECT_EQ(host->count("setLoadImageCallback"), 1u);
    EXPECT_EQ(host->last("loadImage")->arguments[0], "https://example.org/avatar.png");
    EXPECT_EQ(sprite->getLoadState(), AsyncSprite::LoadState::Loading);
    EXPECT_EQ(sprite->getRequestId(), 7);
    drawFrame();
    EXPECT_EQ(pixelAt(window(), 50, 50), kPlaceholderPink);

    // The id travels as a string in the answer and has to match the number 7 that the host
    // returned. The sprite then takes the file's size, 24 x 20 in place of 16 x 16.
    answer(R"({"pid":"7","localPath":")" + png + R"("})");
    EXPECT_EQ(sprite->getLoadState(), AsyncSprite::LoadState::Loaded);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 20));
    drawFrame();
    EXPECT_EQ(pixelAt(window(), 50, 50), kButtonGreen);
}

TEST_F(AsyncSpriteTest, KeepsThePlaceholderWhenTheLoadFails)
{
    const std::string notAPicture = workPath("not-a-picture.png");
    writeTextFile(notAPicture, "plain text, not a PNG");
    struct Case {
        const char* name;
        std::string answer;
        AsyncSprite::LoadState state;
    };
    // The first four answers carry the sprite's own id but no usable picture, so the load fails.
    // The last four cannot be matched to request 7, so they are ignored and the load goes on
    // waiting. The id has to be a string that is a number throughout: both "7x" and a bare 7 are
    // turned down.
    const Case cases[] = {
        {"no path", R"({"pid":"7","localPath":""})", AsyncSprite::LoadState::Failed},
        {"no path member", R"({"pid":"7"})", AsyncSprite::LoadState::Failed},
        {"undecodable file", R"({"pid":"7","localPath":")" + notAPicture + R"("})", AsyncSprite::LoadState::Failed},
        {"missing file", R"({"pid":"7","localPath":"/nonexistent/x.png"})", AsyncSprite::LoadState::Failed},
        {"another request", R"({"pid":"8","localPath":"/tmp/x.png"})", AsyncSprite::LoadState::Loading},
        {"pid with junk", R"({"pid":"7x","localPath":"/tmp/x.png"})", AsyncSprite::LoadState::Loading},
        {"pid as a number", R"({"pid":7,"localPath":"/tmp/x.png"})", AsyncSprite::LoadState::Loading},
        {"not JSON", "<html>", AsyncSprite::LoadState::Loading},
    };
    for (const Case& c : cases) {
        // Each case starts a new load on the same sprite, and the host gives it id 7 again. A load
        // therefore has to start afresh both from Failed and from a Loading state left by the case
        // before.
        sprite->loadURL("https://example.org/a.png");
        answer(c.answer);
        EXPECT_EQ(sprite->getLoadState(), c.state) << c.name;
        EXPECT_EQ(sprite->getContentSize(), Size(16, 16)) << c.name;
        drawFrame();
        EXPECT_EQ(pixelAt(window(), 50, 50), kPlaceholderPink) << c.name;
    }
}

TEST_F(AsyncSpriteTest, RefusedRequestFailsAtOnceAndAGoneSpriteIgnoresItsAnswer)
{
    // A negative id means that the host took no request. No answer will follow, so the sprite has
    // to fail within loadURL and not wait.
    host->answer("loadImage", -1);
    sprite->loadURL("https://example.org/a.png");
    EXPECT_EQ(sprite->getLoadState(), AsyncSprite::LoadState::Failed);

    host->answer("loadImage", 9);
    RefPtr<AsyncSprite> other = AsyncSprite::create("test/placeholder");
    other->loadURL("https://example.org/b.png");
    other.reset();
    // The other sprite was never added to the scene, so once the pool drops what it still holds,
    // nothing here keeps it alive. Without the drain it could still be there to receive the
    // answer.
    engine::AutoreleasePool::shared().drain();
    // The file is a valid picture, so a bad path cannot be the reason why the late answer has no
    // effect.
    const std::string png = writePNG("late.png", 4, 4, kButtonGreen);
    answer(R"({"pid":"9","localPath":")" + png + R"("})"); // nobody waits any more
    EXPECT_EQ(sprite->getLoadState(), AsyncSprite::LoadState::Failed);
}

} // namespace

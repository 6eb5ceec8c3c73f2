/*
 * Registers the three row styles, builds rows, fills them with words and runs the card flip that
 * covers a change of words. The card child is the flip's state: while it is attached the row
 * counts as animating, setupWord keeps the reward and picture hidden, and a further animate call
 * is ignored. Each flip ends in onAnimationFinished, which starts the next one or uncovers the
 * row. The rows share sm_activeAnimations, so the increment in animate must be matched by one
 * decrement, made in onAnimationFinished or, for a row destroyed in mid-flip, in the destructor.
 */
#include "screens/WordSelectRow.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

#include <cstdio>

int WordSelectRow::sm_activeAnimations = 0;

void WordSelectRow::registerStyles()
{
    // kRowStyle stands for all three in this test, because they are registered together.
    if (TableBlockStyled::findStyle(kRowStyle)) {
        return;
    }
    ScreenTextStyles::ensureRegistered();
    TableBlockStyle style;
    style.textStyle = ScreenTextStyles::kWord;
    style.backgroundFrame = "UIAtlas/ChooseWord-Bg-Top.png";
    TableBlockStyled::registerStyle(kTopRowStyle, style);
    style.backgroundFrame = "UIAtlas/ChooseWord-Bg-Middle.png";
    TableBlockStyled::registerStyle(kRowStyle, style);
    style.backgroundFrame = "UIAtlas/ChooseWord-Bg-Bottom.png";
    // The bottom cap is thinner than a row; the row keeps a row's height.
    style.size = engine::Size(ViewMetrics::wordSelectHeaderWidth, ViewMetrics::tableRowHeightMedium);
    // The size is set for this last style alone; the two before it are registered with the size
    // the struct starts with.
    TableBlockStyled::registerStyle(kBottomRowStyle, style);
}

WordSelectRow* WordSelectRow::block(const std::string& style, engine::Ref* target, ControlHandler handler)
{
    registerStyles();
    WordSelectRow* row = engine::createAutoreleased<WordSelectRow>(std::string("word_select_row"), style);
    if (!row) {
        return nullptr;
    }
    row->setTarget(target, handler);
    row->setTextColor(engine::Color3B{253, 242, 215});
    row->rewardLabel = StyledLabel::create("", ScreenTextStyles::kCaption);
    if (row->rewardLabel) {
        row->rewardLabel->setColor(engine::Color3B{253, 242, 215});
        // Anchored at its right edge, the label grows leftwards as the number gets longer and
        // keeps its margin.
        row->rewardLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
        const engine::Size size = row->getContentSize();
        row->rewardLabel->setPosition(size.width - 12 * ViewMetrics::scaleFactor, size.height / 2);
        row->rewardLabel->setVisible(false);
        row->addChild(row->rewardLabel, 1);
    }
    return row;
}

// The card test comes first so that only a row still flipping lowers the count; a finished row has
// already done so in onAnimationFinished.
WordSelectRow::~WordSelectRow()
{
    // A row that goes while flipping must not keep the flipping sound on.
    if (getChildByTag(kCardTag) && --sm_activeAnimations == 0) {
        CSMBridgeGameToApp::getBridge()->stopSound(kRotateSound);
    }
}

// May be called in mid-flip: the reward and picture then stay hidden until makeVisible shows them.
void WordSelectRow::setupWord(const WordListItem& item)
{
    word = item;
    setTitle(item.displayWord.empty() ? item.word : item.displayWord);
    if (rewardLabel) {
        char text[24];
        std::snprintf(text, sizeof text, "+ %d", item.reward);
        rewardLabel->setString(text);
        rewardLabel->setVisible(item.reward != 0 && isFinishedAnimating());
    }
    engine::Node* icon = nullptr;
    if (!item.image.empty()) {
        // A file under the patcher path wins over the atlas frame of the same name. If neither
        // exists, icon stays null.
        const std::string patched = CSMBridgeGameToApp::getBridge()->getPatcherPath() + item.image;
        if (engine::FileUtils::sharedFileUtils()->isFileExist(patched)) {
            icon = engine::Sprite::create(patched);
        } else if (engine::SpriteFrameCache::shared().spriteFrameByName("UIAtlas/" + item.image)) {
            icon = engine::Sprite::createWithSpriteFrameName("UIAtlas/" + item.image);
        }
    }
    setIcon(icon);
    if (icon) {
        icon->setVisible(isFinishedAnimating());
    }
}

bool WordSelectRow::isFinishedAnimating() const
{
    return getChildByTag(kCardTag) == nullptr;
}

// startAnimCycle counts a flip as it starts, so with 3 cycles cyclesDone runs 1, 2, 3 and the row
// ends after 3 x 0.16 = 0.48 seconds. Even 0 cycles gives one flip.
void WordSelectRow::animate(int cycles, bool spin)
{
    if (!isFinishedAnimating()) {
        return;
    }
    spinning = spin;
    cyclesDone = 0;
    cyclesWanted = cycles;
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName(kCardFrame);
    if (!card) {
        // Without the card there is nothing to flip: the word shows at once.
        spinning = false;
        return;
    }
    const engine::Size size = getContentSize();
    card->setScaleX(size.width / card->getContentSize().width);
    card->setPosition(size.width / 2, size.height / 2);
    addChild(card, 100, kCardTag);
    makeInvisible();
    // Tested before the increment, so the looping sound starts once however many rows flip
    // together.
    if (sm_activeAnimations == 0) {
        CSMBridgeGameToApp::getBridge()->playSound(kRotateSound, true, false);
    }
    ++sm_activeAnimations;
    startAnimCycle();
}

void WordSelectRow::startAnimCycle()
{
    ++cyclesDone;
    engine::Node* card = getChildByTag(kCardTag);
    // Only the height is animated; the x scale must keep the stretch to the row's width set in
    // animate.
    const float scaleX = card->getScaleX();
    card->runAction(engine::Sequence::create({engine::ScaleTo::create(kFlipSeconds / 2, scaleX, 0.0f),
                                              engine::ScaleTo::create(kFlipSeconds / 2, scaleX, 1.0f),
                                              engine::CallFunc::create([this] { onAnimationFinished(); })}));
}

void WordSelectRow::onAnimationFinished()
{
    // After stopSpinning, a row that has not yet made cyclesWanted flips still goes on to make
    // them.
    if (spinning || cyclesDone < cyclesWanted) {
        startAnimCycle();
        return;
    }
    // Removing the card makes isFinishedAnimating true and keeps the destructor from lowering the
    // count a second time.
    removeChildByTag(kCardTag, true);
    makeVisible();
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    host->playSound(kChosenSound, "");
    if (--sm_activeAnimations == 0) {
        host->stopSound(kRotateSound);
    }
}

void WordSelectRow::makeVisible()
{
    if (getBackground()) {
        getBackground()->setVisible(true);
    }
    if (getTitleLabel()) {
        getTitleLabel()->setVisible(true);
    }
    if (rewardLabel) {
        rewardLabel->setVisible(word.reward != 0);
    }
    if (getIcon()) {
        getIcon()->setVisible(true);
    }
}

void WordSelectRow::makeInvisible()
{
    for (engine::Node* part : {static_cast<engine::Node*>(getBackground()), static_cast<engine::Node*>(getTitleLabel()),
                               static_cast<engine::Node*>(rewardLabel), getIcon()}) {
        if (part) {
            part->setVisible(false);
        }
    }
}

/*
 * Shows a letter tile by keeping one sprite per possible look, all centred on each other, and
 * making the wanted one visible. tileType and locked decide the resting look in
 * updateBackground(); showCorrect() and showIncorrect() replace it until setTileType() or
 * setLocked() draws it afresh. The scale field holds the tile's resting scale, from which the
 * press, release and pop animations work, so they suit small and full-size tiles alike.
 */
#include "screens/LetterTile.h"

#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/SpriteFrameCache.h"

#include <cmath>
#include <cstring>

namespace {

// init() fills components in this order and component() uses one index for both, so the two must
// stay parallel.
const char* const kComponentFrames[] = {
    LetterTile::kBackgroundFrame,         LetterTile::kCorrectFrame,   LetterTile::kSlotFrame,
    LetterTile::kSmallFrame,              LetterTile::kSmallIncorrectFrame,
    LetterTile::kSmallIncorrectStarFrame, LetterTile::kSmallStarFrame,
};

engine::Size frameSize(const char* name)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

} // namespace

LetterTile* LetterTile::tile()
{
    return engine::createAutoreleased<LetterTile>();
}

bool LetterTile::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    const engine::Size size = frameSize(kBackgroundFrame);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    for (const char* name : kComponentFrames) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        // A single missing frame fails the whole tile, which also keeps components from falling
        // out of step with the names.
        if (!sprite) {
            return false;
        }
        sprite->setPosition(size.width / 2, size.height / 2);
        sprite->setVisible(false);
        addChild(sprite);
        components.push_back(sprite);
    }
    label = StyledLabel::create("", ScreenTextStyles::kTileLetter);
    if (!label) {
        return false;
    }
    label->setVisible(false);
    addChild(label, 1);
    return true;
}

engine::Size LetterTile::restingSize(TileType type)
{
    // Any type other than a rack letter, TILE_NONE included, is measured by the slot frame.
    const engine::Size reference = frameSize(type == TILE_RACK_LETTER ? kBackgroundFrame : kSlotFrame);
    const float factor = (type == TILE_SLOT_LETTER_SMALL || type == TILE_SLOT_EMPTY_SMALL) ? kSmallScale : 1.0f;
    return engine::Size(reference.width * factor, reference.height * factor);
}

engine::Sprite* LetterTile::component(const char* frameName) const
{
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Compares the text, not the pointers, so any string with the same name finds its sprite.
        // An unknown name gives null, which the callers here tolerate.
        if (std::strcmp(kComponentFrames[i], frameName) == 0) {
            return components[i];
        }
    }
    return nullptr;
}

bool LetterTile::isShowing(const char* frameName) const
{
    const engine::Sprite* sprite = component(frameName);
    return sprite && sprite->isVisible();
}

void LetterTile::show(const char* frameName)
{
    if (engine::Sprite* sprite = component(frameName)) {
        sprite->setVisible(true);
    }
}

void LetterTile::setTileType(TileType type)
{
    tileType = type;
    scale = (type == TILE_SLOT_LETTER_SMALL || type == TILE_SLOT_EMPTY_SMALL) ? kSmallScale : 1.0f;
    alignLetterLabel(component(type == TILE_RACK_LETTER ? kBackgroundFrame : kSlotFrame));
    // A scale animation still running would override the scale set next.
    stopAllActions();
    setScale(scale);
    updateBackground();
}

void LetterTile::alignLetterLabel(const engine::Sprite* reference)
{
    if (!reference) {
        return;
    }
    const engine::Rect box = reference->boundingBox();
    // Raises the letter by the height the frame has beyond its width, in whole units: 100 by 112.6
    // gives 12, and a square frame gives 0.
    const float lift = std::trunc(box.size.height - box.size.width);
    const engine::Size size = getContentSize();
    label->setPosition(size.width / 2, size.height / 2 + lift);
}

void LetterTile::hideTileComponents()
{
    for (engine::Sprite* sprite : components) {
        sprite->setVisible(false);
    }
}

void LetterTile::updateBackground()
{
    hideTileComponents();
    label->setVisible(false);
    switch (tileType) {
    case TILE_SLOT_LETTER:
    case TILE_SLOT_LETTER_SMALL:
        show(locked ? kSmallStarFrame : kSmallFrame);
        label->setVisible(true);
        break;
    case TILE_RACK_LETTER:
        show(kBackgroundFrame);
        label->setVisible(true);
        break;
    case TILE_SLOT_EMPTY:
    case TILE_SLOT_EMPTY_SMALL:
        // A locked empty slot shows nothing at all, neither frame nor letter.
        if (!locked) {
            show(kSlotFrame);
        }
        break;
    case TILE_NONE:
        break;
    }
}

void LetterTile::showCorrect()
{
    // Verdicts apply only to letters in slots; other tiles keep their look.
    if (!isSlotLetter(tileType)) {
        return;
    }
    hideTileComponents();
    label->setVisible(true);
    show(kCorrectFrame);
    // The letter is centred anew because this frame can have other proportions than the slot
    // frame.
    alignLetterLabel(component(kCorrectFrame));
}

void LetterTile::showIncorrect()
{
    if (!isSlotLetter(tileType)) {
        return;
    }
    hideTileComponents();
    show(locked ? kSmallIncorrectStarFrame : kSmallIncorrectFrame);
    label->setVisible(true);
}

void LetterTile::setLocked(bool value)
{
    locked = value;
    updateBackground();
}

void LetterTile::setLetter(const std::string& text)
{
    letter = text;
    label->setString(text);
}

void LetterTile::animateScale(float target)
{
    // Only one scale action may run at a time, so a quick release takes over from the press
    // wherever that has got to.
    stopAllActions();
    runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(kScaleSeconds, target)));
}

void LetterTile::onPressed()
{
    animateScale(kPressedScale * scale);
}

void LetterTile::onReleased()
{
    animateScale(scale);
}

void LetterTile::animatePop()
{
    stopAllActions();
    // Jumps straight to the pressed scale, so that easing back to the resting one reads as a pop.
    setScale(kPressedScale * scale);
    animateScale(scale);
}

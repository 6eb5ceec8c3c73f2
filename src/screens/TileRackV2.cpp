/*
 * Shows a word's answer slots and the letters dealt for it, and turns touches into moves between
 * numbered positions. The arrangement decides which tile stands where; the sprites are retyped and
 * placed again after it changes. A move also goes out as a command to the guessing target, and a
 * readable guess is posted as a notification whose listeners may call back into the rack. A new
 * word needs reset first, then the slots, then the letters. The paid reveal runs as a timed
 * sequence with touches off and ends by locking one letter.
 */
#include "screens/TileRackV2.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/TileRackModel.h"
#include "records/GuessingCommand.h"
#include "screens/ScreenTextStyles.h"
#include "screens/StarBalanceSprite.h"
#include "ui/TouchPriority.h"
#include "ui/UIControlButton.h"
#include "words/WordListModel.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kNone = TileRackArrangement::kNone;
constexpr float kRowMarginFactor = 0.08f;
// A share of the rack tile's width: a tile 50 wide must be pulled 15 before a touch counts as a
// drag.
constexpr float kDragThresholdFactor = 0.3f;

void playSound(const char* name)
{
    CSMBridgeGameToApp::getBridge()->playSound(name, "");
}

float windowWidth()
{
    return engine::Director::sharedDirector()->getWinSize().width;
}

float squaredDistance(const engine::Vec2& a, const engine::Vec2& b)
{
    // The root is left out because comparing distances does not need it; the drag threshold takes
    // it itself.
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

TileRackV2* TileRackV2::create()
{
    return engine::createAutoreleased<TileRackV2>();
}

bool TileRackV2::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    setTouchPriority(kTouchPriorityTileRack);
    background = engine::LayerColor::create(engine::Color4B{245, 245, 245, 255});
    slotBarNormal = engine::Sprite::createWithSpriteFrameName(kSlotBarNormalFrame);
    slotBarCorrect = engine::Sprite::createWithSpriteFrameName(kSlotBarCorrectFrame);
    slotBarIncorrect = engine::Sprite::createWithSpriteFrameName(kSlotBarIncorrectFrame);
    starButton = UIControlButton::create();
    tileContainer = engine::Node::create();
    effectsNode = engine::Node::create();
    // The art is checked before anything is attached, so a failed init leaves no half-built rack
    // behind.
    if (!background || !slotBarNormal || !slotBarCorrect || !slotBarIncorrect || !starButton
        || !starButton->setBackgroundSpriteFrameForState(kStarFrame, ControlState::Normal)
        || !starButton->setBackgroundSpriteFrameForState(kStarSelectedFrame, ControlState::Highlighted)) {
        return false;
    }
    addChild(background, 1);
    slotBarCorrect->setVisible(false);
    slotBarIncorrect->setVisible(false);
    for (engine::Sprite* bar : {slotBarNormal, slotBarCorrect, slotBarIncorrect}) {
        addChild(bar, 3);
    }
    const engine::Size star = engine::Sprite::createWithSpriteFrameName(kStarFrame)->getContentSize();
    starButton->setTitleStyle(ScreenTextStyles::kStarPrice);
    starButton->setTitleForState("", ControlState::Normal);
    starButton->setTitleOffsetForState(engine::Vec2(0, -1), ControlState::Highlighted);
    starButton->setPreferredSize(star);
    starButton->setZoomOnTouchDown(false);
    // The button's content box is made square on the star's width, whatever the height of the
    // picture.
    starButton->setContentSize(engine::Size(star.width, star.width));
    starButton->addTargetWithActionForControlEvents(this, controlHandler(&TileRackV2::onRevealLetterPressed),
                                                    kControlEventTouchUpInside);
    addChild(starButton, 4);
    addChild(tileContainer, 4);
    addChild(effectsNode, 5);
    // The content size comes first because updateDisplayLayout returns its height.
    calculateContentSize();
    updateDisplayLayout(0);
    return true;
}

// --- Layout

void TileRackV2::calculateContentSize()
{
    // The height is two rack rows, two margins of 8% of a rack tile and the slot bar. Tiles 50
    // high and a bar 20 high give 100 + 8 + 20 = 128.
    const float rackHeight = LetterTile::restingSize(LetterTile::TILE_RACK_LETTER).height;
    const float barHeight = slotBarNormal->getContentSize().height;
    setContentSize(engine::Size(windowWidth(), 2 * rackHeight + 2 * (kRowMarginFactor * rackHeight) + barHeight));
}

float TileRackV2::updateDisplayLayout(float)
{
    // Ignores its argument and works from the window width. generateTilePositions reads the bar's
    // y and touchMoved the drag threshold, so this has to run before a word is set up. With rack
    // tiles 50 high and a bar 20 high the margin is 4 and the bar's centre lies at 50 + 8 + 10 +
    // 50 + 4 = 122.
    const float width = windowWidth();
    const engine::Size rackTile = LetterTile::restingSize(LetterTile::TILE_RACK_LETTER);
    const engine::Size bar = slotBarNormal->getContentSize();
    const float margin = kRowMarginFactor * rackTile.height;
    const float barY = rackTile.height + 2 * margin + 0.5f * bar.height + rackTile.height + margin;
    for (engine::Sprite* slotBar : {slotBarNormal, slotBarCorrect, slotBarIncorrect}) {
        // The bar is stretched sideways to the window; the test keeps a picture of zero width from
        // dividing by zero.
        slotBar->setScaleX(bar.width > 0 ? width / bar.width : 1.0f);
        slotBar->setPosition(width / 2, barY);
    }
    background->setContentSize(engine::Size(width, barY + 0.5f * bar.height));
    dragThreshold = kDragThresholdFactor * rackTile.width;
    return getContentSize().height;
}

void TileRackV2::generateTilePositions(int n, int r)
{
    positions.clear();
    slotPositions.clear();
    rackPositions.clear();
    const float width = windowWidth();
    const float barY = slotBarNormal->getPosition().y;
    // Words of more than eight letters use the small slots, the same limit slotLetterType applies
    // to the letters put into them.
    const engine::Size slot = LetterTile::restingSize(n > 8 ? LetterTile::TILE_SLOT_EMPTY_SMALL : LetterTile::TILE_SLOT_EMPTY);
    const float gap = slot.width * (n <= 7 ? 0.12f : 0.05f);
    // The row of slots is centred. Five slots 40 wide in a window of 320 have gaps of 4.8 and take
    // 219.2, which leaves 50.4 at each side; the first centres are at 70.4 and 115.2.
    const float edge = (width - (n * slot.width + (n - 1) * gap)) / 2;
    for (int i = 0; i < n; ++i) {
        slotPositions.emplace_back(edge + slot.width / 2 + i * (slot.width + gap), barY);
    }
    // The area that accepts a drop is wider than the slots by half a slot at each end and reaches
    // one slot width below them, so a letter released slightly off still lands.
    slotArea = engine::Rect(edge - slot.width / 2, barY - slot.height / 2 - slot.width, width - 2 * edge + slot.width,
                            slot.height + slot.width);

    const engine::Size rackTile = LetterTile::restingSize(LetterTile::TILE_RACK_LETTER);
    // The upper row gives its last column to the star button. With r = 11 there are six columns:
    // letters 0 to 4 go above, the star takes the sixth place, and letters 5 to 10 fill the lower
    // row.
    const int columns = (r + 1) / 2;
    const float margin = kRowMarginFactor * slot.height;
    // The free width is shared equally between the columns and both edges. Six tiles 48 wide in a
    // window of 330 leave 42 for seven gaps of 6, so the first centres are at 30 and 84.
    const float columnGap = (width - columns * rackTile.width) / (columns + 1);
    const float upperY = 1.5f * rackTile.height + 2 * margin;
    const float lowerY = 0.5f * rackTile.height + margin;
    auto columnX = [&](int k) { return columnGap + rackTile.width / 2 + k * (rackTile.width + columnGap); };
    for (int j = 0; j < r; ++j) {
        if (j < columns - 1) {
            rackPositions.emplace_back(columnX(j), upperY);
        } else {
            rackPositions.emplace_back(columnX(j - (columns - 1)), lowerY);
        }
    }
    starButton->setPosition(columnX(columns - 1), upperY);
    rackArea = engine::Rect(columnGap, margin, width - columnGap, 2 * (margin + rackTile.height));
    // Slots come first and rack places after them, the numbering the arrangement uses too: with
    // five slots, position 6 is the second rack place. Changing this order would break the lookups
    // by position.
    positions = slotPositions;
    positions.insert(positions.end(), rackPositions.begin(), rackPositions.end());
}

// --- Setting up

void TileRackV2::setUpSlots(const std::string& forWord)
{
    // Appends placeholders and removes nothing, so the tiles of an earlier word must be cleared
    // beforehand. The word is split into UTF-8 letters, not bytes, so an accented letter takes one
    // slot; a word that is not playable leaves the letter list empty.
    word = forWord;
    wordLetters.clear();
    if (TileRackModel::isPlayableWord(forWord)) {
        WordListModel::getDiscreteLettersFromUTF8String(wordLetters, forWord);
    }
    const int n = getSlotCount();
    generateTilePositions(n, kRackPlaces);
    for (int i = 0; i < n; ++i) {
        LetterTile* placeholder = LetterTile::tile();
        if (!placeholder) {
            continue;
        }
        placeholder->setTileType(slotLetterType() == LetterTile::TILE_SLOT_LETTER_SMALL ? LetterTile::TILE_SLOT_EMPTY_SMALL
                                                                                         : LetterTile::TILE_SLOT_EMPTY);
        placeholder->setPosition(positions[static_cast<std::size_t>(i)]);
        slotTiles.push_back(placeholder);
        // Placeholders lie at depth 0 and letters at 1, so a placed letter covers its slot.
        tileContainer->addChild(placeholder, 0);
    }
}

void TileRackV2::dealRackLetters(const std::vector<std::string>& letters)
{
    const int n = getSlotCount();
    if (n == 0) {
        return;
    }
    // Tile i starts on rack place i and is the i-th entry of the tile list. getTileAt depends on
    // that match between the arrangement's tile numbers and the list.
    arrangement.setUp(n, kRackPlaces, letters);
    for (int i = 0; i < arrangement.getTileCount(); ++i) {
        LetterTile* tile = LetterTile::tile();
        if (!tile) {
            continue;
        }
        tile->setLetter(arrangement.letterOf(i));
        tile->setTileType(LetterTile::TILE_RACK_LETTER);
        tile->setPosition(rackPositions[static_cast<std::size_t>(i)]);
        tiles.push_back(tile);
        tileContainer->addChild(tile, 1);
    }
}

void TileRackV2::initForGuessing(const std::string& forWord)
{
    // The reveal count starts at 1 again before the price is shown, as the price depends on it.
    // Touches are not switched on here; setIsInteractive does that.
    starCount = 1;
    starButton->setEnabled(true);
    showStarPrice();
    setUpSlots(forWord);
    TileRackModel* model = TileRackModel::shared();
    const std::vector<std::string> pool =
        (model && getSlotCount() > 0) ? model->generateLetterPool(word, kRackPlaces, "en_us") : std::vector<std::string>();
    dealRackLetters(pool);
}

void TileRackV2::initForPlayback(const std::string& forWord)
{
    // Makes only the slots. The recorded letters follow through setTilesForPlayback, which deals
    // nothing while there are no slots, so this call must come first.
    starButton->setEnabled(false);
    setUpSlots(forWord);
}

void TileRackV2::setTilesForPlayback(const std::string& letters)
{
    std::vector<std::string> split;
    WordListModel::getDiscreteLettersFromUTF8String(split, letters);
    dealRackLetters(split);
}

void TileRackV2::showStarPrice()
{
    const TileRackModel* model = TileRackModel::shared();
    const std::string price = std::to_string(model ? model->getStarRevealPrice(starCount) : 0);
    // The price is set for both button states, or pressing the star would show an old one.
    starButton->setTitleForState(price, ControlState::Normal);
    starButton->setTitleForState(price, ControlState::Highlighted);
}

void TileRackV2::setIsInteractive(bool value)
{
    interactive = value;
    setTouchEnabled(value);
    if (!value && touchIndex != kNone) {
        // The dispatcher forgets the touch with the rack's registration: its end will never
        // come, so the lifted tile goes back now and the next touch is taken again.
        const int lifted = touchIndex;
        touchIndex = kNone;
        hoverIndex = kNone;
        touchId = -1;
        dragging = false;
        // touchBegan gave the lifted tile the rack look even if it came from a slot; this restores
        // the look of the position it still holds in the arrangement.
        retype(lifted);
        updateTilePositions();
    }
}

// --- Lookups

LetterTile* TileRackV2::getTileAt(int position) const
{
    const int tile = arrangement.tileAt(position);
    return (tile >= 0 && tile < static_cast<int>(tiles.size())) ? tiles[static_cast<std::size_t>(tile)] : nullptr;
}

LetterTile* TileRackV2::getLetterTileAtPositionIndex(int position) const
{
    // Locked tiles are left out, which is how picking up and hovering pass over a revealed letter.
    return arrangement.unlockedTileAt(position) == kNone ? nullptr : getTileAt(position);
}

LetterTile* TileRackV2::getSlotTile(int slot) const
{
    return (slot >= 0 && slot < static_cast<int>(slotTiles.size())) ? slotTiles[static_cast<std::size_t>(slot)] : nullptr;
}

engine::Sprite* TileRackV2::getSlotBar(TileRackState which) const
{
    switch (which) {
    case RACK_CORRECT: return slotBarCorrect;
    case RACK_INCORRECT: return slotBarIncorrect;
    default: return slotBarNormal;
    }
}

engine::Rect TileRackV2::getStarButtonRect() const
{
    return starButton->boundingBox();
}

int TileRackV2::getTilePositionIndexAtPoint(const engine::Vec2& point) const
{
    // A point outside both areas has no position. Inside them the nearest centre wins, occupied or
    // not, and a tie goes to the lower index.
    if (!slotArea.containsPoint(point) && !rackArea.containsPoint(point)) {
        return kNone;
    }
    int nearest = kNone;
    float best = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float d = squaredDistance(point, positions[i]);
        if (nearest == kNone || d < best) {
            nearest = static_cast<int>(i);
            best = d;
        }
    }
    return nearest;
}

LetterTile::TileType TileRackV2::slotLetterType() const
{
    return getSlotCount() > 8 ? LetterTile::TILE_SLOT_LETTER_SMALL : LetterTile::TILE_SLOT_LETTER;
}

// --- Touches

bool TileRackV2::touchBegan(engine::Touch* touch)
{
    // One touch at a time: a second finger is refused until the first has ended.
    if (!interactive || touchIndex != kNone) {
        return false;
    }
    const engine::Vec2 location = convertTouchToNodeSpace(touch);
    // Touches on the star are declined so that the button can take them.
    if (starButton->isVisible() && getStarButtonRect().containsPoint(location)) {
        return false;
    }
    const int index = getTilePositionIndexAtPoint(location);
    LetterTile* tile = getLetterTileAtPositionIndex(index);
    if (!tile) {
        return false;
    }
    touchIndex = index;
    touchId = touch->getID();
    dragging = false;
    // The counter keeps growing, so the tile lifted last is drawn above those lifted before it.
    tileContainer->reorderChild(tile, ++topZ + 1);
    tile->setTileType(LetterTile::TILE_RACK_LETTER);
    tile->onPressed();
    // Stored relative to the tile's anchor, so a drag keeps the tile under the same spot of the
    // finger instead of jumping to its centre.
    grabPoint = tile->convertToNodeSpaceAR(touch->getLocation());
    // Picking up a letter clears the mark of a wrong guess.
    setState(RACK_NORMAL);
    return true;
}

void TileRackV2::touchMoved(engine::Touch* touch)
{
    LetterTile* tile = getTileAt(touchIndex);
    if (touchIndex == kNone || touch->getID() != touchId || !tile) {
        return;
    }
    // Until the threshold is passed the tile stays put and the touch counts as a tap, which
    // dropTarget treats differently from a drag.
    if (!dragging) {
        const engine::Vec2 local = tile->convertToNodeSpaceAR(touch->getLocation());
        if (std::sqrt(squaredDistance(local, grabPoint)) < dragThreshold) {
            return;
        }
        dragging = true;
        dragAnchor = grabPoint;
    }
    tile->setPosition(convertTouchToNodeSpace(touch) - dragAnchor);
    const int k = getTilePositionIndexAtPoint(tile->getPosition());
    if (k == hoverIndex) {
        return;
    }
    // The dragged tile's own position is skipped here and below, because that tile has to stay
    // enlarged while it is held.
    if (hoverIndex != touchIndex) {
        if (LetterTile* previous = getLetterTileAtPositionIndex(hoverIndex)) {
            previous->onReleased();
        }
    }
    if (k != touchIndex) {
        if (LetterTile* next = getLetterTileAtPositionIndex(k)) {
            next->onPressed();
        }
    }
    if (LetterTile* slot = getSlotTile(k)) {
        slot->onPressed();
    }
    if (LetterTile* slot = getSlotTile(hoverIndex)) {
        slot->onReleased();
    }
    hoverIndex = k;
}

int TileRackV2::dropTarget(int from) const
{
    // A drag goes to the nearest position, or nowhere if that lies outside the areas or holds a
    // locked letter. A tap sends a slot letter to the first free rack place and a rack letter to
    // the first empty slot.
    if (dragging) {
        const LetterTile* tile = getTileAt(from);
        const int nearest = tile ? getTilePositionIndexAtPoint(tile->getPosition()) : kNone;
        if (nearest != kNone && arrangement.tileAt(nearest) != kNone && arrangement.isLocked(arrangement.tileAt(nearest))) {
            return kNone;
        }
        return nearest;
    }
    return arrangement.isSlot(from) ? arrangement.firstEmptyRackPlace() : arrangement.firstEmptySlot();
}

void TileRackV2::touchEnded(engine::Touch* touch)
{
    if (touchIndex == kNone || touch->getID() != touchId) {
        return;
    }
    const int from = touchIndex;
    const int target = dropTarget(from);
    if (target != hoverIndex) {
        if (hoverIndex != from) {
            if (LetterTile* hovered = getLetterTileAtPositionIndex(hoverIndex)) {
                hovered->onReleased();
            }
        }
        hoverIndex = target;
    }
    if (LetterTile* slot = getSlotTile(target)) {
        slot->onReleased();
    }
    // The touch is forgotten before the move. If a listener to the guess stops the rack's touches,
    // setIsInteractive would otherwise still find a lifted tile and put it back in the middle of
    // the move.
    touchIndex = kNone;
    hoverIndex = kNone;
    dragging = false;
    touchId = -1;
    // Only a real change of position is sent, and before moveTiles, so that a command caused by
    // the resulting guess follows the move that completed it. moveTiles runs in either case, as it
    // also takes a tile dropped nowhere back to its place.
    if (target != kNone && target != from) {
        sendMove(from, target);
    }
    // Posting the guess may end the turn (and stop the rack's touches) from inside this call.
    moveTiles(from, target);
    playSound(arrangement.isSlot(target) ? "insert_letter.caf" : "remove_letter.caf");
}

void TileRackV2::touchCancelled(engine::Touch* touch)
{
    // An interrupted touch ends as a drop where the tile is, so the tile is never left lifted.
    touchEnded(touch);
}

// --- Moving and evaluating

void TileRackV2::send(GuessingCommand& command)
{
    // Without a target the command is dropped and the rack works on. The command belongs to the
    // caller and ends with its scope, so a target that needs it later must copy it.
    if (!guessingTarget.empty()) {
        guessingTarget(&command);
    }
}

void TileRackV2::sendMove(int from, int to)
{
    GuessingCommand move(GuessingCommandType::MOVE_TILES);
    move.from = from;
    move.to = to;
    send(move);
}

void TileRackV2::retype(int position)
{
    LetterTile* tile = getTileAt(position);
    if (!tile) {
        return;
    }
    tile->setTileType(arrangement.isSlot(position) ? slotLetterType() : LetterTile::TILE_RACK_LETTER);
    tile->animatePop();
}

void TileRackV2::moveTiles(int from, int to)
{
    // Both ends are retyped because a tile may have come back to the start in exchange. The look
    // depends on the position, so this follows the change of the arrangement.
    arrangement.moveTiles(from, to);
    retype(from);
    if (to != from) {
        retype(to);
    }
    updateGuess();
    updateTilePositions();
}

void TileRackV2::updateGuess()
{
    // The old verdict is cleared before posting. Listeners can answer inside the call with
    // showCorrect or showIncorrect, and clearing afterwards would wipe out their result.
    setState(RACK_NORMAL);
    std::string guess;
    if (arrangement.readGuess(word, guess)) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kSubmitGuess,
                                                                                 &guess);
    }
}

void TileRackV2::updateTilePositions()
{
    // Snaps the tiles to where the arrangement has them, which also undoes a drag that led
    // nowhere.
    for (int position = 0; position < arrangement.getPositionCount(); ++position) {
        if (LetterTile* tile = getTileAt(position)) {
            tile->setPosition(positions[static_cast<std::size_t>(position)]);
        }
    }
}

bool TileRackV2::recallTiles()
{
    // Each pair's second number is the tile's new position, where it gets the rack look. No
    // command is sent from here, and the guess is read again only if something moved.
    std::vector<std::pair<int, int>> moves;
    const bool moved = arrangement.recallTiles(&moves);
    for (const auto& move : moves) {
        retype(move.second);
    }
    if (moved) {
        updateGuess();
    }
    updateTilePositions();
    return moved;
}

void TileRackV2::shuffleTiles(std::uint32_t seed)
{
    arrangement.shuffleTiles(seed);
    updateTilePositions();
    // Only rack places pop; the loop starts after the last slot.
    for (int position = arrangement.getSlotCount(); position < arrangement.getPositionCount(); ++position) {
        if (LetterTile* tile = getTileAt(position)) {
            tile->animatePop();
        }
    }
}

void TileRackV2::setState(TileRackState value)
{
    if (value == state) {
        return;
    }
    state = value;
    slotBarNormal->setVisible(false);
    slotBarCorrect->setVisible(false);
    slotBarIncorrect->setVisible(false);
    if (value == RACK_CORRECT) {
        // Done before the slot tiles are painted, because stopping touches may put back and retype
        // a lifted tile.
        setIsInteractive(false);
    }
    getSlotBar(value)->setVisible(true);
    for (int slot = 0; slot < getSlotCount(); ++slot) {
        LetterTile* tile = getTileAt(slot);
        if (!tile) {
            continue;
        }
        if (value == RACK_CORRECT) {
            tile->showCorrect();
        } else if (value == RACK_INCORRECT) {
            tile->showIncorrect();
        } else {
            tile->updateBackground();
        }
    }
}

void TileRackV2::showCorrect()
{
    // The win is sent before the state changes, so the target hears of it while the rack is still
    // as the player left it.
    GuessingCommand win(GuessingCommandType::WIN);
    send(win);
    setState(RACK_CORRECT);
    playSound("guess_correct_sound.caf");
}

void TileRackV2::showIncorrect()
{
    setState(RACK_INCORRECT);
    playSound("guess_incorrect_sound.caf");
}

void TileRackV2::hideSelectedTiles()
{
    // Only hides the pictures; the arrangement keeps the letters in their slots.
    for (LetterTile* placeholder : slotTiles) {
        placeholder->setVisible(false);
    }
    for (int slot = 0; slot < getSlotCount(); ++slot) {
        if (LetterTile* tile = getTileAt(slot)) {
            tile->setVisible(false);
        }
    }
}

void TileRackV2::clearTiles()
{
    // Tiles, arrangement and positions refer to each other by number, so they are emptied
    // together.
    tileContainer->removeAllChildrenWithCleanup(true);
    tiles.clear();
    slotTiles.clear();
    arrangement.clear();
    positions.clear();
    slotPositions.clear();
    rackPositions.clear();
}

void TileRackV2::reset()
{
    clearTiles();
    // A reveal or pop-up of the last turn must not run on into this one.
    effectsNode->removeAllChildrenWithCleanup(true);
    revealTrail = nullptr;
    if (starBalanceSprite && starBalanceSprite->getParent()) {
        starBalanceSprite->removeFromParentAndCleanup(true);
    }
    starBalanceSprite = nullptr;
    hoverIndex = kNone;
    touchIndex = kNone;
    touchId = -1;
    // Removing the trail also stopped the sequence that would have called onRevealDone. Without
    // this line the index would stay set and later reveals would be refused.
    revealIndex = kNone;
    setState(RACK_NORMAL);
}

// --- Paid letter reveal

void TileRackV2::onRevealLetterPressed(engine::Ref*, unsigned)
{
    if (revealIndex != kNone || !interactive) {
        return;
    }
    // Only asks for the payment, with a key that depends on the reveal count; the letter itself
    // comes with revealPurchasedLetter.
    const TileRackModel* model = TileRackModel::shared();
    GameboardNotification notification;
    notification.key = model ? model->getStarRevealKey(starCount) : std::string();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kConsumeCurrency,
                                                                             &notification);
}

engine::Node* TileRackV2::makeTrail(float duration)
{
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(kRevealTrail);
    if (!particles) {
        // An empty node stands in when the effect cannot be made, so the reveal's timed steps
        // still have something to run on.
        return engine::Node::create();
    }
    if (duration > 0) {
        particles->setDuration(duration);
        particles->setAutoRemoveOnFinish(true);
    }
    return particles;
}

void TileRackV2::revealPurchasedLetter()
{
    const int n = getSlotCount();
    if (revealIndex != kNone || n == 0) {
        return;
    }
    // Touches stay off until onRevealDone, so the chosen slot cannot be filled meanwhile. A letter
    // held at this moment goes back before the slots are examined.
    setIsInteractive(false);
    const TileRackModel* model = TileRackModel::shared();
    const int balance = CSMBridgeGameToApp::getBridge()->getCurrentUserCurrencyQuantity("hard");
    if (starBalanceSprite && starBalanceSprite->getParent()) {
        starBalanceSprite->removeFromParentAndCleanup(true);
    }
    // The price is read before the count goes up: the pop-up shows what was just paid and the
    // button then shows the next price.
    starBalanceSprite = StarBalanceSprite::create(balance, model ? model->getStarRevealPrice(starCount) : 0);
    if (starBalanceSprite) {
        starBalanceSprite->setPosition(windowWidth() / 2, slotBarNormal->getPosition().y);
        starBalanceSprite->setAnchorPoint(engine::Vec2(0.5f, 0));
        starBalanceSprite->setVisible(false);
        addChild(starBalanceSprite.get(), 2);
    }
    ++starCount;
    showStarPrice();

    srand48(std::time(nullptr));
    const long start = lrand48();
    int chosen = kNone;
    // Searches the slots once round from a random start: with five slots and a start remainder of
    // 3 the order is 3, 4, 0, 1, 2. An empty slot is taken at once. A wrong, unlocked letter is
    // first sent back to the rack, and its slot is passed over if no rack place is free.
    for (int k = 0; k < n && chosen == kNone; ++k) {
        const int slot = static_cast<int>((start + k) % n);
        const int tile = arrangement.tileAt(slot);
        if (tile == kNone) {
            chosen = slot;
        } else if (arrangement.letterOf(tile) != wordLetters[static_cast<std::size_t>(slot)] && !arrangement.isLocked(tile)) {
            const int place = arrangement.firstEmptyRackPlace();
            if (place != kNone) {
                sendMove(slot, place);
                moveTiles(slot, place);
                chosen = slot;
            }
        }
    }

    if (engine::Node* previous = effectsNode->getChildByTag(kTrailTag)) {
        if (auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(previous)) {
            particles->stopSystem();
        }
        previous->removeFromParentAndCleanup(true);
    }
    revealTrail = nullptr;
    if (chosen == kNone) {
        // Every slot already holds its letter: nothing to reveal, the rack goes on.
        if (state != RACK_CORRECT) {
            setIsInteractive(true);
        }
        return;
    }
    revealIndex = chosen;
    // A duration of 0 sets no end for the particles; onRevealDone stops them.
    revealTrail = makeTrail(0);
    revealTrail->setPosition(starButton->getPosition());
    effectsNode->addChild(revealTrail, 0, kTrailTag);
    // The trail flies for 0.4 seconds, the balance pops up on its arrival, and 0.3 seconds later,
    // at 0.7, the letter is placed. The sequence belongs to the trail, so removing the trail with
    // cleanup cancels the remaining steps.
    revealTrail->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.4f, slotTiles.empty() ? positions[static_cast<std::size_t>(chosen)]
                                                       : getSlotTile(chosen)->getPosition()),
        engine::CallFunc::create([this] { showStarBalanceAnimation(); }),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { onRevealDone(); }),
    }));
    playSound("mystery_letter_sparkle_sound.caf");
}

void TileRackV2::showStarBalanceAnimation()
{
    if (starBalanceSprite) {
        starBalanceSprite->setVisible(true);
        starBalanceSprite->startShow();
    }
}

void TileRackV2::onRevealDone()
{
    if (revealTrail) {
        if (auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(revealTrail)) {
            particles->setAutoRemoveOnFinish(true);
            particles->stopSystem();
        } else {
            revealTrail->runAction(engine::RemoveSelf::create());
        }
        revealTrail = nullptr;
    }
    const int slot = revealIndex;
    // Cleared before the early return below, so a later reveal is possible either way.
    revealIndex = kNone;
    if (slot < 0 || slot >= getSlotCount()) {
        return;
    }
    const std::string& letter = wordLetters[static_cast<std::size_t>(slot)];
    // Searching from the highest position down tries the rack before the slots. With an L on the
    // rack and another already in slot 0, the one on the rack is used and the player's placed
    // letter stays.
    for (int position = arrangement.getPositionCount() - 1; position >= 0; --position) {
        const int tile = arrangement.unlockedTileAt(position);
        if (tile == kNone || arrangement.letterOf(tile) != letter) {
            continue;
        }
        arrangement.lockLetter(position);
        getTileAt(position)->setLocked(true);
        if (LetterTile* placeholder = getSlotTile(slot)) {
            placeholder->setLocked(true);
        }
        // The move names the empty slot as its start and the letter's position as its end, so it
        // acts as an exchange. Move and lock are both sent before moveTiles, because that call may
        // complete the word and cause a win command, which has to come last.
        sendMove(slot, position);
        GuessingCommand lock(GuessingCommandType::LOCK_LETTER);
        lock.from = slot;
        send(lock);
        moveTiles(slot, position);
        break;
    }
    // The revealed letter may have completed the word; the rack then stays closed to touches.
    if (state != RACK_CORRECT) {
        setIsInteractive(true);
    }
}

void TileRackV2::lockLetter(int position)
{
    // Locks a letter where it stands, with no move and no command. The sparkle appears only if the
    // arrangement accepts the lock, while the slot's placeholder is locked in either case; a rack
    // position has no placeholder.
    if (arrangement.lockLetter(position)) {
        LetterTile* tile = getTileAt(position);
        tile->setLocked(true);
        engine::Node* sparkle = makeTrail(0.1f);
        sparkle->setPosition(tile->getPosition());
        effectsNode->addChild(sparkle);
        if (!dynamic_cast<engine::ParticleSystemQuad*>(sparkle)) {
            sparkle->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::RemoveSelf::create()}));
        }
    }
    if (LetterTile* placeholder = getSlotTile(position)) {
        placeholder->setLocked(true);
    }
}

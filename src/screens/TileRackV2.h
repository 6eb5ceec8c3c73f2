// screens/TileRackV2.h
#pragma once

// The letter rack of the guessing screens: a strip at the bottom of the window with one answer
// slot per letter of the word above two rows of letter tiles, and a star button that buys a
// letter. The player drags or taps tiles between the rack and the slots; every change is sent as
// a GuessingCommand to the guessing target, and filling the slots posts the guess
// ("GameboardNotification_SubmitGuess"). A replay of a guessing track calls the same operations
// (moveTiles, shuffleTiles, recallTiles, lockLetter) with the recorded values: the positions are
// numbers (the slots first, then the 13 places), so the result is the same on every device and at
// every window size.
//
// Promises beyond the look:
// - a word that is not playable (TileRackModel::isPlayableWord) gets no slot and no tile;
// - positions outside the rack are ignored, and a locked (revealed) tile is never picked up;
// - one finger at a time: while a touch is tracked, another finger is not taken;
// - a touch on the star button is the button's, never a tile's;
// - a reveal runs from `revealPurchasedLetter` to its end with the rack taking no touches, and
//   `reset` cancels a reveal still running, so nothing of one turn reaches the next.

#include "framework/Delegate.h"
#include "gameboard/TileRackArrangement.h"
#include "screens/LetterTile.h"

#include "platform/engine/Geometry.h"
#include "platform/engine/Layer.h"
#include "platform/engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class LayerColor;
class Sprite;
class Touch;
}
class GuessingCommand;
class StarBalanceSprite;
class UIControlButton;

class TileRackV2 : public engine::Layer {
public:
    enum TileRackState {
        RACK_NORMAL = 0,
        RACK_CORRECT = 1,
        RACK_INCORRECT = 2,
    };
    using GuessingTarget = Delegate1<void, GuessingCommand*>;

    static constexpr int kRackPlaces = 13;
    static constexpr int kTrailTag = 1;
    static constexpr const char* kSlotBarNormalFrame = "UIAtlas/GuessingSlotbar-Bg-Normal.png";
    static constexpr const char* kSlotBarCorrectFrame = "UIAtlas/GuessingSlotbar-Bg-Correct.png";
    static constexpr const char* kSlotBarIncorrectFrame = "UIAtlas/GuessingSlotbar-Bg-Incorrect.png";
    static constexpr const char* kStarFrame = "UIAtlas/GuessingTile-Star-Normal.png";
    static constexpr const char* kStarSelectedFrame = "UIAtlas/GuessingTile-Star-Selected.png";
    static constexpr const char* kRevealTrail = "RevealLetter-Trail.plist";

    // Null when the rack's art is missing.
    static TileRackV2* create();
    bool init() override;

    void initForGuessing(const std::string& word);
    void initForPlayback(const std::string& word);
    void setTilesForPlayback(const std::string& tiles);
    void generateTilePositions(int slotCount, int rackCount);
    // Places the slot bars and the background; returns the rack's height.
    virtual float updateDisplayLayout(float ignored);
    void calculateContentSize();
    void setIsInteractive(bool value);
    bool getIsInteractive() const { return interactive; }
    void setGuessingTarget(GuessingTarget target) { guessingTarget = target; }
    void setState(TileRackState value);
    TileRackState getState() const { return state; }
    void showCorrect();
    void showIncorrect();

    void moveTiles(int from, int to);
    bool recallTiles();
    void shuffleTiles(std::uint32_t seed);
    void lockLetter(int position);
    void revealPurchasedLetter();
    void onRevealLetterPressed(engine::Ref* sender, unsigned event);
    void hideSelectedTiles();
    void reset();
    void clearTiles();
    engine::Rect getStarButtonRect() const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // -1 outside both touch areas, else the nearest position (the first of equals).
    int getTilePositionIndexAtPoint(const engine::Vec2& point) const;
    // The unlocked tile at a position; null for none, a locked one or a position outside.
    LetterTile* getLetterTileAtPositionIndex(int position) const;
    // The tile at a position, locked or not; null for none.
    LetterTile* getTileAt(int position) const;
    LetterTile* getSlotTile(int slot) const;

    const TileRackArrangement& getArrangement() const { return arrangement; }
    const std::string& getWord() const { return word; }
    int getSlotCount() const { return static_cast<int>(wordLetters.size()); }
    const std::vector<engine::Vec2>& getPositions() const { return positions; }
    const std::vector<engine::Vec2>& getSlotPositions() const { return slotPositions; }
    const std::vector<engine::Vec2>& getRackPositions() const { return rackPositions; }
    const engine::Rect& getSlotArea() const { return slotArea; }
    const engine::Rect& getRackArea() const { return rackArea; }
    float getDragThreshold() const { return dragThreshold; }
    int32_t getStarCount() const { return starCount; }
    bool isRevealing() const { return revealIndex != TileRackArrangement::kNone; }
    UIControlButton* getStarButton() const { return starButton; }
    engine::Sprite* getSlotBar(TileRackState which) const;
    // The balance pop-up of the last reveal; null before the first.
    StarBalanceSprite* getStarBalanceSprite() const { return starBalanceSprite.get(); }

protected:
    TileRackV2() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    void setUpSlots(const std::string& forWord);
    void dealRackLetters(const std::vector<std::string>& letters);
    void send(GuessingCommand& command);
    void sendMove(int from, int to);
    // Gives the tile at a position the type of where it stands and pops it.
    void retype(int position);
    void updateGuess();
    void updateTilePositions();
    void showStarPrice();
    void showStarBalanceAnimation();
    void onRevealDone();
    // The effect of a reveal: a particle trail, or a plain node carrying its timing when the
    // trail's file is missing.
    engine::Node* makeTrail(float duration);
    int dropTarget(int from) const;
    LetterTile::TileType slotLetterType() const;

    TileRackState state = RACK_NORMAL;
    engine::Node* tileContainer = nullptr;
    std::string word;
    std::vector<std::string> wordLetters;
    bool interactive = false;
    bool dragging = false;
    int hoverIndex = TileRackArrangement::kNone;
    int touchIndex = TileRackArrangement::kNone;
    int touchId = -1;
    int32_t starCount = 1;
    int revealIndex = TileRackArrangement::kNone;
    engine::Rect slotArea;
    engine::Rect rackArea;
    float dragThreshold = 0;
    engine::Vec2 grabPoint;
    engine::Vec2 dragAnchor;
    TileRackArrangement arrangement;
    // The dealt tiles by their number in the arrangement.
    std::vector<LetterTile*> tiles;
    std::vector<LetterTile*> slotTiles;
    std::vector<engine::Vec2> positions;
    std::vector<engine::Vec2> slotPositions;
    std::vector<engine::Vec2> rackPositions;
    engine::Sprite* slotBarNormal = nullptr;
    engine::Sprite* slotBarCorrect = nullptr;
    engine::Sprite* slotBarIncorrect = nullptr;
    engine::LayerColor* background = nullptr;
    UIControlButton* starButton = nullptr;
    engine::Node* revealTrail = nullptr;
    engine::Node* effectsNode = nullptr;
    GuessingTarget guessingTarget;
    // Held: the pop-up takes itself out of the rack when its show ends.
    engine::RefPtr<StarBalanceSprite> starBalanceSprite;
    int topZ = 0;
};

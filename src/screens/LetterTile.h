// screens/LetterTile.h
#pragma once

// One letter of the guessing rack, or the empty placeholder of an answer slot. Its type says
// where it stands and so how it looks: a rack letter on the large background, a slot letter on
// the small one (a gold one once revealed), an empty slot; the slot types of words longer than
// eight letters rest at 0.9 of their size. The tile's anchor is its centre, so it is placed at
// the centre of its position and grows about it when pressed. A locked tile (a revealed letter)
// keeps its letter: the rack never picks it up, moves, recalls or swaps it.

#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class Sprite;
}

class LetterTile : public engine::Node {
public:
    enum TileType {
        TILE_NONE = 0,
        TILE_SLOT_LETTER = 1,
        TILE_RACK_LETTER = 2,
        TILE_SLOT_EMPTY = 3,
        TILE_SLOT_LETTER_SMALL = 4,
        TILE_SLOT_EMPTY_SMALL = 5,
    };

    static constexpr const char* kBackgroundFrame = "UIAtlas/GuessingTile-Bg-Normal.png";
    static constexpr const char* kCorrectFrame = "UIAtlas/GuessingTile-Bg-Correct.png";
    static constexpr const char* kSlotFrame = "UIAtlas/GuessingTile-Slot-Normal.png";
    static constexpr const char* kSmallFrame = "UIAtlas/GuessingTile-SmallBg-Normal.png";
    static constexpr const char* kSmallIncorrectFrame = "UIAtlas/GuessingTile-SmallBg-Incorrect.png";
    static constexpr const char* kSmallIncorrectStarFrame = "UIAtlas/GuessingTile-SmallBg-Incorrectstar.png";
    static constexpr const char* kSmallStarFrame = "UIAtlas/GuessingTile-SmallBg-Star.png";
    static constexpr float kSmallScale = 0.9f;
    static constexpr float kPressedScale = 1.3f;
    static constexpr float kScaleSeconds = 0.25f;

    // Null when a frame of the tile is missing.
    static LetterTile* tile();
    bool init() override;

    void setTileType(TileType type);
    TileType getTileType() const { return tileType; }
    // The resting scale of the type: 0.9 for the small slot types, else 1.
    float getRestingScale() const { return scale; }
    void setLetter(const std::string& text);
    const std::string& getLetter() const { return letter; }
    void setLocked(bool value);
    virtual bool getLocked() const { return locked; }

    void updateBackground();
    void hideTileComponents();
    void showCorrect();
    void showIncorrect();
    void alignLetterLabel(const engine::Sprite* reference);
    void onPressed();
    void onReleased();
    void animatePop();
    void animateScale(float target);

    // The size of a tile of `type` as it rests on the rack, its scale applied.
    static engine::Size restingSize(TileType type);
    // Which component is visible, for pictures and tests.
    bool isShowing(const char* frameName) const;

protected:
    LetterTile() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    static bool isSlotLetter(TileType type) { return type == TILE_SLOT_LETTER || type == TILE_SLOT_LETTER_SMALL; }
    engine::Sprite* component(const char* frameName) const;
    void show(const char* frameName);

    engine::LabelTTF* label = nullptr;
    std::string letter;
    // The seven pictures of the tile, in the order of the frame names.
    std::vector<engine::Sprite*> components;
    TileType tileType = TILE_NONE;
    float scale = 1.0f;
    bool locked = false;
};

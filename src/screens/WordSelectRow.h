// screens/WordSelectRow.h
#pragma once

// One word of a word select page: a styled row showing the word, its reward ("+ %d", hidden for
// no reward) and its picture when it has one. When new words come the row flips like a slot
// machine: a card "UIAtlas/ChooseWord-Bg-01.png" (tag 998) stands in for the row and flips a
// given number of times, or on and on while `spinning`, until `stopSpinning`; then the row shows
// itself again with the word set meanwhile. `getActiveAnimations` counts the rows flipping in
// the process: the first to start plays "word_choice_rotate.caf" (looping), the last to end
// stops it. A tap calls the row's target with the row (the page reads the tag, the tier index).

#include "ui/TableBlockStyled.h"
#include "words/WordListItem.h"

#include <string>

class WordSelectRow : public TableBlockStyled {
public:
    static constexpr const char* kTopRowStyle = "word_select_row_top";
    static constexpr const char* kRowStyle = "word_select_row";
    static constexpr const char* kBottomRowStyle = "word_select_row_bottom";
    static constexpr const char* kCardFrame = "UIAtlas/ChooseWord-Bg-01.png";
    static constexpr int kCardTag = 998;
    // One flip: the card folds to its edge and opens again.
    static constexpr float kFlipSeconds = 0.16f;
    static constexpr const char* kRotateSound = "word_choice_rotate.caf";
    static constexpr const char* kChosenSound = "word_chosen.caf";

    // `style` is kTopRowStyle, kRowStyle or kBottomRowStyle, by the row's place on its page.
    static WordSelectRow* block(const std::string& style, engine::Ref* target, ControlHandler handler);
    // The styles of the three rows; registered once.
    static void registerStyles();

    void setupWord(const WordListItem& item);
    const WordListItem& getWord() const { return word; }
    void animate(int cycles, bool spin);
    // The spinning row ends after the flip under way.
    void stopSpinning() { spinning = false; }
    bool isFinishedAnimating() const;
    engine::LabelTTF* getRewardLabel() const { return rewardLabel; }

    static int getActiveAnimations() { return sm_activeAnimations; }

    ~WordSelectRow() override;

private:
    WordSelectRow() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    void startAnimCycle();
    void onAnimationFinished();
    void makeVisible();
    void makeInvisible();

    WordListItem word;
    engine::LabelTTF* rewardLabel = nullptr;
    bool spinning = false;
    int cyclesDone = 0;
    int cyclesWanted = 0;

    static int sm_activeAnimations;
};

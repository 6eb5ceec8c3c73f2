// screens/CategoryList.h
#pragma once

// A word select page of one category: three words, one per tier, on rows that flip when new
// words come, and the action button under them. A paid category (a soft or hard price) starts
// locked, under a cover, its rows untouchable, its button "UNLOCK_WORDS" with the price; paying
// unlocks it for this screen, and from then on its button gives new words free. A refresh
// period that has begun since the page was made (the screen counts them) makes one press free,
// also on a locked page, where it only changes the words behind the cover.
//
// Words come from the word list model, which holds the tier lists of one category at a time:
// the page asks for its category's words with a request id of its own (unique in the process)
// and takes its words from the lists when its answer has been applied, so two pages asking at
// once each get their own category's words. A page destroyed while its request is out abandons
// it, and the late answer reaches nobody. A later request starts further along the shuffled
// lists: the start index is the number of presses plus the refresh periods used.
//
// Taps on a row post "GameboardNotification_SelectWord" with the row's word and the category;
// neither a tap nor a press counts while a row is flipping.

#include "screens/WordSelectScreenList.h"
#include "ui/UIControl.h"
#include "words/WordListCategory.h"
#include "words/WordListItem.h"

#include <cstdint>
#include <vector>

class CategoryList : public WordSelectScreenList {
public:
    static constexpr int kWordsPerTier = 30;
    static constexpr int kCoverTag = 999;
    static constexpr const char* kLockedCoverFrame = "UIAtlas/ChooseWordUnit-Locked-Bg.png";

    // The action button calls `actionTarget`'s `actionHandler` with the button; null for none.
    static CategoryList* create(uint32_t seed, const WordListCategory& category, engine::Ref* actionTarget,
                                ControlHandler actionHandler, int32_t elapsedPeriods);
    ~CategoryList() override;

    void initializeWordlist();
    void onWordListRequestReady();
    void setNewWords();
    void spinForNewWords();
    void animate(bool spin);
    void willAppear() override;
    void onWordSelected(engine::Ref* row, unsigned event);
    bool onActionPressed() override;
    void updateActionBlock();
    void updateAvailability();
    void setEnabled(bool enabled) override;
    bool isFree() const;
    bool isWordListInitialized() const;
    bool isFinishedAnimating() const;
    void setElapsedRefreshPeriods(int32_t periods);
    std::string getHeaderText() override;

    const WordListCategory& getCategory() const { return category; }
    const std::vector<WordListItem>& getWords() const { return words; }
    int32_t getRequestId() const { return requestId; }
    int32_t getActionCount() const { return actionCount; }
    void setActionCount(int32_t count) { actionCount = count; }
    int32_t getPeriodsUsed() const { return periodsUsed; }
    bool isLocked() const;
    bool areWordsShown() const { return wordsShown; }

private:
    CategoryList() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    using WordSelectScreenList::init;
    bool init(uint32_t seed, const WordListCategory& category, engine::Ref* actionTarget, ControlHandler handler,
              int32_t elapsedPeriods);
    bool isGeneral() const;
    bool newPeriodBegun() const { return periodsUsed < elapsedPeriods; }
    void addCoverImage();
    void removeCover();
    bool holdsThisCategory() const;

    WordListCategory category;
    uint32_t seed = 0;
    std::vector<WordListItem> words;
    int32_t requestId = 0;
    int32_t periodsUsed = 0;
    int32_t elapsedPeriods = 0;
    int32_t actionCount = 0;
    bool wordsShown = false;
    bool requestPending = false;

    static int32_t sm_wordListRequestPid;
};

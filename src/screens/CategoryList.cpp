/*
 * Runs a word page on three counters: `actionCount`, `periodsUsed` and `elapsedPeriods` together
 * decide whether it is locked and whether the next press costs anything. A press changes the
 * counters, then refreshes the rows and the button from them, then brings new words. Words come at
 * once when the model already holds this category; otherwise `initializeWordlist` sends a request
 * and `onWordListRequestReady` fills the rows later, with `requestPending` keeping a second
 * request from going out meanwhile. `setNewWords` also stores the drawn items in `words`, from
 * which a tap on a row takes its word.
 */
#include "screens/CategoryList.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "screens/WordSelectAction.h"
#include "screens/WordSelectRow.h"
#include "ui/StyledLabel.h"
#include "ui/UIList.h"
#include "words/WordListModel.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// Shared by the pages and raised before use, so the first page gets 1 and the initial 0 is no
// page's id.
int32_t CategoryList::sm_wordListRequestPid = 0;

namespace {

// The general word list and the tutorial's: never locked.
constexpr int32_t kGeneralCategory = 1;
constexpr int32_t kTutorialCategory = 1000;

WordListModel* wordList()
{
    return Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST);
}

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

// Patterns may use fewer than three numbers, since surplus arguments are ignored, but each
// placeholder must be an int. Text beyond 127 characters is cut off.
std::string format(const char* pattern, int a, int b = 0, int c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

} // namespace

CategoryList* CategoryList::create(uint32_t seed, const WordListCategory& category, engine::Ref* actionTarget,
                                   ControlHandler actionHandler, int32_t elapsedPeriods)
{
    return engine::createAutoreleased<CategoryList>(seed, category, actionTarget, actionHandler, elapsedPeriods);
}

bool CategoryList::init(uint32_t pageSeed, const WordListCategory& pageCategory, engine::Ref* actionTarget,
                        ControlHandler handler, int32_t periods)
{
    if (!WordSelectScreenList::init()) {
        return false;
    }
    requestId = ++sm_wordListRequestPid;
    // Both counters start equal, so periods that passed before the page was made give no free
    // press; a later `setElapsedRefreshPeriods` with a higher number does.
    periodsUsed = elapsedPeriods = periods;
    seed = pageSeed;
    category = pageCategory;
    // Has to succeed first: the steps below work on the action block and the rows.
    if (!buildColumn(this, controlHandler(&CategoryList::onWordSelected), actionTarget, handler)) {
        return false;
    }
    actionBlock->setTextColor(engine::Color3B{141, 141, 141});
    updateActionBlock();
    if (isLocked()) {
        addCoverImage();
    }
    updateAvailability();
    wordsShown = false;
    return true;
}

CategoryList::~CategoryList()
{
    // The pending request holds a delegate to this page, so it is withdrawn before the page is
    // gone. Without a model there is nothing to withdraw it from.
    if (requestPending) {
        if (WordListModel* model = wordList()) {
            model->clearSignalById(requestId);
        }
    }
}

bool CategoryList::isGeneral() const
{
    return category.id == kGeneralCategory || category.id == kTutorialCategory;
}

bool CategoryList::isLocked() const
{
    return actionCount < 1 && !isGeneral();
}

void CategoryList::addCoverImage()
{
    const float rowsHeight = ViewMetrics::tableRowHeightMedium * kRowCount;
    engine::Node* cover = nullptr;
    // The category's own picture is used if it is named, exists under the patcher path and loads;
    // in each other case the stock locked frame, stretched over the rows, takes its place.
    if (!category.image.empty()) {
        const std::string picture = host().getPatcherPath() + category.image;
        if (engine::FileUtils::sharedFileUtils()->isFileExist(picture)) {
            cover = engine::Sprite::create(picture);
            if (cover) {
                engine::LabelTTF* sponsor = StyledLabel::create(
                    host().getLocalizedString("Game", "WORDSELECT_SPONSORED_BY"), ScreenTextStyles::kCaption);
                if (sponsor) {
                    sponsor->setPosition(cover->getContentSize().width / 2,
                                         cover->getContentSize().height - 15 * ViewMetrics::scaleFactor);
                    cover->addChild(sponsor);
                }
            }
        }
    }
    if (!cover) {
        engine::Scale9Sprite* locked = engine::Scale9Sprite::createWithSpriteFrameName(kLockedCoverFrame);
        // Without the frame the page goes uncovered, yet it is still locked: the rows are disabled
        // by `updateAvailability`, not by the cover.
        if (!locked) {
            return;
        }
        locked->setContentSize(engine::Size(getRow(0)->getContentSize().width, rowsHeight));
        cover = locked;
    }
    cover->setTag(kCoverTag);
    placeOverRows(cover, 1000);
}

void CategoryList::removeCover()
{
    removeChildByTag(kCoverTag, true);
}

void CategoryList::updateAvailability()
{
    const bool available = actionCount != 0 || isGeneral();
    for (WordSelectRow* row : rows) {
        row->setEnabled(available);
    }
    if (available) {
        removeCover();
    }
}

void CategoryList::setEnabled(bool enabled)
{
    // Enabling goes through the availability check, so a locked page's rows stay untouchable. The
    // action block follows the flag alone, which keeps the unlock button usable there.
    if (enabled) {
        updateAvailability();
    } else {
        for (WordSelectRow* row : rows) {
            row->setEnabled(false);
        }
    }
    actionBlock->setEnabled(enabled);
}

bool CategoryList::isFree() const
{
    const bool priced = category.priceSoft != 0 || category.priceHard != 0;
    // A priced page costs something until its first paid press; a new period lifts the price for
    // one press. With a price of 50, count 0 and periods 2 of 2 it is not free, but with 2 of 3 it
    // is.
    return !(priced && actionCount == 0 && !newPeriodBegun());
}

void CategoryList::setElapsedRefreshPeriods(int32_t periods)
{
    elapsedPeriods = periods;
    updateActionBlock();
}

void CategoryList::updateActionBlock()
{
    const bool unlocked = actionCount > 0 || isGeneral();
    actionBlock->setTitle(host().getLocalizedString("Game", unlocked ? "NEW_WORDS" : "UNLOCK_WORDS"));
    const bool priced = category.priceSoft != 0 || category.priceHard != 0;
    if (!priced || actionCount != 0 || newPeriodBegun()) {
        actionBlock->setType(WordSelectAction::ACTION_FREE);
        actionBlock->setCost(0);
    } else if (category.priceSoft != 0) {
        actionBlock->setType(WordSelectAction::ACTION_SOFT);
        actionBlock->setCost(category.priceSoft);
    } else {
        actionBlock->setType(WordSelectAction::ACTION_HARD);
        actionBlock->setCost(category.priceHard);
    }
}

std::string CategoryList::getHeaderText()
{
    return category.id == kGeneralCategory ? host().getLocalizedString("Game", "WORDSELECT_CHOOSE_WORD")
                                           : category.name;
}

bool CategoryList::isFinishedAnimating() const
{
    return std::all_of(std::begin(rows), std::end(rows), [](const WordSelectRow* row) { return row->isFinishedAnimating(); });
}

bool CategoryList::holdsThisCategory() const
{
    const WordListModel* model = wordList();
    // The model has one category's lists at a time, so another page's request can make this false
    // again after it was true.
    return model && model->getRequestCategoryId() == category.id;
}

bool CategoryList::isWordListInitialized() const
{
    return !requestPending && holdsThisCategory();
}

void CategoryList::initializeWordlist()
{
    WordListModel* model = wordList();
    if (requestPending || !model) {
        return;
    }
    int32_t playCount = host().getIntPropertyForCurrentUser("totalDrawings");
    if (const MatchData* match = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH)) {
        // The larger number counts: 12 drawings in total and a streak of 20 give 20.
        playCount = std::max(playCount, match->currentStreak);
    }
    // Set before the call, so an answer delivered inside it would clear the flag and leave it
    // cleared.
    requestPending = true;
    // A page made at period 4 asks with 0 + 4 = 4 at first, and with 5 after one counted press.
    if (!model->initWordCategoryAsync(category.id, seed, kWordsPerTier, actionCount + periodsUsed,
                                      Delegate0<void>(this, &CategoryList::onWordListRequestReady), requestId,
                                      playCount)) {
        // A refused request brings no answer, so the flag is cleared here to let a later press ask
        // again.
        requestPending = false;
    }
}

void CategoryList::onWordListRequestReady()
{
    requestPending = false;
    for (WordSelectRow* row : rows) {
        row->stopSpinning();
    }
    setNewWords();
}

void CategoryList::setNewWords()
{
    WordListModel* model = wordList();
    if (!model) {
        return;
    }
    // Refilled in tier order, because a tap uses the row's tag as the index into this list.
    words.clear();
    for (int tier = 1; tier <= kRowCount; ++tier) {
        // An id the database does not have names no word: the next one of the tier is taken.
        WordListItem item = model->getRandomWord(tier - 1);
        // The first draw counts as one try, so a tier of 30 ids is drawn from at most 30 times,
        // and an empty tier gets no second draw. If none loads, the unloaded item is kept and
        // `onWordSelected` turns its row away.
        for (std::size_t tries = model->getTierList(tier - 1).size(); !item.loaded && tries > 1; --tries) {
            item = model->getRandomWord(tier - 1);
        }
        words.push_back(item);
        PXBridgeGameToApp::getBridge()->setWordSeen(item.id);
        rows[tier - 1]->setupWord(item);
        host().trackAction(format(category.id == kGeneralCategory ? "word_shown/tier%d/%d/%d"
                                                                  : "special_word_shown/tier%d/%d/%d/",
                                  tier, item.id, item.reward),
                           1);
    }
    // Keeps `willAppear` from drawing other words when the player comes back to the page.
    wordsShown = true;
}

void CategoryList::spinForNewWords()
{
    if (holdsThisCategory() && !requestPending) {
        animate(false);
        setNewWords();
    } else {
        // The spin starts before the request, so the answer's `stopSpinning` cannot come ahead of
        // it.
        animate(true);
        initializeWordlist();
    }
}

void CategoryList::animate(bool spin)
{
    // Rows stop in a shuffled order, each after a few flips.
    int order[kRowCount] = {1, 2, 3};
    for (int i = 1; i < kRowCount; ++i) {
        srand48(static_cast<long>(std::time(nullptr)));
        std::swap(order[i], order[lrand48() % (i + 1)]);
    }
    for (int i = 0; i < kRowCount; ++i) {
        // The place in the order shifts by -1 to 1 and is held at 1 or more: place 1 gives 1 or 2
        // cycles, place 2 gives 1 to 3, place 3 gives 2 to 4.
        const int cycles = std::max(1, order[i] + static_cast<int>(lrand48() % 3) - 1);
        rows[i]->animate(cycles, spin);
    }
}

void CategoryList::willAppear()
{
    // A locked page asks for nothing until it is pressed.
    if (isLocked() || wordsShown) {
        return;
    }
    // Lists already at hand fill the rows without any flipping.
    if (holdsThisCategory() && !requestPending) {
        setNewWords();
    } else {
        spinForNewWords();
    }
}

void CategoryList::onWordSelected(engine::Ref* sender, unsigned)
{
    const WordSelectRow* row = dynamic_cast<WordSelectRow*>(sender);
    // A sender that is no row gets -1 and fails the range check below.
    const int tag = row ? row->getTag() : -1;
    if (!isFinishedAnimating() || tag < 0 || tag >= int(words.size()) || !words[tag].loaded) {
        return;
    }
    // The post may switch screens and take this page away: it stays alive until it returns.
    engine::RefPtr<CategoryList> self(this);
    // A copy, because new words drawn during the post would clear `words`. The notification points
    // at this local, so observers may use the pointer only until the post returns.
    const WordListItem item = words[tag];
    host().playSound("tap_button.caf", "");
    host().trackAction(format(category.id == kGeneralCategory ? "word_picked/tier%d/%d/%d"
                                                              : "special_word_picked/tier%d/%d/%d/",
                              tag + 1, item.id, item.reward),
                       1);
    GameboardNotification notification;
    notification.data = const_cast<WordListItem*>(&item);
    notification.categoryId = category.id;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kSelectWord, &notification);
}

bool CategoryList::onActionPressed()
{
    if (!isFinishedAnimating()) {
        return false;
    }
    std::string kind;
    int amount = 0;
    // Later presses and those of a new period leave the amount at 0 and skip both the host's check
    // and the deduction.
    if (actionCount == 0 && !newPeriodBegun()) {
        if (category.priceHard != 0) {
            kind = "hard";
            amount = category.priceHard;
        } else if (category.priceSoft != 0) {
            kind = "soft";
            amount = category.priceSoft;
        }
    }
    // Nothing to pay needs no leave of the host.
    if (amount != 0 && !host().canDeductCurrentUserCurrency(kind, amount)) {
        host().showCantDeductMessage(kind, amount);
        host().playSound("bad_alert.caf", "");
        return false;
    }
    if (amount != 0) {
        host().deductCurrentUserCurrency(kind, amount, format("game/category_picked/%d/", category.id));
        // Posted after the deduction, so a balance bar on the stage reads the lowered amount.
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(
            GameboardNotificationName::kCurrencyUpdate);
    }
    // Asked before the count goes up, which would already make the page unlocked; the tracking
    // below relies on the old count too.
    if (isLocked()) {
        host().playSound("unlock_sound.caf", "");
    }
    if (actionCount != 0) {
        host().trackAction(format("new_words/clicked/%d/", category.id), 1);
    } else {
        host().trackAction(format("category_picked//%d/", category.id), category.priceHard);
    }
    // One press uses up the elapsed periods together: with 2 used and 5 elapsed it goes to 5,
    // giving one free press and not three. The count stays as it is, so a locked page remains
    // locked.
    if (newPeriodBegun()) {
        periodsUsed = elapsedPeriods;
    } else {
        ++actionCount;
    }
    updateAvailability();
    updateActionBlock();
    // Runs after the counters have moved, since a request sent from here takes its start index
    // from them.
    spinForNewWords();
    return true;
}

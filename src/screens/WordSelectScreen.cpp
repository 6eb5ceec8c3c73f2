/*
 * Runs the screen where a player picks a word: it builds one page per word category, sweeps
 * through them once, then lets the player page and choose. screenWillAppear resets the state and
 * builds the header before the pages, because their place is measured from it; a tutorial match
 * gets a single list instead. A blocker covers the screen until endSweep. From then on scroll
 * events drive everything through onScrolled: page visibility, header fade, arrows, titles and
 * tracking. A scheduled update keeps the countdown and the pages' refresh periods current, and
 * screenDidDisappear takes down what was built.
 */
#include "screens/WordSelectScreen.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/CSMShopModel.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "model/ViewMetrics.h"
#include "screens/BalanceInfoBar.h"
#include "screens/CategoryList.h"
#include "screens/GameboardNavBar.h"
#include "screens/RecycleList.h"
#include "screens/ScreenTextStyles.h"
#include "screens/WordSelectAction.h"
#include "screens/WordSelectHeader.h"
#include "ui/BlockerNode.h"
#include "ui/PageControl.h"
#include "ui/PagedScrollLayer.h"
#include "ui/StyledLabel.h"
#include "ui/TouchPriority.h"
#include "ui/UIControl.h"
#include "words/WordListModel.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

namespace name = GameboardNotificationName;

constexpr const char* kRefreshKey = "wordRefreshLabel";
constexpr const char* kHeaderFadeKey = "headerFade";
constexpr const char* kTutorialArrowFrame = "UIAtlas/TutorialTap-Arrow1.png";
constexpr float kTwoPi = 6.28318530718f;
// How far the header sinks and the caret dips as a page passes, in points at layout scale 1.
constexpr float kHeaderDip = 20;

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

// The three lookups below can give null, and callers test for it before use.
MatchData* match()
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

GameboardModel* gameboard()
{
    return Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
}

WordListModel* wordList()
{
    return Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST);
}

bool isTutorialMatch()
{
    const MatchData* m = match();
    return m && m->isTutorial;
}

// Below this number of moves updateHeader may show the countdown; from it on showBackButton allows
// going back.
int minMoveCount()
{
    return host().getRuntimeModelIntForKey("values.game.matchSequenceCancel.wordSelect.minMoveCount");
}

// The visibility of a page, or of its button, as the pages pass: 1 when a page sits in the
// middle, 0 halfway between two.
float passingFactor(float position)
{
    // Taking off the floor leaves the distance past the last whole page, also for negative
    // positions. At 1.25 the cosine of a quarter turn is 0, giving 0.5; at 1.5 it is -1, giving 0.
    return 0.5f * std::cos(kTwoPi * (position - std::floor(position))) + 0.5f;
}

} // namespace

WordSelectScreen* WordSelectScreen::create()
{
    return engine::createAutoreleased<WordSelectScreen>();
}

bool WordSelectScreen::init()
{
    if (!AbstractScreen::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, name::kLocaleChange, [this](void* payload) {
        onLocaleChange(static_cast<GameboardNotification*>(payload));
    });
    blocker = BlockerNode::create(engine::Color4B{0, 0, 0, 0}, kTouchPriorityScreenBlocker);
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    navBar = GameboardNavBar::create();
    balanceBar = BalanceInfoBar::create();
    if (!blocker || !navBar || !balanceBar) {
        return false;
    }
    navBar->setPosition(0, window.height);
    addChild(navBar.get(), 10);
    balanceBar->setPosition(0, std::round(window.height - ViewMetrics::topBarHeight));
    addChild(balanceBar.get(), 10);
    // 0 means that words are not renewed with time. The code that divides by resetDelay tests for
    // it first, and a negative setting is raised to 0 here.
    resetDelay = 0;
    if (host().getRuntimeModelIntForKey("values.wordlist.reset.enabled") != 0) {
        resetDelay = std::max(0, host().getRuntimeModelIntForKey("values.wordlist.reset.secondsDelay"));
    }
    return true;
}

// Prepares a fresh visit. The order matters: the locale's words are loaded before pages are made
// from them, and the header exists before loadTutorial or loadCategoryScrollLayer reads its
// height.
void WordSelectScreen::screenWillAppear()
{
    srand48(static_cast<long>(std::time(nullptr)));
    AbstractScreen::screenWillAppear();
    if (backgroundSwitch) {
        backgroundSwitch(true);
    }
    MatchData* m = match();
    GameboardModel* model = gameboard();
    if (m && model) {
        const UserData& opponent = model->getOpponent();
        navBar->displayUserModeInfo(m->currentStreak, opponent.displayName);
        navBar->showLocale(m->moveCount == 0 && opponent.userId != "RANDOM");
        navBar->setBackButtonVisible(showBackButton());
        // Before the first move the match takes on the player's own language; later the match's
        // locale is kept, with the player's as fallback when it is empty.
        if (m->moveCount == 0) {
            m->locale = model->getCurrentUser().gameLocale;
        }
        if (WordListModel* words = wordList()) {
            words->loadLocaleWordList(m->locale.empty() ? model->getCurrentUser().gameLocale : m->locale);
        }
    }
    setPosition(0, 0);
    blockInteraction();
    // No page has this index, so the first onScrolled treats its page as new and sets the title.
    currentPage = -1;
    sweepDone = false;
    arrowsAllowed = false;
    arrowsIn = false;
    createHeader();
    schedule(kRefreshKey, [this](float) { updateWordRefreshLabel(); }, kRefreshLabelSeconds);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kCurrencyUpdate);
    if (isTutorialMatch()) {
        // There is no sweep to wait for in a tutorial, so input is opened at once and the header
        // fades in by a per-frame schedule in place of scrolling.
        loadTutorial();
        unblockInteraction();
        headerAnimTime = 0;
        headerBlock->setOpacity(0);
        headerBlock->setVisible(true);
        schedule(kHeaderFadeKey, [this](float dt) { scheduledAnimateHeader(dt); }, 0);
        navBar->setBackButtonVisible(false);
    } else {
        loadCategoryScrollLayer();
        // Must follow the loading of the pages, since it needs their number and the scroll layer's
        // position.
        createPageControl();
    }
}

void WordSelectScreen::screenDidAppear()
{
    AbstractScreen::screenDidAppear();
    const MatchData* m = match();
    char text[48];
    std::snprintf(text, sizeof text, "start//%d/", m ? m->currentStreak : 0);
    host().trackAction(text, 1);
}

// Undoes screenWillAppear. The action counts are dropped here and not in
// unloadCategoryScrollLayer, so they outlive a change of language but not the visit.
void WordSelectScreen::screenDidDisappear()
{
    if (backgroundSwitch) {
        backgroundSwitch(false);
    }
    host().hideBanner();
    unloadTutorial();
    unloadCategoryScrollLayer();
    for (engine::Node* node : {static_cast<engine::Node*>(headerBlock.get()), static_cast<engine::Node*>(pageControl.get()),
                               static_cast<engine::Node*>(pageControlLeft.get()),
                               static_cast<engine::Node*>(pageControlRight.get())}) {
        if (node) {
            node->removeFromParentAndCleanup(true);
        }
    }
    headerBlock = nullptr;
    pageControl = nullptr;
    pageControlLeft = nullptr;
    pageControlRight = nullptr;
    actionCounts.clear();
    // Ends the countdown updates and a header fade that may still be running, both of which call
    // back into this screen.
    unscheduleAllSelectors();
    stopAllActions();
    if (blocker->getParent()) {
        blocker->removeFromParentAndCleanup(true);
    }
    AbstractScreen::screenDidDisappear();
}

// The header's resting height, two medium rows above the middle: a window 960 high with rows of 80
// gives 640. animateHeader subtracts its dip from this, so repeated calls don't add up.
float WordSelectScreen::headerPositionY() const
{
    return engine::Director::sharedDirector()->getWinSize().height / 2 + 2 * ViewMetrics::tableRowHeightMedium;
}

// The header starts hidden. unblockInteraction shows it, or onScrolled does so earlier once the
// sweep is more than half a page along. Tutorials get neither arrows nor countdown.
void WordSelectScreen::createHeader()
{
    if (headerBlock) {
        headerBlock->removeFromParentAndCleanup(true);
    }
    headerBlock = WordSelectHeader::create();
    if (!headerBlock) {
        return;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    headerBlock->setPosition(std::round(window.width / 2), headerPositionY());
    headerBlock->setVisible(false);
    if (!isTutorialMatch()) {
        headerBlock->createSwipeArrows([this] { scrollToPreviousPage(); }, [this] { scrollToNextPage(); });
        headerBlock->createWordRefreshLabel();
    }
    addChild(headerBlock.get(), 5);
}

void WordSelectScreen::blockInteraction()
{
    blocker->setBackgroundVisible(false);
    // The parent test lets this be called again while already blocked, as a change of language
    // during the sweep does.
    if (!blocker->getParent()) {
        addChild(blocker.get(), kBlockerZ);
    }
}

void WordSelectScreen::unblockInteraction()
{
    host().showBanner("wordselect");
    if (blocker->getParent()) {
        blocker->removeFromParentAndCleanup(true);
    }
    // Forgets the pages reported during the sweep, so each can be reported once more when the
    // player comes to it.
    shownPagesMask = 0;
    if (headerBlock) {
        headerBlock->setVisible(true);
    }
}

// Builds the pages, the recycling page first if the shop offers one, and starts the sweep. With no
// match, word list or pages it returns early, leaving pagesLayer null, which the other methods
// test for.
void WordSelectScreen::loadCategoryScrollLayer()
{
    const MatchData* m = match();
    WordListModel* words = wordList();
    if (!m || !words) {
        CSMLOG(2, "WordSelectScreen: no match or word list; no pages");
        return;
    }
    const uint32_t seed = m->getUniqueValueForMatch();
    const std::vector<WordListCategory> categories = words->getCategoriesForUser(seed, 3, false);
    if (CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP)) {
        const std::vector<CSMShopProductVO> recycling = shop->getShopProducts(-1, 102, false);
        if (!recycling.empty()) {
            if (RecycleList* page = RecycleList::create(recycling.front())) {
                pages.emplace_back(page);
            }
        }
    }
    const int elapsed = getElapsedSeconds();
    // Whole refresh periods since the match last changed: 7500 seconds with a delay of 3600 gives
    // 2. The test for 0 guards the division.
    const int periods = resetDelay != 0 && elapsed >= resetDelay ? elapsed / resetDelay : 0;
    for (const WordListCategory& category : categories) {
        CategoryList* page =
            CategoryList::create(seed, category, this, controlHandler(&WordSelectScreen::actionPressed), periods);
        if (!page) {
            continue;
        }
        // Pages may be rebuilt within a visit, after a change of language. The actions already
        // used in a category are put back on its new page.
        const auto used = actionCounts.find(category.id);
        if (used != actionCounts.end()) {
            page->setActionCount(used->second);
            page->updateAvailability();
            page->updateActionBlock();
        }
        if (category.id == 1 || category.id == 2) {
            page->initializeWordlist();
        }
        pages.emplace_back(page);
    }
    if (pages.empty()) {
        return;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float pageHeight = pages.front()->getContentSize().height;
    // The factor spaces the pages slightly wider than the header, cut to a whole number: a width
    // of 300 gives 310.5, so 310.
    const float pageWidth = std::trunc(ViewMetrics::wordSelectHeaderWidth * 1.035f);
    pagesLayer = PagedScrollLayer::create(pageWidth, engine::Size(window.width, pageHeight));
    if (!pagesLayer) {
        pages.clear();
        return;
    }
    for (const auto& page : pages) {
        // Pages take no input during the sweep; onScrolled enables the current one once sweepDone
        // is set.
        page->setEnabled(false);
        pagesLayer->addPage(page.get());
    }
    const float headerBottom = headerPositionY() - (headerBlock ? headerBlock->getContentSize().height / 2 : 0);
    // The layer is placed by its lower edge, so the page height is taken off as well as the gap
    // under the header.
    pagesLayer->setPosition(0, std::round(headerBottom - 6 * ViewMetrics::scaleFactor - pageHeight));
    pagesLayer->setDelegate(this);
    addChild(pagesLayer.get(), 1);
    firstPageVisible = false;
    startSweep();
}

// Queues one pause and one move for each page after the first. With 4 pages it moves to 1, 2 and
// 3, turning on firstPageVisible at 2. A single page has no moves, just the closing delay.
void WordSelectScreen::startSweep()
{
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 1; i < int(pages.size()); ++i) {
        steps.push_back(engine::DelayTime::create(kSweepPauseSeconds));
        steps.push_back(engine::CallFunc::create([this, i] { pagesLayer->moveToPage(i, true); }));
        if (i == 2) {
            steps.push_back(engine::CallFunc::create([this] { setFirstPageVisible(); }));
        }
    }
    // moveToPage only starts a move, so this wait lets the last one finish before endSweep opens
    // the screen to input.
    steps.push_back(engine::DelayTime::create(PagedScrollLayer::kPageMoveSeconds));
    steps.push_back(engine::CallFunc::create([this] { endSweep(); }));
    runAction(engine::Sequence::create(steps));
}

// The flags are set before onScrolled runs because it reads them: sweepDone enables the current
// page, arrowsAllowed lets the arrows in, and firstPageVisible turns on the visibility handling.
// With fewer than three pages this is where firstPageVisible gets set.
void WordSelectScreen::endSweep()
{
    sweepDone = true;
    arrowsAllowed = true;
    unblockInteraction();
    setFirstPageVisible();
    onScrolled();
}

void WordSelectScreen::unloadCategoryScrollLayer()
{
    // The sweep's queued steps use pagesLayer, so they must be stopped before it is released.
    stopAllActions();
    if (pagesLayer) {
        // Cleared first, so that taking the layer down cannot call back into onScrolled while the
        // pages go.
        pagesLayer->setDelegate(nullptr);
        pagesLayer->removeFromParentAndCleanup(true);
        pagesLayer = nullptr;
    }
    pages.clear();
}

void WordSelectScreen::createPageControl()
{
    // Needs loaded pages, and keeps dots that are already there.
    if (pages.empty() || pageControl) {
        return;
    }
    pageControl = PageControl::create(int(pages.size()));
    if (!pageControl) {
        return;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float scale = ViewMetrics::scaleFactor;
    // Midway between 60 scaled points above the window's bottom and the pages' lower edge: at
    // scale 1 with the layer at 200, y is 130.
    const float y = std::round((60 * scale + pagesLayer->getPosition().y) / 2);
    pageControl->setPosition(std::round(window.width / 2), y);
    // The toolkit's dots are sized for the smallest window.
    pageControl->setScale(scale);
    addChild(pageControl.get(), 2);
    // Either side of the dots pages that way.
    const float height = std::min(28 * scale, pagesLayer->getPosition().y - y);
    // The height is at most the distance from the dots to the pages, so the side areas, centred on
    // the dots, don't reach up over the pages.
    pageControlLeft = UIControl::create();
    pageControlRight = UIControl::create();
    for (UIControl* side : {pageControlLeft.get(), pageControlRight.get()}) {
        side->setContentSize(engine::Size(window.width / 2, height));
        side->setAnchorPoint(engine::Vec2(0, 0.5f));
        addChild(side, 2);
    }
    pageControlLeft->setPosition(0, y);
    pageControlRight->setPosition(window.width / 2, y);
    pageControlLeft->addTargetWithActionForControlEvents(this, controlHandler(&WordSelectScreen::onPageControlLeft),
                                                         kControlEventTouchUpInside);
    pageControlRight->addTargetWithActionForControlEvents(this, controlHandler(&WordSelectScreen::onPageControlRight),
                                                          kControlEventTouchUpInside);
}

void WordSelectScreen::onPageControlLeft(engine::Ref*, unsigned)
{
    scrollToPreviousPage();
}

void WordSelectScreen::onPageControlRight(engine::Ref*, unsigned)
{
    scrollToNextPage();
}

// Shows the tutorial's one list where the pages would be, with a tilted hint and an arrow. The
// list is not in pages, so the scrolling and countdown code passes it by.
void WordSelectScreen::loadTutorial()
{
    WordListModel* words = wordList();
    const MatchData* m = match();
    if (!words) {
        return;
    }
    tutorialList = CategoryList::create(m ? m->getUniqueValueForMatch() : 0, words->getTutorialCategory(), this,
                                        controlHandler(&WordSelectScreen::actionPressed), 0);
    if (!tutorialList) {
        return;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    const float headerBottom = headerPositionY() - (headerBlock ? headerBlock->getContentSize().height / 2 : 0);
    tutorialList->setPosition(std::round(window.width / 2), std::round(headerBottom - 6 * ViewMetrics::scaleFactor));
    tutorialList->getActionBlock()->setVisible(false);
    addChild(tutorialList.get(), 1);
    // Called directly, since no scroll event will announce this list as onScrolled does for pages.
    tutorialList->willAppear();
    if (headerBlock) {
        headerBlock->setTitle(tutorialList->getHeaderText());
    }
    const engine::Rect page = tutorialList->boundingBox();
    tutorialLabel = StyledLabel::create(host().getLocalizedString("Game", "TUTORIAL_WORDSELECT_LABEL"),
                                        ScreenTextStyles::kHint);
    if (tutorialLabel) {
        StyledLabel::fitWidth(tutorialLabel.get(), window.width * 0.8f);
        tutorialLabel->setRotation(-5);
        tutorialLabel->setPosition(std::round(window.width / 2),
                                   std::round(page.getMinY() + ViewMetrics::tableRowHeightMedium * 0.4f));
        addChild(tutorialLabel.get(), 3);
    }
    tutorialArrow = engine::Sprite::createWithSpriteFrameName(kTutorialArrowFrame);
    if (tutorialArrow && tutorialLabel) {
        // Read after the label is turned and placed, so the box covers the tilted text.
        const engine::Rect hint = tutorialLabel->boundingBox();
        // The arrow starts at the hint's right edge but is held inside the window: with a window
        // of 640, an arrow 60 wide and a hint ending at 620, 650 is cut to 610.
        tutorialArrow->setPosition(std::min(hint.getMaxX() + tutorialArrow->getContentSize().width / 2,
                                            window.width - tutorialArrow->getContentSize().width / 2),
                                   hint.getMaxY() + tutorialArrow->getContentSize().height / 2);
        addChild(tutorialArrow.get(), 3);
    }
}

// Also runs after ordinary matches, where the three pointers are null and nothing is removed.
void WordSelectScreen::unloadTutorial()
{
    for (engine::Node* node : {static_cast<engine::Node*>(tutorialList.get()), static_cast<engine::Node*>(tutorialLabel.get()),
                               static_cast<engine::Node*>(tutorialArrow.get())}) {
        if (node) {
            node->removeFromParentAndCleanup(true);
        }
    }
    tutorialList = nullptr;
    tutorialLabel = nullptr;
    tutorialArrow = nullptr;
}

void WordSelectScreen::setFirstPageVisible()
{
    firstPageVisible = true;
}

void WordSelectScreen::animateHeader(float position)
{
    if (!headerBlock) {
        return;
    }
    const float a = passingFactor(position);
    const auto opacity = static_cast<std::uint8_t>(a * 255);
    const float dip = (1 - a) * kHeaderDip * ViewMetrics::scaleFactor;
    headerBlock->setOpacity(opacity);
    headerBlock->setPosition(headerBlock->getPosition().x, headerPositionY() - dip);
    headerBlock->dipCaret(dip);
    updateArrows(opacity);
}

// Called with each new header opacity. The arrows come in once it passes 240 and fade out as it
// falls; while it rises below that they are left alone, so a new page's arrows wait until it has
// nearly settled.
void WordSelectScreen::updateArrows(std::uint8_t opacity)
{
    if (!arrowsAllowed) {
        // Still remembered while arrows are not allowed, so the first comparison afterwards has a
        // current value.
        lastHeaderOpacity = opacity;
        return;
    }
    if (opacity > 240 && !arrowsIn) {
        headerBlock->startArrowInAnimation();
        arrowsIn = true;
    } else if (opacity < lastHeaderOpacity) {
        arrowsIn = false;
        // The arrows fade faster than the header, from full at 240 to nothing at 128. At 184 this
        // is 56 * 255 / 112 = 127; the clamps cover values outside that range.
        headerBlock->setArrowsOpacity(
            static_cast<std::uint8_t>(std::min(255, std::max(0, int(opacity) - 128) * 255 / 112)));
    }
    lastHeaderOpacity = opacity;
}

void WordSelectScreen::scheduledAnimateHeader(float dt)
{
    headerAnimTime += dt;
    if (headerAnimTime < kHeaderFadeSeconds) {
        // The position passed climbs from below zero towards 0, as if a page were sliding into the
        // middle, so the tutorial header uses the same fade and dip.
        animateHeader(headerAnimTime - kHeaderFadeSeconds);
        return;
    }
    // A frame rarely lands exactly on the end, so the resting state is set outright before the
    // schedule is dropped.
    animateHeader(0);
    unschedule(kHeaderFadeKey);
}

// Sets the title and decides on the countdown, which needs a category that isn't free, a refresh
// delay, and an ordinary match with fewer than minMoveCount moves. An index out of range is
// ignored, so it may be called without pages.
void WordSelectScreen::updateHeader(int page)
{
    if (!headerBlock || page < 0 || page >= int(pages.size())) {
        return;
    }
    headerBlock->setTitle(pages[page]->getHeaderText());
    // Null for the recycling page, which therefore has no countdown.
    const auto* category = dynamic_cast<const CategoryList*>(pages[page].get());
    const MatchData* m = match();
    const bool countdown = category && !category->isFree() && resetDelay != 0 && m && m->moveCount < minMoveCount() &&
                           !m->isTutorial;
    if (countdown != headerBlock->isWordRefreshLabelShown()) {
        headerBlock->showWordRefreshLabel(countdown);
    }
}

// Whole seconds since the match's time stamp, which is in milliseconds and so divided by 1000.
// Without a match the stamp counts as 0. A difference too large for an int also gives 0, since
// converting it would be undefined.
int WordSelectScreen::getElapsedSeconds() const
{
    const MatchData* m = match();
    const double since = host().serverTimeNow() - (m ? m->modTimestamp / 1000.0 : 0.0);
    // A clock behind the match's own time counts as no time passed.
    return since > 0 && since < 2147483647.0 ? static_cast<int>(since) : 0;
}

void WordSelectScreen::updateWordRefreshLabel()
{
    if (resetDelay == 0 || pages.empty() || !headerBlock) {
        return;
    }
    const int elapsed = getElapsedSeconds();
    // Runs from resetDelay down to 1 and never shows 0. With a delay of 7200 and 7500 elapsed, 300
    // seconds of the second period are gone and 6900 remain: 1 hour, 55 minutes, 0 seconds.
    const int remaining = resetDelay - elapsed % resetDelay;
    headerBlock->setWordRefreshText(host().formatLocalizedStringWithThreeInts(
        "Game", "NEW_WORDS_IN", "num1", remaining / 3600, "num2", (remaining % 3600) / 60, "num3", remaining % 60));
    for (const auto& page : pages) {
        if (auto* category = dynamic_cast<CategoryList*>(page.get())) {
            category->setElapsedRefreshPeriods(elapsed / resetDelay);
        }
    }
    if (pagesLayer) {
        // Run again here because the move count or the category's free state may have changed
        // since the page was shown.
        updateHeader(pagesLayer->getCurrentPage());
    }
}

// Paging waits for the sweep, whose queued moves would otherwise compete with the player's. The
// index is passed on without a bounds test here, also by scrollToPreviousPage.
void WordSelectScreen::scrollToNextPage()
{
    if (pagesLayer && sweepDone) {
        pagesLayer->moveToPage(pagesLayer->getCurrentPage() + 1, true);
    }
}

void WordSelectScreen::scrollToPreviousPage()
{
    if (pagesLayer && sweepDone) {
        pagesLayer->moveToPage(pagesLayer->getCurrentPage() - 1, true);
    }
}

bool WordSelectScreen::showBackButton() const
{
    const MatchData* m = match();
    return m && !m->isTutorial && m->moveCount >= minMoveCount();
}

// Stores the new language in the match and reloads its words. The pages are rebuilt, and swept
// again, only when the screen is running; otherwise screenWillAppear builds them later. Tutorials
// and empty locales are ignored.
void WordSelectScreen::onLocaleChange(GameboardNotification* notification)
{
    MatchData* m = match();
    if (!notification || notification->locale.empty() || !m || isTutorialMatch()) {
        return;
    }
    m->locale = notification->locale;
    if (WordListModel* words = wordList()) {
        words->loadLocaleWordList(m->locale);
    }
    if (!isRunning()) {
        return;
    }
    unloadCategoryScrollLayer();
    currentPage = -1;
    blockInteraction();
    loadCategoryScrollLayer();
    if (!pages.empty()) {
        pages.front()->willAppear();
    }
}

// Finds the page whose action block was pressed. If that page turns the action down by returning
// false, nothing is counted and the header stays as it is.
void WordSelectScreen::actionPressed(engine::Ref* sender, unsigned)
{
    std::vector<CategoryList*> candidates;
    for (const auto& page : pages) {
        if (auto* category = dynamic_cast<CategoryList*>(page.get())) {
            candidates.push_back(category);
        }
    }
    if (tutorialList) {
        candidates.push_back(tutorialList.get());
    }
    for (CategoryList* page : candidates) {
        if (page->getActionBlock() != sender || !page->onActionPressed()) {
            continue;
        }
        // Kept by category id and not by page, so loadCategoryScrollLayer can hand the count to a
        // rebuilt page.
        ++actionCounts[page->getCategory().id];
        GameboardModel* model = gameboard();
        if (auto* drawing = dynamic_cast<GameboardDrawingController*>(model ? model->getCurrentController() : nullptr)) {
            drawing->setBackAlert(true);
        }
        if (pagesLayer) {
            updateHeader(pagesLayer->getCurrentPage());
        }
        return;
    }
}

// Cancels touches under way on every page, so that a swipe beginning on a row doesn't also end as
// a tap.
void WordSelectScreen::onScrollStart()
{
    for (const auto& page : pages) {
        page->cancelTouches();
    }
}

// Reports a page once, using one bit per page: page 2 is bit value 4. The mask holds 8 pages, so a
// later one would be reported at each showing. Categories 1 and 2 are marked but send nothing, as
// text stays empty.
void WordSelectScreen::trackPageShown(int page)
{
    const bool tracked = page < 8 && (shownPagesMask & (1u << page)) != 0;
    if (tracked) {
        return;
    }
    char text[64] = "";
    if (const auto* category = dynamic_cast<const CategoryList*>(pages[page].get())) {
        const int id = category->getCategory().id;
        if (id != 1 && id != 2) {
            std::snprintf(text, sizeof text, "category_shown//%d/", id);
        }
    } else {
        std::snprintf(text, sizeof text, "category_shown//%s/", "recycle_drawing");
    }
    if (*text) {
        host().trackAction(text, 1);
    }
    if (page < 8) {
        shownPagesMask = static_cast<std::uint8_t>(shownPagesMask | (1u << page));
    }
}

// Brings the screen in line with the scroll position. The first part runs for each event; the last
// part only when the current page changes, so willAppear isn't repeated while a page slides.
void WordSelectScreen::onScrolled()
{
    if (!pagesLayer || pages.empty()) {
        return;
    }
    const float position = pagesLayer->getCurrentPosition();
    const int page = pagesLayer->getCurrentPage();
    if (firstPageVisible) {
        const auto opacity = static_cast<std::uint8_t>(passingFactor(position) * 255);
        for (int i = 0; i < int(pages.size()); ++i) {
            WordSelectScreenList* list = pages[i].get();
            // Pages less than one step away are shown: at 1.25 pages 1 and 2 are visible, while
            // page 0, at 1.25 away, is hidden.
            list->setVisible(std::fabs(float(i) - position) < 1.0f);
            const bool current = i == page;
            list->setEnabled(current && sweepDone);
            list->getActionBlock()->setVisible(current);
            if (current) {
                list->getActionBlock()->setOpacity(opacity);
            }
        }
    }
    if (headerBlock && position > 0.5f) {
        headerBlock->setVisible(true);
    }
    animateHeader(position);
    if (page != currentPage) {
        currentPage = page;
        if (pageControl) {
            pageControl->setCurrentPosition(position);
        }
        pages[page]->willAppear();
        updateHeader(page);
        trackPageShown(page);
    }
}

// The word select screen in the started game, reached by routing a match where the player draws:
// the sweep over its pages, paging by drag, page dots and arrows, rows that flip and end on the
// words the word list chose, new words free and paid, unlocking, the recycle page, the
// countdown, the tutorial, word answers that come back out of order or to a page that has gone,
// and the pick that the drawing controller takes.

#include "GameShellTest.h"

#include "app/ScreenManager.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardView.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "screens/CategoryList.h"
#include "screens/DrawingArea.h"
#include "screens/SharedDrawingArea.h"
#include "screens/AbstractScreen.h"
#include "screens/RecycleList.h"
#include "screens/WordSelectAction.h"
#include "screens/WordSelectHeader.h"
#include "screens/WordSelectRow.h"
#include "screens/WordSelectScreen.h"
#include "support/FileContents.h"
#include "screens/GameboardNavBar.h"
#include "ui/BlockerNode.h"
#include "ui/NavigationController.h"
#include "ui/UIControlButton.h"
#include "ui/PageControl.h"
#include "ui/PagedScrollLayer.h"
#include "words/WordListModel.h"

#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SurfaceRenderer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;

class WordSelectScreenTest : public GameShellTest {
protected:
    void SetUp() override
    {
        // These answers stand in place before any test starts the game. The empty product list
        // means that no recycling is offered, so the screen has three pages; a test that wants the
        // fourth gives the same call another answer first.
        GameShellTest::SetUp();
        answerHostTexts();
        host.answer("getCurrentUserId", "1001");
        host.answer("getUserData", {"1001"}, hostFixture("users/1001.json"));
        host.answer("getUserData", {"1002"}, hostFixture("users/1002.json"));
        host.answer("getWordListPath", QUILL_WORDS_EN_DB);
        host.answer("getShopProducts", {"-1", "102", "false"}, "[]");
    }
    void TearDown() override
    {
        engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        GameShellTest::TearDown();
    }

    // The desktop host's English texts, as the host answers them.
    void answerHostTexts()
    {
        // Each line has the form group.key=text and is cut at its first dot and first equals sign.
        // Game.NEW_WORDS_IN=Soon would answer the call for Game and NEW_WORDS_IN with Soon, and
        // further dots or equals signs in the text stay part of it.
        std::istringstream lines(readTextFile(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/strings/en.properties"));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t dot = line.find('.');
            const std::size_t equals = line.find('=');
            // Blank lines, comment lines and lines without both separators are passed over, so the
            // cutting below can rely on having found the two positions.
            if (line.empty() || line[0] == '#' || dot == std::string::npos || equals == std::string::npos) {
                continue;
            }
            host.answer("getLocalizedString", {line.substr(0, dot), line.substr(dot + 1, equals - dot - 1)},
                        line.substr(equals + 1));
        }
    }

    // Starts the game and routes `matchId`, until the word select screen has settled.
    WordSelectScreen* open(const std::string& matchId)
    {
        // The match must be answerable before the route is taken, and the route is set before the
        // game is told that it appears. After 40 frames the sweep is still under way; the result
        // is null when no such screen was made, so callers check it.
        host.answer("getMatchData", {matchId}, hostFixture("matches/" + matchId + ".json"));
        createSurface(320, 480);
        EXPECT_TRUE(runUntilStarted());
        CSMBridgeAppToGame::setGameURL("match/" + matchId);
        CSMBridgeAppToGame::gameWillAppear();
        frames(40);
        return dynamic_cast<WordSelectScreen*>(ScreenManager::sharedManager()->getCreatedScreen(ScreenID::WORD_SELECT));
    }

    // As `open`, then past the sweep with the first words answered.
    WordSelectScreen* openSettled(const std::string& matchId)
    {
        WordSelectScreen* screen = open(matchId);
        // Three pages at 45 frames and 30 more make 165, the time the sweep test allows, so 200
        // frames leave it behind. The words are answered after that, and their rows may still be
        // flipping on return.
        frames(200);
        answerWords();
        return screen;
    }

    // Answers the word requests not answered yet, newest first when `reversed`, with the host's
    // fixture lists of each category.
    void answerWords(bool reversed = false)
    {
        // The host keeps every request it has seen, so the set of callback ids decides which are
        // new: inserting a known id fails and the request is skipped. This lets a test call the
        // helper again and again without answering anything twice.
        std::vector<RecordedCall> calls = host.callsOf("getWordIds");
        if (reversed) {
            std::reverse(calls.begin(), calls.end());
        }
        for (const RecordedCall& call : calls) {
            if (!answered.insert(call.callbackId).second) {
                continue;
            }
            std::string json = idsFixture(call.arguments[0]);
            // The fixture holds a quoted placeholder of seven characters, quotes included. It is
            // replaced by the request's own third argument, unquoted, which ties the answer to the
            // page that asked. A fixture without the placeholder makes the replacement throw.
            json.replace(json.find("\"@PID@\""), 7, call.arguments[2]);
            flarion::callbackRegistry().execute(call.callbackId, json);
        }
    }
    static std::string idsFixture(const std::string& category)
    {
        // A category without a list of its own gets the default one. The tests' expected ids are
        // read through this same function, so the answer and the expectation cannot drift apart.
        const std::string own = std::string(QUILL_SOURCE_DIR) + "/host/fixtures/words/ids/" + category + ".json";
        return readTextFile(std::filesystem::exists(own) ? own
                                                         : std::string(QUILL_SOURCE_DIR) + "/host/fixtures/words/ids/default.json");
    }
    // The word ids of `tier` (0 to 2) the host answers for `category`.
    static std::set<int> tierIds(int category, int tier)
    {
        const std::string json = idsFixture(std::to_string(category));
        // Tiers count from 0 here and from 1 in the fixture, so tier 0 looks for the key tier1.
        // This is a plain text search: the key, colon and bracket must stand together without
        // blanks, and a list of 3,4,5 gives the set of those three numbers.
        const std::string key = "\"tier" + std::to_string(tier + 1) + "\":[";
        const std::size_t from = json.find(key) + key.size();
        std::set<int> ids;
        std::istringstream list(json.substr(from, json.find(']', from) - from));
        for (std::string id; std::getline(list, id, ',');) {
            ids.insert(std::stoi(id));
        }
        return ids;
    }

    void settleRows(WordSelectScreenList* page)
    {
        // The count of running animations is shared by the rows of all pages, so this waits for
        // other pages' rows as well. The limit of 200 frames keeps a row that never stops from
        // hanging the test; the check after it then reports that row.
        for (int i = 0; i < 200 && WordSelectRow::getActiveAnimations() > 0; ++i) {
            frames(1);
        }
        for (int i = 0; i < WordSelectScreenList::kRowCount; ++i) {
            ASSERT_TRUE(page->getRow(i)->isFinishedAnimating());
        }
    }

    void observe(const char* notification)
    {
        // The text is remembered by its pointer, so the name passed in has to outlive the
        // observer, as the notification constants do. The fixture is the observer's key, which
        // lets TearDown remove it.
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, notification, [this, notification](void*) { posts.push_back(notification); });
    }

    // A drag across the pages through the renderer, window points y up.
    void drag(float fromX, float toX, float y)
    {
        engine::SurfaceRenderer& renderer = engine::SurfaceRenderer::shared();
        // The renderer counts y downwards from the top, the tests upwards from the bottom. In the
        // 480 high window a y of 200 becomes 280.
        const float viewY = float(height) - y;
        renderer.touchBegan(1, fromX, viewY);
        // One frame runs after each of the eight moves, so a drag from 60 to 260 advances by 25 at
        // a time. The 30 frames after lifting give the pages time to come to rest.
        for (int step = 1; step <= 8; ++step) {
            renderer.touchMoved(1, fromX + (toX - fromX) * float(step) / 8, viewY);
            frames(1);
        }
        renderer.touchEnded(1, toX, viewY);
        frames(30);
    }
    void tap(const engine::Node* node)
    {
        const engine::Rect box = node->boundingBox();
        // A bounding box is given in the parent's coordinates, so its centre goes through the
        // parent and not through the node itself. The node must therefore have a parent.
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
        engine::SurfaceRenderer& renderer = engine::SurfaceRenderer::shared();
        renderer.touchBegan(1, at.x, float(height) - at.y);
        renderer.touchEnded(1, at.x, float(height) - at.y);
        frames(2);
    }

    void expectSweep(bool recycle);

    // A page of its own, in the running scene so that its rows flip.
    engine::RefPtr<CategoryList> standalonePage(const WordListCategory& of)
    {
        // The page lies beneath the screen that is showing, where a tap could meet something else
        // first, so the tests press its button by direct call. The returned pointer shares
        // ownership with the scene.
        engine::RefPtr<CategoryList> page = CategoryList::create(7, of, nullptr, nullptr, 0);
        if (page) {
            engine::Director::sharedDirector()->getRunningScene()->addChild(page.get(), -10);
        }
        return page;
    }

    static CategoryList* category(WordSelectScreen* screen, int page)
    {
        // A page of another kind gives null. The page number is not checked, so it must be below
        // the number of pages.
        return dynamic_cast<CategoryList*>(screen->getPages()[page].get());
    }

    // Callback ids whose word requests have been answered; it lasts for one test.
    std::set<int32_t> answered;
    std::vector<std::string> posts;
};

// The sweep of one appearance: input blocked until it has passed every page and landed on the
// general list.
void WordSelectScreenTest::expectSweep(bool recycle)
{
    host.answer("getMatchData", {"m100"}, hostFixture("matches/m100.json"));
    createSurface(320, 480);
    ASSERT_TRUE(runUntilStarted());
    CSMBridgeAppToGame::setGameURL("match/m100");
    CSMBridgeAppToGame::gameWillAppear();
    // The steps of the opening helper are repeated here with a shorter wait, because the checks
    // that follow want the sweep at its start: five frames bring the screen up while its input is
    // still blocked.
    frames(5);
    auto* screen = dynamic_cast<WordSelectScreen*>(ScreenManager::sharedManager()->getCreatedScreen(ScreenID::WORD_SELECT));
    ASSERT_NE(screen, nullptr);
    const std::size_t pageCount = screen->getPages().size();
    // Without recycling there are two drawn categories and the general list. With it the recycle
    // page comes first and moves the others along by one, so the general list is the last page in
    // both cases.
    EXPECT_EQ(pageCount, recycle ? 4u : 3u);
    EXPECT_EQ(dynamic_cast<RecycleList*>(screen->getPages()[0].get()) != nullptr, recycle);
    EXPECT_NE(screen->getBlocker()->getParent(), nullptr);
    EXPECT_EQ(host.count("showBanner"), 0u);
    EXPECT_FALSE(screen->getHeaderBlock()->isVisible());

    // The sweep's length grows with its pages: three need up to 165 frames, four up to 210. The
    // banner and the header, held back above, must have appeared by then.
    frames(int(pageCount) * 45 + 30);
    answerWords();
    EXPECT_TRUE(screen->isSweepDone());
    EXPECT_EQ(screen->getBlocker()->getParent(), nullptr);
    EXPECT_EQ(host.count("showBanner"), 1u);
    EXPECT_TRUE(screen->getHeaderBlock()->isVisible());
    EXPECT_EQ(screen->getPagesLayer()->getCurrentPage(), int(pageCount) - 1);
    EXPECT_EQ(category(screen, int(pageCount) - 1)->getCategory().id, 1);
    EXPECT_EQ(screen->getHeaderBlock()->getTitle(), "Choose a word");
    EXPECT_EQ(screen->getPageControl()->getCurrentPage(), int(pageCount) - 1);
}

TEST_F(WordSelectScreenTest, TheSweepEndsOnTheGeneralList)
{
    expectSweep(false);
}

TEST_F(WordSelectScreenTest, TheSweepStartsOnTheRecyclePageWhenTheShopOffersRecycling)
{
    // This replaces the empty product list from SetUp, and has to come before the game starts,
    // since the offer decides which pages are built.
    host.answer("getShopProducts", {"-1", "102", "false"}, hostFixture("shop/products/-1_102.json"));
    expectSweep(true);
}

TEST_F(WordSelectScreenTest, PagesTurnByDragByThePageDotsAndByTheArrows)
{
    WordSelectScreen* screen = openSettled("m100");
    ASSERT_NE(screen, nullptr);
    PagedScrollLayer* layer = screen->getPagesLayer();
    ASSERT_EQ(layer->getCurrentPage(), 2);
    const float y = layer->getPosition().y + layer->getViewSize().height / 2;

    // Pulling the content to the right brings in the page on the left, so the current page goes
    // from 2 to 1.
    drag(60, 260, y);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    // Which category stands here is not fixed by the test, so its name and id are read from the
    // page and compared with what the header and the words show.
    CategoryList* drawn = category(screen, 1);
    EXPECT_EQ(screen->getHeaderBlock()->getTitle(), drawn->getCategory().name);
    EXPECT_EQ(screen->getPageControl()->getCurrentPage(), 1);
    // A drawn category opens with its (free) unlock, and then shows its own words.
    EXPECT_TRUE(drawn->isLocked());
    EXPECT_EQ(drawn->getActionBlock()->getTitle(), "Unlock words");
    EXPECT_EQ(drawn->getActionBlock()->getCostLabel()->getString(), "Free");
    tap(drawn->getActionBlock());
    EXPECT_FALSE(drawn->isLocked());
    // The answer is given after the unlock, so that it covers any request the press has made. The
    // first word is then looked up in the first tier of this category's own list.
    answerWords();
    settleRows(drawn);
    EXPECT_TRUE(drawn->areWordsShown());
    EXPECT_EQ(tierIds(drawn->getCategory().id, 0).count(drawn->getWords()[0].id), 1u);

    tap(screen->getPageControlLeft());
    frames(30);
    EXPECT_EQ(layer->getCurrentPage(), 0);
    tap(screen->getPageControlRight());
    frames(30);
    EXPECT_EQ(layer->getCurrentPage(), 1);
    tap(screen->getHeaderBlock()->getRightArrow());
    frames(30);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    // A drag past the last page snaps back to it.
    drag(260, 60, y);
    EXPECT_EQ(layer->getCurrentPage(), 2);
}

TEST_F(WordSelectScreenTest, RowsFlipAndEndOnTheWordsTheWordListChose)
{
    WordSelectScreen* screen = open("m100");
    ASSERT_NE(screen, nullptr);
    // The sweep is over but the words are deliberately left unanswered, so the general list stays
    // in its waiting state for the checks below.
    frames(200);
    CategoryList* general = category(screen, 2);
    // Until the answer comes the rows spin.
    ASSERT_FALSE(general->areWordsShown());
    general->spinForNewWords();
    EXPECT_FALSE(general->getRow(0)->isFinishedAnimating());
    EXPECT_NE(general->getRow(0)->getChildByTag(WordSelectRow::kCardTag), nullptr);
    // A full second later the row must still be turning: it stops for an answer and not because
    // time has passed.
    frames(60);
    EXPECT_FALSE(general->getRow(0)->isFinishedAnimating());
    answerWords();
    settleRows(general);
    ASSERT_EQ(general->getWords().size(), 3u);
    for (int tier = 0; tier < 3; ++tier) {
        const WordListItem& word = general->getWords()[tier];
        EXPECT_TRUE(word.loaded);
        EXPECT_EQ(tierIds(1, tier).count(word.id), 1u) << "tier " << tier << " word " << word.id;
        EXPECT_EQ(general->getRow(tier)->getTitle(), word.displayWord);
        EXPECT_TRUE(general->getRow(tier)->getTitleLabel()->isVisible());
    }
    // One stop for the whole page: the rows share the spinning sound, and three separate stops
    // would be counted here.
    EXPECT_EQ(host.count("stopSound"), 1u);
}

TEST_F(WordSelectScreenTest, NewWordsAreFreeOnTheGeneralListAndAskFurtherAlong)
{
    WordSelectScreen* screen = openSettled("m100");
    ASSERT_NE(screen, nullptr);
    CategoryList* general = category(screen, 2);
    settleRows(general);
    // A copy, because the page's own list is replaced when new words are chosen, and a reference
    // would then compare the new words with themselves.
    const std::vector<WordListItem> before = general->getWords();
    const std::size_t requests = host.count("getWordIds");

    tap(general->getActionBlock());
    EXPECT_EQ(general->getActionCount(), 1);
    // The screen keeps the presses by category id, here 1 for the general list, and not by page
    // number. That lets a count outlast the page it was made on.
    EXPECT_EQ(screen->getActionCounts().at(1), 1);
    EXPECT_EQ(host.count("deductCurrentUserCurrency"), 0u);
    // The list still holds this category: the new words come at once, further along.
    EXPECT_EQ(host.count("getWordIds"), requests);
    settleRows(general);
    EXPECT_NE(general->getWords()[0].id, before[0].id);
    EXPECT_EQ(general->getActionBlock()->getTitle(), "New words");
    EXPECT_EQ(general->getActionBlock()->getCostLabel()->getString(), "Free");
    auto* drawing = dynamic_cast<GameboardDrawingController*>(
        Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD)->getCurrentController());
    ASSERT_NE(drawing, nullptr);
}

TEST_F(WordSelectScreenTest, APaidCategoryUnlocksOnlyWhenPaidAndAFreePeriodRefreshesBehindTheCover)
{
    // The returned screen is not needed: this starts the game so that a running scene exists for
    // the page built by hand below.
    open("m100");
    frames(200);
    WordListCategory space;
    space.id = 11;
    space.name = "Space";
    space.priceHard = 20;
    engine::RefPtr<CategoryList> page = standalonePage(space);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isLocked());
    EXPECT_NE(page->getChildByTag(CategoryList::kCoverTag), nullptr);
    EXPECT_EQ(page->getActionBlock()->getTitle(), "Unlock words");
    EXPECT_EQ(page->getActionBlock()->getType(), WordSelectAction::ACTION_HARD);
    EXPECT_EQ(page->getActionBlock()->getCostLabel()->getString(), "20");
    EXPECT_FALSE(page->getRow(0)->isEnabled());

    // First the player cannot pay. The press must report failure, name the currency and price in
    // the message, sound the alert and leave both the lock and the balance alone.
    host.answer("canDeductCurrentUserCurrency", {"hard", "20"}, 0);
    host.clearCalls();
    EXPECT_FALSE(page->onActionPressed());
    ASSERT_NE(host.last("showCantDeductMessage"), nullptr);
    EXPECT_EQ(host.last("showCantDeductMessage")->arguments, (std::vector<std::string>{"hard", "20"}));
    EXPECT_EQ(host.last("playSound")->arguments[0], "bad_alert.caf");
    EXPECT_TRUE(page->isLocked());
    EXPECT_EQ(host.count("deductCurrentUserCurrency"), 0u);

    // A refresh period that has begun makes one press free; the page stays locked.
    page->setElapsedRefreshPeriods(1);
    EXPECT_EQ(page->getActionBlock()->getType(), WordSelectAction::ACTION_FREE);
    EXPECT_TRUE(page->onActionPressed());
    EXPECT_EQ(host.count("deductCurrentUserCurrency"), 0u);
    EXPECT_TRUE(page->isLocked());
    EXPECT_EQ(page->getPeriodsUsed(), 1);
    EXPECT_EQ(page->getActionBlock()->getType(), WordSelectAction::ACTION_HARD);
    answerWords();
    settleRows(page.get());

    host.answer("canDeductCurrentUserCurrency", {"hard", "20"}, 1);
    host.clearCalls();
    EXPECT_TRUE(page->onActionPressed());
    ASSERT_NE(host.last("deductCurrentUserCurrency"), nullptr);
    // The last argument tells the host what the money went on and ends with the category's id, 11.
    EXPECT_EQ(host.last("deductCurrentUserCurrency")->arguments,
              (std::vector<std::string>{"hard", "20", "game/category_picked/11/"}));
    // The unlocking may play more than one sound, so the names are gathered and searched instead
    // of looking at the last one.
    const std::vector<std::string> sounds = [&] {
        std::vector<std::string> names;
        for (const RecordedCall& call : host.callsOf("playSound")) {
            names.push_back(call.arguments[0]);
        }
        return names;
    }();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "unlock_sound.caf"), sounds.end());
    EXPECT_FALSE(page->isLocked());
    EXPECT_EQ(page->getChildByTag(CategoryList::kCoverTag), nullptr);
    EXPECT_TRUE(page->getRow(0)->isEnabled());
    EXPECT_EQ(page->getActionBlock()->getTitle(), "New words");
    EXPECT_EQ(page->getActionBlock()->getCostLabel()->getString(), "Free");
}

TEST_F(WordSelectScreenTest, AnswersReachThePageThatAskedAndAGonePageIgnoresItsAnswer)
{
    open("m100");
    frames(200);
    // The screen's own requests are answered first, so the reversed round below deals with the
    // requests of the two new pages.
    answerWords();
    WordListModel* words = Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST);
    ASSERT_NE(words, nullptr);
    WordListCategory nature = words->getCategoryById(7);
    WordListCategory jobs = words->getCategoryById(8);
    engine::RefPtr<CategoryList> first = standalonePage(nature);
    engine::RefPtr<CategoryList> second = standalonePage(jobs);
    first->setActionCount(1);
    second->setActionCount(1);
    first->spinForNewWords();
    second->spinForNewWords();
    ASSERT_NE(first->getRequestId(), second->getRequestId());
    // The second page's answer arrives before the first's. Handing out answers in the order of
    // asking would give each page the other's words, which the tier checks below would reveal.
    answerWords(true);
    settleRows(first.get());
    for (const auto& [page, id] : {std::make_pair(first.get(), 7), std::make_pair(second.get(), 8)}) {
        ASSERT_EQ(page->getWords().size(), 3u);
        for (int tier = 0; tier < 3; ++tier) {
            EXPECT_EQ(tierIds(id, tier).count(page->getWords()[tier].id), 1u)
                << "category " << id << " tier " << tier << " shows word " << page->getWords()[tier].id;
        }
    }

    // A page that goes while its words are asked for abandons the request.
    const std::vector<WordListItem> kept = second->getWords();
    engine::RefPtr<CategoryList> gone = standalonePage(nature);
    gone->setActionCount(1);
    gone->initializeWordlist();
    const int32_t goneRequest = gone->getRequestId();
    ASSERT_TRUE(words->isSignalPending(goneRequest));
    // The scene and the local pointer both hold the page, so it is let go in both places. The
    // frames that follow give a delayed release the chance to happen before the request is looked
    // up.
    gone->removeFromParentAndCleanup(true);
    gone = nullptr;
    frames(2);
    EXPECT_FALSE(words->isSignalPending(goneRequest));
    // The abandoned request is answered all the same, as a slow host would do. The answer has to
    // pass without effect, so the surviving page is checked for its old words.
    answerWords();
    EXPECT_EQ(second->getWords().size(), kept.size());
    EXPECT_EQ(second->getWords()[0].id, kept[0].id);
}

TEST_F(WordSelectScreenTest, TheCountdownTellsTheTimeToTheNextFreeWords)
{
    host.answer("getRuntimeModelIntForKey", {"values.wordlist.reset.enabled"}, 1);
    host.answer("getRuntimeModelIntForKey", {"values.wordlist.reset.secondsDelay"}, 7200);
    host.answer("getRuntimeModelIntForKey", {"values.game.matchSequenceCancel.wordSelect.minMoveCount"}, 2);
    // modTimestamp of m100 is 1734996400000 ms; 3475 s later 3725 s are left of the period.
    host.answer("serverTimeNow", 1734996400.0 + 3475);
    // The host's text is fixed, so the label check shows that the answer is displayed, while the
    // argument check shows that the time was worked out correctly.
    host.answer("formatLocalizedStringWithThreeInts", "New words in 1:2:5");
    WordSelectScreen* screen = open("m100");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getResetDelay(), 7200);
    // About 100 frames have now passed, and the sweep of three pages is still on its way to the
    // general list, so the countdown is current.
    frames(60);
    const RecordedCall* call = host.last("formatLocalizedStringWithThreeInts");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->arguments, (std::vector<std::string>{"Game", "NEW_WORDS_IN", "num1", "1", "num2", "2", "num3", "5"}));
    EXPECT_EQ(screen->getHeaderBlock()->getRefreshLabel()->getString(), "New words in 1:2:5");
    // The general list is free: no countdown over it.
    frames(200);
    EXPECT_FALSE(screen->getHeaderBlock()->isWordRefreshLabelShown());
}

TEST_F(WordSelectScreenTest, TheTutorialShowsOnePageWithItsHintAndNoWayBack)
{
    host.answer("getMatchData", {"m500"}, hostFixture("matches/m500.json"));
    WordSelectScreen* screen = open("m500");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getPages().empty());
    ASSERT_NE(screen->getTutorialList(), nullptr);
    EXPECT_EQ(screen->getTutorialList()->getCategory().id, 1000);
    EXPECT_FALSE(screen->getTutorialList()->getActionBlock()->isVisible());
    ASSERT_NE(screen->getTutorialLabel(), nullptr);
    EXPECT_EQ(screen->getTutorialLabel()->getString(), "Tap a word to draw it!");
    EXPECT_EQ(screen->getHeaderBlock()->getTitle(), "Tutorial");
    EXPECT_FALSE(screen->getNavBar()->getBackButton()->isVisible());
    // With a single page there is nothing to sweep, so input is open from the start instead of
    // being blocked until a sweep ends.
    EXPECT_EQ(screen->getBlocker()->getParent(), nullptr);
    answerWords();
    settleRows(screen->getTutorialList());
    EXPECT_TRUE(screen->getTutorialList()->getWords()[0].loaded);
}

TEST_F(WordSelectScreenTest, TheRecyclePageAsksTheDrawingControllerForAnEarlierDrawing)
{
    host.answer("getShopProducts", {"-1", "102", "false"}, hostFixture("shop/products/-1_102.json"));
    host.answer("isOnline", 1);
    WordSelectScreen* screen = open("m100");
    ASSERT_NE(screen, nullptr);
    // The recycle page makes four pages, whose sweep may take 210 frames, so the usual 200 would
    // not do here.
    frames(250);
    answerWords();
    observe(name::kShowRecycle);
    auto* recycle = dynamic_cast<RecycleList*>(screen->getPages()[0].get());
    ASSERT_NE(recycle, nullptr);
    EXPECT_EQ(recycle->getActionBlock()->getTitle(), "See drawings");
    // The jump is made without animation, and the frames after it let the header take over the new
    // page's title before it is read.
    screen->getPagesLayer()->moveToPage(0, false);
    frames(40);
    EXPECT_EQ(screen->getHeaderBlock()->getTitle(), "Recycle a drawing");
    tap(recycle->getActionBlock());
    EXPECT_EQ(posts, std::vector<std::string>{name::kShowRecycle});
    EXPECT_EQ(host.count("chooseRecycleDrawing"), 1u);
}

// The host's catalogue has no tools here (no shop answer): the drawing screen still comes up.
TEST_F(WordSelectScreenTest, APickedWordReachesTheDrawingControllerWhichShowsTheDrawingScreen)
{
    host.answer("getMatchData", {"m200"}, hostFixture("matches/m200.json"));
    WordSelectScreen* screen = openSettled("m100");
    ASSERT_NE(screen, nullptr);
    CategoryList* general = category(screen, 2);
    settleRows(general);
    // Copied before the tap, since the pick leads away from this screen and the word is still
    // needed for comparison afterwards.
    const WordListItem picked = general->getWords()[1];
    tap(general->getRow(1));
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    auto* drawing = dynamic_cast<GameboardDrawingController*>(model->getCurrentController());
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(drawing->isWordChosen());
    EXPECT_EQ(model->word, picked.word);
    EXPECT_EQ(model->currentWord.id, picked.id);
    frames(40);
    ScreenManager* screens = ScreenManager::sharedManager();
    AbstractScreen* drawingScreen = screens->getCreatedScreen(ScreenID::GAMEBOARD_DRAWING);
    ASSERT_NE(drawingScreen, nullptr);
    EXPECT_EQ(screens->getNavController()->getCurrentNode(), drawingScreen);
    // The controller knows its screen through the view interface. The cast gives the screen's
    // interface pointer, so that two pointers of the same type are compared.
    EXPECT_EQ(drawing->getView(), dynamic_cast<IGameboardView*>(drawingScreen));
    DrawingArea* area = SharedDrawingArea::get();
    EXPECT_TRUE(area->hasDrawingTarget());

    // Gone, the drawing screen no longer receives what the canvas records.
    model->setState(GameboardModel::STATE_MATCH_GUESS, true);
    frames(40);
    EXPECT_NE(screens->getNavController()->getCurrentNode(), drawingScreen);
    EXPECT_FALSE(area->hasDrawingTarget());
}

TEST_F(WordSelectScreenTest, TheLatestScreenAskedForDuringASlideIsTheOneShown)
{
    host.answer("getMatchData", {"m200"}, hostFixture("matches/m200.json"));
    WordSelectScreen* wordSelect = open("m100");
    ASSERT_NE(wordSelect, nullptr);
    frames(200);
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    NavigationController* navigation = ScreenManager::sharedManager()->getNavController();

    // The guess slides in; before it is over the player is back at the word choice.
    model->setState(GameboardModel::STATE_MATCH_GUESS, true);
    // Three frames are enough for the slide to have begun and too few for it to end, which the
    // next check makes sure of; otherwise the second change of state would not fall into a slide.
    frames(3);
    ASSERT_TRUE(navigation->isInTransition());
    // Fetched before the state changes again, because afterwards the model's current controller is
    // the drawing one and this one could not be reached for the checks at the end.
    AbstractGameboardController* guessing = model->getCurrentController();
    model->setState(GameboardModel::STATE_MATCH_WORD_SELECT, true);
    frames(90);
    EXPECT_FALSE(navigation->isInTransition());
    EXPECT_EQ(navigation->getCurrentNode(), wordSelect);
    // The guess screen must not stay behind in the navigation: a slide that was overtaken leaves a
    // single node, the word choice.
    EXPECT_EQ(navigation->getNodeCount(), 1u);
    EXPECT_NE(dynamic_cast<GameboardDrawingController*>(model->getCurrentController()), nullptr);
    // The guessing mode has ended and no screen is its view any more.
    EXPECT_FALSE(guessing->isActive());
    EXPECT_EQ(guessing->getView(), nullptr);
    EXPECT_FALSE(wordSelect->getPages().empty());
}

TEST_F(WordSelectScreenTest, TheHeaderAndTheButtonFadeAsEachPagePasses)
{
    WordSelectScreen* screen = openSettled("m100");
    ASSERT_NE(screen, nullptr);
    PagedScrollLayer* layer = screen->getPagesLayer();
    // Opacity falls from 255 on a page to 0 halfway to the next and rises again. At 1.75 the
    // nearest page is a quarter away, half of the way to the midpoint, so half of 255 remains,
    // about 127; the checks allow 1 for rounding.
    const struct {
        float position;
        int opacity; // of the header and of the current page's button
    } rows[] = {{2.0f, 255}, {1.75f, 127}, {1.5f, 0}, {1.25f, 127}, {1.0f, 255}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position);
        // Content moves left as the position grows, hence the minus sign: position 1.5 is one and
        // a half page widths to the left. The scroll handler is then called by hand, so that the
        // fade is worked out for exactly this offset.
        layer->setContentOffset(engine::Vec2(-row.position * layer->getPageWidth(), 0));
        screen->onScrolled();
        EXPECT_NEAR(screen->getHeaderBlock()->getOpacity(), row.opacity, 1);
        const int current = layer->getCurrentPage();
        EXPECT_NEAR(screen->getPages()[current]->getActionBlock()->getOpacity(), row.opacity, 1);
        // The buttons take turns: whichever page counts as current, its button alone is visible,
        // even halfway between two pages where it has faded to nothing.
        for (int i = 0; i < int(screen->getPages().size()); ++i) {
            EXPECT_EQ(screen->getPages()[i]->getActionBlock()->isVisible(), i == current);
        }
        // Lower as it fades: the header sinks.
        EXPECT_LE(screen->getHeaderBlock()->getPosition().y, screen->headerPositionY());
    }
}

TEST_F(WordSelectScreenTest, ALanguageChangeRebuildsThePagesAndKeepsTheButtonsUsed)
{
    WordSelectScreen* screen = openSettled("m100");
    ASSERT_NE(screen, nullptr);
    CategoryList* general = category(screen, 2);
    settleRows(general);
    tap(general->getActionBlock());
    settleRows(general);
    ASSERT_EQ(screen->getActionCounts().at(1), 1);
    // Held, so that a rebuilt page cannot take its place in memory.
    engine::RefPtr<CategoryList> before(general);

    // A notification that names no locale must change nothing, so the same page object has to be
    // there afterwards.
    GameboardNotification change;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kLocaleChange, &change);
    EXPECT_EQ(category(screen, 2), general);

    change.locale = "en";
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kLocaleChange, &change);
    ASSERT_EQ(screen->getPages().size(), 3u);
    CategoryList* rebuilt = category(screen, 2);
    EXPECT_NE(rebuilt, general);
    // The page is new but the press made before the change still counts, so changing the language
    // does not hand the player a fresh start.
    EXPECT_EQ(rebuilt->getActionCount(), 1);
    EXPECT_EQ(Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH)->locale, "en");
    // The rebuilt pages are swept again, and 200 frames are enough for the 165 that three pages
    // may take.
    frames(200);
    EXPECT_TRUE(screen->isSweepDone());
}

} // namespace

// screens/WordSelectScreen.h
#pragma once

// Where the drawer of a match turn picks the word (screen 3). Under the navigation and balance
// bars, a header names the current page and, below it, pages slide sideways: the recycle page
// when the shop offers recycling, then one page per category the word list draws from the
// match's shared seed (two drawn categories and the general list), so both players' devices
// offer the same words. Each appearance rebuilds the pages and sweeps through them, input
// blocked, to land on the general list; then the player pages by dragging, by the header's
// arrows or by tapping either side of the page dots. A category page's action button gives new
// words or unlocks a paid category (CategoryList); how often it was used per category survives
// a language change, which rebuilds the pages, and is forgotten when the screen goes.
//
// In the tutorial match there is one page, the tutorial category's, with a hint and no paging.
// A countdown under the header tells, on a page that is not free, when the next free words
// come: every `resetDelay` seconds since the match last changed a new refresh period begins,
// which makes one press of each page's button free. Picking a word posts
// "GameboardNotification_SelectWord"; the drawing controller takes it and shows its screen.

#include "screens/AbstractScreen.h"
#include "ui/IPagedScrollLayerDelegate.h"

#include "platform/engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class BalanceInfoBar;
class BlockerNode;
class CategoryList;
class GameboardNavBar;
class GameboardNotification;
class PageControl;
class PagedScrollLayer;
class UIControl;
class WordSelectHeader;
class WordSelectScreenList;
namespace engine {
class LabelTTF;
class Sprite;
}

class WordSelectScreen : public AbstractScreen, public IPagedScrollLayerDelegate {
public:
    static constexpr float kSweepPauseSeconds = 0.6f;
    static constexpr float kRefreshLabelSeconds = 0.5f;
    static constexpr float kHeaderFadeSeconds = 0.5f;
    static constexpr int kBlockerZ = 1000;
    // Shows or hides the game's background (the game view's, which the screens cannot reach).
    using BackgroundSwitch = void (*)(bool visible);

    static WordSelectScreen* create();
    void setBackgroundSwitch(BackgroundSwitch value) { backgroundSwitch = value; }

    bool init() override;
    void screenWillAppear() override;
    void screenDidAppear() override;
    void screenDidDisappear() override;

    void loadCategoryScrollLayer();
    void unloadCategoryScrollLayer();
    void createPageControl();
    void loadTutorial();
    void unloadTutorial();
    void blockInteraction();
    void unblockInteraction();
    void setFirstPageVisible();
    float headerPositionY() const;
    void animateHeader(float position);
    void scheduledAnimateHeader(float dt);
    void updateHeader(int page);
    void updateWordRefreshLabel();
    int getElapsedSeconds() const;
    void scrollToNextPage();
    void scrollToPreviousPage();
    bool showBackButton() const;
    void onLocaleChange(GameboardNotification* notification);
    void actionPressed(engine::Ref* sender, unsigned event);
    void onScrollStart() override;
    void onScrolled() override;

    WordSelectHeader* getHeaderBlock() const { return headerBlock.get(); }
    PagedScrollLayer* getPagesLayer() const { return pagesLayer.get(); }
    PageControl* getPageControl() const { return pageControl.get(); }
    GameboardNavBar* getNavBar() const { return navBar.get(); }
    BalanceInfoBar* getBalanceBar() const { return balanceBar.get(); }
    BlockerNode* getBlocker() const { return blocker.get(); }
    const std::vector<engine::RefPtr<WordSelectScreenList>>& getPages() const { return pages; }
    CategoryList* getTutorialList() const { return tutorialList.get(); }
    engine::LabelTTF* getTutorialLabel() const { return tutorialLabel.get(); }
    int getCurrentPage() const { return currentPage; }
    int32_t getResetDelay() const { return resetDelay; }
    bool isSweepDone() const { return sweepDone; }
    const std::map<int32_t, int32_t>& getActionCounts() const { return actionCounts; }
    UIControl* getPageControlLeft() const { return pageControlLeft.get(); }
    UIControl* getPageControlRight() const { return pageControlRight.get(); }

private:
    WordSelectScreen() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    void createHeader();
    void startSweep();
    void endSweep();
    void onPageControlLeft(engine::Ref* sender, unsigned event);
    void onPageControlRight(engine::Ref* sender, unsigned event);
    void updateArrows(std::uint8_t headerOpacity);
    void trackPageShown(int page);

    int32_t resetDelay = 0;
    engine::RefPtr<BlockerNode> blocker;
    engine::RefPtr<PagedScrollLayer> pagesLayer;
    std::vector<engine::RefPtr<WordSelectScreenList>> pages;
    engine::RefPtr<PageControl> pageControl;
    engine::RefPtr<UIControl> pageControlLeft;
    engine::RefPtr<UIControl> pageControlRight;
    engine::RefPtr<CategoryList> tutorialList;
    engine::RefPtr<engine::LabelTTF> tutorialLabel;
    engine::RefPtr<engine::Sprite> tutorialArrow;
    engine::RefPtr<GameboardNavBar> navBar;
    engine::RefPtr<BalanceInfoBar> balanceBar;
    engine::RefPtr<WordSelectHeader> headerBlock;
    int currentPage = -1;
    std::uint8_t shownPagesMask = 255;
    bool firstPageVisible = false;
    bool sweepDone = false;
    // The arrows come once the sweep is over, then follow the header's fading.
    bool arrowsAllowed = false;
    bool arrowsIn = false;
    std::uint8_t lastHeaderOpacity = 0;
    float headerAnimTime = 0;
    std::map<int32_t, int32_t> actionCounts;
    BackgroundSwitch backgroundSwitch = nullptr;
};

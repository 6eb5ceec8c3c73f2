// ui/PagedScrollLayer.h
#pragma once

// Horizontal pages of one width, side by side, shown through a view (often wider than a page,
// so the neighbours peek in). The current page is centred in the view; the position is counted
// in pages, fractional while the pages move (0 the first page, 1.5 halfway from the second to
// the third).
//
// A drag moves the pages with the finger; on release they snap to a page: the next or previous
// one when the finger was flicked faster than the flick speed, otherwise the nearest. Moves to
// a page take `kPageMoveSeconds` with an ease-out. The delegate hears when a drag begins and
// every time the pages move.

#include "ui/IPagedScrollLayerDelegate.h"
#include "ui/ScrollableLayer.h"

#include <vector>

class PagedScrollLayer : public ScrollableLayer {
public:
    static constexpr float kPageMoveSeconds = 0.3f;
    // Points per second.
    static constexpr float kFlickSpeed = 300;

    static PagedScrollLayer* create(float pageWidth, const engine::Size& viewSize);
    using ScrollableLayer::init;
    bool init(float pageWidth, const engine::Size& viewSize);

    void addPage(engine::Node* page);
    void removeAllPages();
    std::size_t getPageCount() const { return pages.size(); }
    engine::Node* getPage(std::size_t index) const;
    void setPageVisible(std::size_t index, bool visible);
    float getPageWidth() const { return pageWidth; }

    float getCurrentPosition() const;
    int getCurrentPage() const;
    // Out-of-range pages are taken as the nearest end.
    void moveToPage(int page, bool animated);
    bool isMovingToPage() const { return moveDuration > 0; }

    void setDelegate(IPagedScrollLayerDelegate* value) { delegate = value; }

    bool touchBegan(engine::Touch* touch) override;
    void update(float dt) override;

protected:
    PagedScrollLayer() = default;
    void scrollDidStart() override;
    void scrollDidMove() override;
    void dragDidEnd(const engine::Vec2& releaseVelocity) override;
    void releasedWithoutDrag() override;

private:
    void layoutPages();

    std::vector<engine::RefPtr<engine::Node>> pages;
    IPagedScrollLayerDelegate* delegate = nullptr;
    float pageWidth = 0;
    float moveFrom = 0;
    float moveTo = 0;
    float moveElapsed = 0;
    float moveDuration = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};

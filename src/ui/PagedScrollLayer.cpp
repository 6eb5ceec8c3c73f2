/*
 * Places pages side by side in the inherited container and replaces free coasting with a timed
 * move that ends on a page. A release or a direct request sets the start, target and duration of
 * the move, and each frame update then advances it. Page n is shown at offset −n × page width, so
 * moving forward makes the offset more negative. A duration above zero is the only sign that a
 * move is running.
 */
#include "ui/PagedScrollLayer.h"

#include <algorithm>
#include <cmath>

using engine::Size;
using engine::Vec2;

PagedScrollLayer* PagedScrollLayer::create(float width, const Size& viewSize)
{
    return engine::createAutoreleased<PagedScrollLayer>(width, viewSize);
}

bool PagedScrollLayer::init(float width, const Size& viewSize)
{
    // The page width is later a divisor, so zero or less is refused.
    if (width <= 0 || !ScrollableLayer::init(viewSize, true, false)) {
        return false;
    }
    pageWidth = width;
    setScrollBarsShown(false, false);
    layoutPages();
    return true;
}

void PagedScrollLayer::addPage(engine::Node* page)
{
    if (!page) {
        return;
    }
    pages.push_back(page);
    getContainer()->addChild(page);
    layoutPages();
}

void PagedScrollLayer::removeAllPages()
{
    for (const auto& page : pages) {
        page->removeFromParentAndCleanup(true);
    }
    pages.clear();
    layoutPages();
}

engine::Node* PagedScrollLayer::getPage(std::size_t index) const
{
    return index < pages.size() ? pages[index].get() : nullptr;
}

void PagedScrollLayer::setPageVisible(std::size_t index, bool visible)
{
    if (index < pages.size()) {
        pages[index]->setVisible(visible);
    }
}

void PagedScrollLayer::layoutPages()
{
    const Size view = getViewSize();
    // Page i is centred in the view at offset −i × pageWidth; the content is sized so that the
    // scrolling range is exactly the first to the last page.
    const float margin = (view.width - pageWidth) / 2;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::Node* page = pages[i].get();
        const engine::Rect box = page->boundingBox();
        // Adding this difference back puts the box's lower left corner at the computed spot,
        // whatever the page's anchor. With a view of 320 and pages of 200 the margin is 60, so a
        // box 180 wide on page 1 starts at 60 + 200 + 10 = 270.
        const Vec2 boxToPosition = page->getPosition() - box.origin;
        page->setPosition(Vec2(margin + float(i) * pageWidth + (pageWidth - box.size.width) / 2, 0) + boxToPosition);
    }
    // Counting at least one page keeps empty content as wide as the view. Three pages of 200 in a
    // view of 320 give 720, so the lowest offset is 320 − 720 = −400, which is page 2.
    const float count = float(std::max<std::size_t>(1, pages.size()));
    const Vec2 offset = getContentOffset();
    setScrollContentSize(Size(view.width + (count - 1) * pageWidth, view.height));
    setContentOffset(offset);
}

float PagedScrollLayer::getCurrentPosition() const
{
    return -getContentOffset().x / pageWidth;
}

int PagedScrollLayer::getCurrentPage() const
{
    const int last = int(pages.empty() ? 0 : pages.size() - 1);
    return std::min(last, std::max(0, int(std::floor(getCurrentPosition() + 0.5f))));
}

void PagedScrollLayer::moveToPage(int page, bool animated)
{
    const int last = int(pages.empty() ? 0 : pages.size() - 1);
    const float target = -float(std::min(last, std::max(0, page))) * pageWidth;
    stopMoving();
    if (!animated) {
        // Ends a running move; otherwise the next update would pull the content back onto its
        // path.
        moveDuration = 0;
        setContentOffset(Vec2(target, getContentOffset().y));
        return;
    }
    moveFrom = getContentOffset().x;
    moveTo = target;
    moveElapsed = 0;
    moveDuration = kPageMoveSeconds;
}

bool PagedScrollLayer::touchBegan(engine::Touch* touch)
{
    if (!ScrollableLayer::touchBegan(touch)) {
        return false;
    }
    // A finger stops a page move where it is; the release snaps again.
    moveDuration = 0;
    return true;
}

void PagedScrollLayer::update(float dt)
{
    // The base measures the drag velocity here. During a page move its own coasting is off, so the
    // two do not both move the container.
    ScrollableLayer::update(dt);
    if (moveDuration <= 0 || dt <= 0) {
        return;
    }
    moveElapsed = std::min(moveDuration, moveElapsed + dt);
    const float t = moveElapsed / moveDuration;
    // Cubic ease-out: at half the time, 1 − 0.125 = 0.875 of the way is covered.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    const float x = t >= 1 ? moveTo : moveFrom + (moveTo - moveFrom) * eased;
    // Cleared before the content moves, so a delegate called from there sees the move as finished,
    // and a new move it starts is kept.
    if (t >= 1) {
        moveDuration = 0;
    }
    moveContentTo(Vec2(x, getContentOffset().y));
}

void PagedScrollLayer::scrollDidStart()
{
    if (delegate) {
        delegate->onScrollStart();
    }
}

void PagedScrollLayer::scrollDidMove()
{
    if (delegate) {
        delegate->onScrolled();
    }
}

void PagedScrollLayer::dragDidEnd(const Vec2& releaseVelocity)
{
    const float position = getCurrentPosition();
    int page = int(std::floor(position + 0.5f));
    // The offset moves opposite to the page number.
    if (releaseVelocity.x < -kFlickSpeed) {
        page = int(std::floor(position)) + 1;
    } else if (releaseVelocity.x > kFlickSpeed) {
        page = int(std::ceil(position)) - 1;
    }
    moveToPage(page, true);
}

void PagedScrollLayer::releasedWithoutDrag()
{
    // A touch that caught the pages between two of them lets them settle on the nearest.
    if (getCurrentPosition() != float(getCurrentPage())) {
        moveToPage(getCurrentPage(), true);
    }
}

/*
 * Runs a pull-down colour palette: a row of ink swatches under the top bar, with a panel of shop
 * button, promotion and owned inks that comes down behind it. Row and panel hang on one header
 * node, so moving that node's y opens or closes everything, and a clip hides what lies above the
 * top edge. The controller fills the view with inks and products; a chosen ink goes out as a
 * colour notification. Touches either drag the header, scroll the grid or count as taps, and after
 * a drag or a tap the per-frame update lets a spring carry the header to its target. Deferred
 * work, such as a purchase, runs when that spring comes to rest.
 */
#include "screens/DrawingControlColors.h"

#include "model/ViewMetrics.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/DrawingColorsController.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "screens/IBlocker.h"
#include "ui/TouchPriority.h"
#include "ui/UIList.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStep = 0.01f;
// At most 20 steps of 0.01 s, so one frame never simulates more than 0.2 s of motion.
constexpr int kMaxStepsPerFrame = 20;
constexpr float kSpring = 512;
constexpr float kDamping = 29.415642f;
constexpr float kRestTolerance = 0.001f;
constexpr int kMaxBlockerOpacity = 125;
const engine::Color4B kRowColour{250, 250, 250, 255};
const engine::Color4B kPanelColour{244, 244, 244, 255};

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

} // namespace

DrawingControlColors* DrawingControlColors::create(IBlocker* blocker)
{
    return engine::createAutoreleased<DrawingControlColors>(blocker);
}

// The controller is reference counted and a pending purchase callback holds it too, so it is
// disconnected here rather than left to its own destruction, as it was given a pointer to this
// view.
DrawingControlColors::~DrawingControlColors()
{
    if (controller) {
        controller->disconnectNotifications();
    }
}

bool DrawingControlColors::init(IBlocker* owner)
{
    if (!engine::Layer::init()) {
        return false;
    }
    blocker = owner;
    unit = ViewMetrics::scaleFactor;
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    rowHeight = ViewMetrics::drawingControlColorHeight > 0 ? ViewMetrics::drawingControlColorHeight : 40 * unit;
    // The y axis points up and header positions are those of the row's lower edge. With a window
    // 1000 high, a top bar of 100 and a row of 80, topEdge is 900 and the closed position maxY is
    // 820. minY, the open position, equals maxY until updateDisplayList has measured the panel.
    topEdge = window.height - ViewMetrics::topBarHeight;
    maxY = topEdge - rowHeight;
    minY = maxY;
    target = maxY;
    contentSizeCollapsed = engine::Size(window.width, rowHeight);
    contentSizeExpanded = contentSizeCollapsed;
    setContentSize(window);

    // The clip ends at the top edge. The panel sits above the row inside the header, so while the
    // header is up the panel is cut off, and it appears as the header moves down.
    clip = engine::ClippingRectNode::create(engine::Size(window.width, topEdge));
    addChild(clip.get());
    header = engine::Node::create();
    header->setPosition(0, maxY);
    clip->addChild(header.get());

    panelBackground = engine::LayerColor::create(kPanelColour, window.width, 0);
    panelBackground->setPosition(0, rowHeight);
    header->addChild(panelBackground.get(), 0);
    rowBackground = engine::LayerColor::create(kRowColour, window.width, rowHeight);
    header->addChild(rowBackground.get(), 1);

    customRow = UIList::create(UIList::Orientation::Horizontal, swatchSpacing());
    customRow->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    for (int i = 0; i < kSwatches; ++i) {
        ColorSwatch* swatch = ColorSwatch::create();
        swatches.emplace_back(swatch);
        customRow->addChild(swatch);
    }
    header->addChild(customRow.get(), 2);
    caret = engine::Sprite::createWithSpriteFrameName("UIAtlas/DrawingPalette-Caret.png");
    if (caret) {
        caret->setAnchorPoint(engine::Vec2(0.5f, 0));
        caret->setVisible(false);
        header->addChild(caret.get(), 3);
    }

    const float shopHeight = ViewMetrics::inventoryShopButonHeight > 0 ? ViewMetrics::inventoryShopButonHeight : 48 * unit;
    const float promoHeight = ViewMetrics::inventoryPromoButonHeight > 0 ? ViewMetrics::inventoryPromoButonHeight : 72 * unit;
    shopButton = DrawingControlShopButton::create(engine::Size(window.width, shopHeight));
    promo = DrawingControlPromoColor::create(engine::Size(window.width, promoHeight));
    inventoryGrid = DrawingControlInventoryColors::create(window.width);
    header->addChild(shopButton.get(), 1);
    header->addChild(promo.get(), 1);
    header->addChild(inventoryGrid.get(), 1);
    promo->setVisible(false);
    layoutRow();
    updateDisplayList();
    setMenuElementsVisible(false);

    setTouchEnabled(true);
    // Made last, so that the view it receives already has its row, buttons and grid.
    controller = DrawingColorsController::create();
    controller->initWithView(this);
    return true;
}

float DrawingControlColors::swatchSpacing() const
{
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    // Leaves the gaps from a width of 10.5 swatches shared among ten: at width 750 and swatch size
    // 60 that is (750 - 630) / 10 = 12. On a narrow window the gap stops at zero instead of making
    // swatches overlap.
    return std::max(0.0f, (width - 10.5f * ColorSwatch::swatchSize()) / 10);
}

void DrawingControlColors::registerWithTouchDispatcher()
{
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriorityPalette, true);
}

void DrawingControlColors::onEnter()
{
    engine::Layer::onEnter();
    engine::Director::sharedDirector()->getScheduler().scheduleUpdate(this, 0, false);
}

void DrawingControlColors::onExit()
{
    engine::Director::sharedDirector()->getScheduler().unscheduleUpdate(this);
    engine::Layer::onExit();
}

// --- Forwarded to the controller

void DrawingControlColors::setToolCategory(int category)
{
    controller->setToolCategory(category);
}

void DrawingControlColors::clearCache()
{
    controller->clearCache();
}

void DrawingControlColors::refreshView()
{
    controller->refreshView(false);
}

std::string DrawingControlColors::getSelectedVisualId() const
{
    // The shop data's marker for "no visual" is turned into an empty string here, so receivers of
    // the notification need not know the marker.
    return currentBrush.visualId == CSMAbstractShopItemVO::kEmpty ? std::string() : currentBrush.visualId;
}

// --- What the controller fills

void DrawingControlColors::resetHeaderShaderPosition()
{
    customRow->stopAllActions();
    layoutRow();
}

void DrawingControlColors::setPromoData(const CSMShopProductVO& product, const std::vector<CSMShopProductVO>& inks)
{
    promo->dataProvider(product, inks);
    // The promotion takes room in the panel only when it has a product, so the stack and the open
    // position are measured again.
    updateDisplayList();
}

// The list passed in is not used; the grid is filled with the controller's filtered data. The menu
// is sent to its closed position and the panel hidden at once, without waiting for the spring, so
// the change of inks is not seen.
void DrawingControlColors::setInventoryPalette(const std::vector<CSMInventoryItemVO>&, const std::string& asset)
{
    inventoryGrid->resetGridPosition();
    closeMenu();
    inventoryGrid->setInventoryData(controller->getInventoryFilteredData(), asset);
    updateDisplayList();
    setMenuElementsVisible(false);
}

void DrawingControlColors::setShopButtonData(const CSMShopProductVO& tool)
{
    shopButton->setData(tool);
}

void DrawingControlColors::setCustomPalette(const std::vector<CSMInventoryItemVO>& inks, const std::string& asset,
    bool selectFirst, bool animate, bool categoryChanged)
{
    // Stored before any animation, because transitionComplete fills the swatches from these two
    // fields when the animation ends.
    customInks = inks;
    swatchAsset = asset;
    customRow->stopAllActions();
    if (inks.empty()) {
        // Nothing to draw with: the row shows empty swatches rather than the last tool's inks.
        currentBrush = CSMInventoryItemVO();
        transitionComplete();
        return;
    }
    // The first ink is the fallback: it stays chosen when the ink remembered for the current tool
    // is no longer in the list.
    CSMInventoryItemVO chosen = inks.front();
    if (!selectFirst) {
        const std::string remembered
            = controller->getCurrentInkKeyForToolKey(controller->getCurrentToolProduct().productKey);
        for (const CSMInventoryItemVO& ink : inks) {
            if (ink.productKey == remembered) {
                chosen = ink;
                break;
            }
        }
    }
    if (!animate) {
        setCurrentBrushData(chosen);
        transitionComplete();
        return;
    }
    // One slot of the row, swatch plus gap: 60 + 12 = 72. Swatch 0 is a spare at the left end,
    // normally hidden. Sliding the row by one step brings it to where swatch 1 stood;
    // transitionComplete then hides it, writes the same ink into swatch 1 and puts the row back,
    // so the end of the slide shows no jump.
    const float step = ColorSwatch::swatchSize() + swatchSpacing();
    swatches[0]->setInventoryVO(inks.front(), swatchAsset);
    if (!categoryChanged) {
        // The new ink slides in from the left.
        swatches[0]->setVisible(true);
        customRow->runAction(engine::Sequence::create({
            engine::MoveBy::create(0.25f, engine::Vec2(step, 0)),
            engine::CallFunc::create([this] { transitionComplete(); }),
        }));
    } else {
        swatches[0]->setVisible(false);
        for (int i = 1; i < kSwatches; ++i) {
            const size_t ink = size_t(i - 1);
            swatches[size_t(i)]->setInventoryVO(ink < inks.size() ? inks[ink] : CSMInventoryItemVO(), swatchAsset);
        }
        layoutRow();
        // The swatches pop up from scale 0 one after another, swatch i starting after i * 0.025 s,
        // so swatch 4 waits 0.1 s. Only the last one carries the final call, as it finishes after
        // the others.
        for (int i = 0; i < kSwatches; ++i) {
            ColorSwatch* swatch = swatches[size_t(i)].get();
            swatch->stopAllActions();
            swatch->setScale(0);
            std::vector<engine::FiniteTimeAction*> steps = {
                engine::DelayTime::create(i * 0.025f),
                engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)),
            };
            if (i == kSwatches - 1) {
                steps.push_back(engine::CallFunc::create([this] { transitionComplete(); }));
            }
            swatch->runAction(engine::Sequence::create(steps));
        }
    }
    // The brush changes as the animation starts, so drawing uses the new ink without waiting for
    // it.
    setCurrentBrushData(chosen);
}

void DrawingControlColors::setCurrentBrushData(const CSMInventoryItemVO& item)
{
    currentBrush = item;
    GameboardNotification notification;
    notification.categoryId = controller->getToolCategory();
    notification.color = unsigned(item.hexColor);
    notification.toolId = item.toolId;
    notification.visualId = getSelectedVisualId();
    // The notification is a local object, so a receiver must copy what it needs and not keep the
    // pointer.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        GameboardNotificationName::kColorSelect, &notification);
    controller->saveCurrentInkKey(item.productKey);
}

// --- The header row

void DrawingControlColors::transitionComplete()
{
    swatches[0]->setVisible(false);
    for (int i = 1; i < kSwatches; ++i) {
        const size_t ink = size_t(i - 1);
        ColorSwatch* swatch = swatches[size_t(i)].get();
        swatch->stopAllActions();
        swatch->setScale(1);
        swatch->setInventoryVO(ink < customInks.size() ? customInks[ink] : CSMInventoryItemVO(), swatchAsset);
    }
    layoutRow();
    refreshCaret(currentBrush.isSet());
}

void DrawingControlColors::layoutRow()
{
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    const float side = ColorSwatch::swatchSize();
    const float spacing = swatchSpacing();
    customRow->setSpacing(spacing);
    customRow->updateLayout();
    // Half a slot left of the middle, to make up for the spare swatch at the left end: at width
    // 750, size 60 and gap 12 the row is centred at 339 instead of 375.
    customRow->setPosition((width - side - spacing) / 2, rowHeight / 2);
}

// Moves the caret under the first swatch holding the current brush, and hides it when no swatch
// does. The position goes through world space because the row and the caret are children of the
// header with different origins. With `bounce` the swatch also jumps and the tap sound plays.
void DrawingControlColors::refreshCaret(bool bounce)
{
    if (!caret) {
        return;
    }
    for (int i = 1; i < kSwatches; ++i) {
        ColorSwatch* swatch = swatches[size_t(i)].get();
        if (!currentBrush.isSet() || swatch->getInventoryVO().productKey != currentBrush.productKey) {
            continue;
        }
        const engine::Vec2 under = header->convertToNodeSpace(
            customRow->convertToWorldSpace(swatch->getPosition() - engine::Vec2(0, ColorSwatch::swatchSize() / 2)));
        caret->setVisible(true);
        caret->stopAllActions();
        caret->runAction(engine::MoveTo::create(0.2f, engine::Vec2(under.x, 0)));
        if (bounce) {
            swatch->stopAllActions();
            swatch->runAction(engine::Sequence::create({
                engine::EaseOut::create(engine::ScaleTo::create(0.1f, 1.4f), 0.4f),
                engine::EaseOut::create(engine::ScaleTo::create(0.1f, 0.8f), 0.4f),
                engine::EaseOut::create(engine::ScaleTo::create(0.03f, 1.0f), 0.4f),
            }));
            host().playSound("tap_button.caf", "");
        }
        return;
    }
    caret->setVisible(false);
}

// --- The expanded panel

void DrawingControlColors::updateDisplayList()
{
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    float y = rowHeight;
    shopButton->setPosition(0, y);
    y += shopButton->getContentSize().height;
    const bool withPromo = promo->getDataProvider().isSet();
    promo->setVisible(withPromo && isPanelOpen());
    if (withPromo) {
        promo->setPosition(0, y);
        y += promo->getContentSize().height;
    }
    const float footer = ViewMetrics::footerHeight;
    // The grid may take what is left above the footer and a margin of 40 units. With maxY 820, 120
    // used by the buttons, a footer of 50 and unit 1, room is 610; a taller grid is cut to that
    // and scrolls, and minY becomes 820 - 730 = 90, exactly footer plus margin.
    const float room = maxY - (y - rowHeight) - footer - 40 * unit;
    inventoryGrid->setHeight(std::max(0.0f, std::min(inventoryGrid->getContentHeight(), room)));
    inventoryGrid->setPosition(0, y);
    y += inventoryGrid->getHeight();
    const float expanded = y - rowHeight;
    panelBackground->setContentSize(engine::Size(width, expanded));
    minY = maxY - expanded;
    contentSizeExpanded = engine::Size(width, rowHeight + expanded);
    // The open position may just have moved, so an opening in progress heads for the new one.
    if (menuState == kOpening || menuState == kOpen) {
        target = minY;
    }
}

void DrawingControlColors::setMenuElementsVisible(bool visible)
{
    panelBackground->setVisible(visible);
    shopButton->setVisible(visible);
    inventoryGrid->setVisible(visible);
    promo->setVisible(visible && promo->getDataProvider().isSet());
}

// Also called with the menu already open, to spring the header back after a drag; the sound plays
// only from the closed state.
void DrawingControlColors::openMenu()
{
    if (menuState == kOpening) {
        return;
    }
    if (menuState == kClosed) {
        host().playSound("palette_draw_opens.caf", "");
    }
    menuState = kOpening;
    setMenuElementsVisible(true);
    if (blocker) {
        blocker->blockerEnabled(true);
    }
    signalOpened.Emit();
    target = minY;
    // A starting push of half the distance per second: from 820 to 90 that is -365, downwards.
    velocity = (target - getHeaderY()) / 2;
}

// Called on a closed menu it still enters kClosing, without the sound. The spring then brings back
// a header that was dragged a little, and its coming to rest is what runs a waiting closeCallback.
void DrawingControlColors::closeMenu()
{
    if (menuState == kClosing) {
        return;
    }
    if (menuState != kClosed) {
        host().playSound("palette_draw_closes.caf", "");
    }
    menuState = kClosing;
    if (blocker) {
        blocker->blockerEnabled(false);
    }
    signalClosed.Emit();
    target = maxY;
    velocity = (target - getHeaderY()) / 2;
}

void DrawingControlColors::moveHeaderTo(float y)
{
    header->setPosition(0, y);
}

// --- Gesture

bool DrawingControlColors::inside(const engine::Node* node, const engine::Touch* touch) const
{
    if (!node || !node->isVisible()) {
        return false;
    }
    const engine::Vec2 at = node->convertTouchToNodeSpace(touch);
    const engine::Size size = node->getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

// Gives the swatch for a touch within the row's height, or -1. Swatch 0, the spare, is never
// returned.
int DrawingControlColors::swatchIndexAt(const engine::Touch* touch) const
{
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    if (at.y < getHeaderY() || at.y > getHeaderY() + rowHeight) {
        return -1;
    }
    // The nearest swatch along the row, so the gaps between swatches count too.
    int best = -1;
    // A touch one swatch width or more from every centre hits nothing. With size 60 and gap 12 the
    // middle of a gap is 36 from both neighbours, and the lower index wins the tie.
    float bestDistance = ColorSwatch::swatchSize();
    for (int i = 1; i < kSwatches; ++i) {
        const engine::Vec2 centre = swatches[size_t(i)]->convertToWorldSpaceAR(engine::Vec2());
        const float distance = std::fabs(convertToNodeSpace(centre).x - at.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void DrawingControlColors::clearHighlights()
{
    for (const engine::RefPtr<ColorSwatch>& swatch : swatches) {
        swatch->setHighlighted(false);
    }
    shopButton->setHighlighted(false);
    promo->setHighlighted(false);
}

// Claims touches on the row, on a strip 50 units wide and 20 high just below its middle, and on
// the panel unless the menu is closed; others are left to the layers beneath. The starting
// positions are stored so that later moves are measured from them and not added up.
bool DrawingControlColors::touchBegan(engine::Touch* touch)
{
    if (!interactive || !isVisible()) {
        return false;
    }
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    const float width = getContentSize().width;
    const float headerY = getHeaderY();
    const bool inRow = at.y >= headerY && at.y <= headerY + rowHeight && at.x >= 0 && at.x <= width;
    const bool inStrip = std::fabs(at.x - width / 2) <= 25 * unit && at.y >= headerY - 20 * unit && at.y < headerY;
    const bool inPanel = menuState != kClosed && at.y >= headerY && at.y <= topEdge;
    if (!inRow && !inStrip && !inPanel) {
        return false;
    }
    startPoint = at;
    lastPoint = at;
    startHeaderY = headerY;
    startGridScroll = inventoryGrid->getGridYPosition();
    dragging = false;
    scrollingGrid = false;
    draggingGrid = inPanel && inventoryGrid->containsTouch(touch);
    classified = false;
    fingerDown = true;
    fingerMovement = 0;
    fingerVelocity = 0;
    const int index = inRow ? swatchIndexAt(touch) : -1;
    if (index > 0) {
        swatches[size_t(index)]->setHighlighted(true);
    }
    if (menuState == kOpen && inside(shopButton.get(), touch)) {
        shopButton->setHighlighted(true);
    }
    if (menuState == kOpen && promo->getDataProvider().isSet() && inside(promo.get(), touch)) {
        promo->setHighlighted(true);
    }
    return true;
}

void DrawingControlColors::touchMoved(engine::Touch* touch)
{
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    fingerMovement += at.y - lastPoint.y;
    lastPoint = at;
    const engine::Vec2 travel = at - startPoint;
    // Up to 10 units of travel the touch remains a tap. At the first crossing a touch that began
    // on a scrollable grid becomes a scroll; otherwise the header drag needs more than 8 units
    // vertically. With unit 1, travel of (12, 3) starts nothing yet, while (12, 9) starts the
    // drag.
    if (!dragging && !scrollingGrid && std::hypot(travel.x, travel.y) > 10 * unit) {
        if (!classified && draggingGrid && inventoryGrid->isScrollable()) {
            scrollingGrid = true;
            inventoryGrid->setDragging(true);
            clearHighlights();
        } else if (std::fabs(travel.y) > 8 * unit) {
            dragging = true;
            clearHighlights();
            if (blocker) {
                blocker->blockerEnabled(true);
            }
            setMenuElementsVisible(true);
            signalDragStarted.Emit();
        }
        classified = true;
    }
    if (scrollingGrid) {
        inventoryGrid->setGridYPosition(startGridScroll + travel.y);
        return;
    }
    if (!dragging) {
        return;
    }
    float y = startHeaderY + travel.y;
    if (y < minY) {
        // Pulled past the open position: the panel follows less and less.
        const float excess = minY - y;
        // The overshoot nears 40 units but never reaches it: with unit 1, pulling 40 too far moves
        // the header 20, and 80 moves it 30.
        y = minY - 40 * unit * (1 - std::pow(2.0f, -0.1f * excess / (4 * unit)));
    }
    if (y >= maxY) {
        // Signals only on arrival, not on each further move against the upper limit.
        if (getHeaderY() < maxY) {
            signalFullyCollapsed.Emit();
        }
        y = maxY;
    }
    moveHeaderTo(y);
}

// Judges a released drag by its net direction. A pull down opens once the header is more than 50
// units below its closed place: with maxY 820 and unit 1, 760 opens and 780 closes. A push up
// closes only when it is longer than 50 units; a shorter one springs back open.
bool DrawingControlColors::shouldOpen(const engine::Vec2& point) const
{
    const float travel = point.y - startPoint.y;
    if (travel < 0) {
        return getHeaderY() < maxY - 50 * unit;
    }
    return travel <= 50 * unit;
}

void DrawingControlColors::touchEnded(engine::Touch* touch)
{
    fingerDown = false;
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    if (scrollingGrid) {
        scrollingGrid = false;
        inventoryGrid->setVelocityY(fingerVelocity);
        inventoryGrid->touchEnd();
        return;
    }
    if (dragging) {
        dragging = false;
        velocity = fingerVelocity;
        if (shouldOpen(at)) {
            openMenu();
        } else {
            closeMenu();
        }
        return;
    }
    // Read before the highlights are cleared: a highlight shows that the touch began on that
    // button, and a tap needs both its start and its end there.
    const bool shopTapped = shopButton->isHighlighted() && inside(shopButton.get(), touch);
    const bool promoTapped = promo->isHighlighted() && inside(promo.get(), touch);
    const int index = swatchIndexAt(touch);
    clearHighlights();
    if (shopTapped && menuState == kOpen) {
        controller->showShop(controller->getCurrentCategoryID());
        return;
    }
    if (promoTapped) {
        const CSMShopProductVO pack = promo->getDataProvider();
        const std::vector<CSMShopProductVO> inks = promo->getInks();
        engine::RefPtr<DrawingColorsController> buyer = controller;
        // The purchase waits until the menu has closed. Product and inks are copied, as the
        // promotion may be given other data by then, and the controller is held by reference count
        // for as long as the callback exists.
        closeCallback = [buyer, pack, inks] { buyer->acquireProduct(pack, inks); };
        closeMenu();
        return;
    }
    // A sideways swipe longer than one swatch opens the panel instead of choosing the swatch under
    // the finger.
    if (std::fabs(at.x - startPoint.x) > ColorSwatch::swatchSize()) {
        openMenu();
        return;
    }
    if (index > 0) {
        ColorSwatch* swatch = swatches[size_t(index)].get();
        if (swatch->holdsInk()) {
            setCurrentBrushData(swatch->getInventoryVO());
            refreshCaret(true);
        } else {
            controller->showShop(controller->getCurrentCategoryID());
        }
        closeMenu();
        return;
    }
    if (isPanelOpen()) {
        if (ColorSwatch* ink = inventoryGrid->swatchAt(touch)) {
            controller->addInventoryItemToCustomPallete(ink->getInventoryVO());
        }
    }
}

// A drag is settled as on release, so the header does not stay halfway, but no tap is carried out
// and the grid gets no velocity.
void DrawingControlColors::touchCancelled(engine::Touch* touch)
{
    fingerDown = false;
    clearHighlights();
    if (scrollingGrid) {
        scrollingGrid = false;
        inventoryGrid->touchEnd();
    }
    if (dragging) {
        dragging = false;
        if (shouldOpen(convertTouchToNodeSpace(touch))) {
            openMenu();
        } else {
            closeMenu();
        }
    }
}

// --- Time

void DrawingControlColors::update(float dt)
{
    if (dt <= 0) {
        return;
    }
    if (fingerDown) {
        // Averages the old velocity with this frame's: 8 units in 1/60 s is 480 per second, so
        // from rest the value goes to 240, then 360. A finger held still halves it each frame, so
        // a pause before release loses the fling. The check on dt above keeps this from dividing
        // by zero.
        fingerVelocity = fingerVelocity / 2 + fingerMovement / dt / 2;
        fingerMovement = 0;
    }
    inventoryGrid->update(dt);
    if (!dragging && (menuState == kOpening || menuState == kClosing)) {
        stepSpring(dt);
    }
    const float span = maxY - minY;
    if (blocker && span > 0) {
        const float share = (maxY - getHeaderY()) / span;
        // The blocker darkens with the opened share, 62 at half way. The clamp is needed because
        // the header can go below minY, which makes the share greater than 1.
        blocker->setBlockerOpacity(int(std::clamp(share * kMaxBlockerOpacity, 0.0f, float(kMaxBlockerOpacity))));
    }
}

// Advances the spring in fixed steps, so the motion hardly depends on the frame rate, and carries
// the remainder over: a frame of 0.0167 s makes one step and keeps 0.0067, so the next one makes
// two.
void DrawingControlColors::stepSpring(float dt)
{
    pendingTime += dt;
    float y = getHeaderY();
    int steps = 0;
    while (pendingTime >= kStep && steps < kMaxStepsPerFrame) {
        pendingTime -= kStep;
        ++steps;
        velocity += ((target - y) * kSpring - velocity * kDamping) * kStep;
        y += velocity * kStep;
        // A closing header stops dead at the closed position, without bouncing, and so comes to
        // rest in the same frame.
        if (y > maxY) {
            y = maxY;
            velocity = 0;
        }
    }
    // After a long stall the remaining time is dropped; otherwise the following frames would have
    // to catch up.
    if (steps == kMaxStepsPerFrame) {
        pendingTime = 0;
    }
    // Both conditions are needed, since a swinging header passes its target at speed.
    if (std::fabs(y - target) < kRestTolerance && std::fabs(velocity) < kRestTolerance) {
        y = target;
        velocity = 0;
        pendingTime = 0;
        menuState = menuState == kOpening ? kOpen : kClosed;
        if (target == maxY) {
            setMenuElementsVisible(false);
        }
        moveHeaderTo(y);
        if (closeCallback) {
            // Copied and cleared before the call, so the callback can set a new one or close the
            // menu without being run twice.
            const std::function<void()> run = closeCallback;
            closeCallback = nullptr;
            run();
        }
        return;
    }
    moveHeaderTo(y);
}

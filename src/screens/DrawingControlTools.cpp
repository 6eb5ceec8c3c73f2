/*
 * Runs the drawing screen's tool bar between the player's controls and the game board. Presses and
 * slider moves leave as signals or as posted undo and redo notifications, while tool values come
 * in by notification and are kept as toolId, category and visualId, from which the slider range,
 * size preview and icon are worked out. Two fields steer the controls: viewState decides what the
 * trash and done buttons mean, and enabled is cleared while the tool panel is open, which also
 * stops history changes from touching the buttons. init must have succeeded first, since the other
 * methods use the child controls without null checks.
 */
#include "screens/DrawingControlTools.h"

#include "model/ViewMetrics.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "drawing/DrawingToolManager.h"
#include "drawing/DrawingToolSize.h"
#include "drawing/IDrawingTool.h"
#include "gameboard/DrawingModeID.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "records/DrawingHistoryModel.h"
#include "screens/IBlocker.h"
#include "screens/ShopItemImage.h"
#include "ui/StatusBoxController.h"
#include "ui/TouchPriority.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace {

// Names the pending return to the draw view in the scheduler. Scheduling and cancelling must use
// the same key and the same target, this.
const char* const kReturnKey = "DrawingControlTools.returnToDrawView";
// The pencil: what a tool id that names no tool sizes like.
constexpr int kPencil = 1;

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

// Can be null when the slot holds no model; the two counts below then read 0, which keeps undo and
// redo disabled.
DrawingHistoryModel* history()
{
    return Model::sharedModel()->get<DrawingHistoryModel>(Model::SLOT_DRAWING_HISTORY);
}

int undoCount()
{
    DrawingHistoryModel* model = history();
    return model ? model->getUndoCount() : 0;
}

int redoCount()
{
    DrawingHistoryModel* model = history();
    return model ? model->getRedoCount() : 0;
}


engine::Scale9Sprite* nineSlice(const char* name)
{
    return engine::Scale9Sprite::createWithSpriteFrameName(name);
}

// The center hands payloads over untyped. The cast holds for notifications posted with a
// GameboardNotification, and a null payload stays null, so the handlers test for it.
GameboardNotification* payloadOf(void* payload)
{
    return static_cast<GameboardNotification*>(payload);
}

} // namespace

DrawingControlTools* DrawingControlTools::create(IBlocker* blocker)
{
    return engine::createAutoreleased<DrawingControlTools>(blocker);
}

DrawingControlTools::~DrawingControlTools()
{
    // The observers and the timed return hold lambdas that capture this, so both must be gone
    // before the object is.
    notifications().removeAllObservers(this);
    engine::Director::sharedDirector()->getScheduler().unschedule(kReturnKey, this);
}

void DrawingControlTools::registerWithTouchDispatcher()
{
    // The last argument asks for swallowing: a touch for which touchBegan returns true goes no
    // further down the delegates.
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriorityToolsBar, true);
}

engine::Sprite* DrawingControlTools::icon(const std::string& frame) const
{
    return engine::Sprite::createWithSpriteFrameName(frame);
}

// Builds the three frame names from one stem: "Undo" gives
// UIAtlas/DrawingToolIcon-Undo-Normal.png, -Highlighted.png and -Disabled.png, so a new icon needs
// all three frames in the atlas.
void DrawingControlTools::setButtonIcons(UIControlButton* button, const std::string& name)
{
    const std::string base = "UIAtlas/DrawingToolIcon-" + name;
    button->setIconForState(icon(base + "-Normal.png"), ControlState::Normal);
    button->setIconForState(icon(base + "-Highlighted.png"), ControlState::Highlighted);
    button->setIconForState(icon(base + "-Disabled.png"), ControlState::Disabled);
}

// Returns false when the base layer, the slider or the scroller cannot be made. The order counts:
// the buttons exist before the first view state is set, and the right group is laid out before the
// slider is fitted into what is left.
bool DrawingControlTools::init(IBlocker* owner)
{
    if (!engine::Layer::init()) {
        return false;
    }
    // A plain pointer that the bar does not own; it has to outlive any opening or closing of the
    // panel. Null is allowed and just means nothing gets blocked.
    blocker = owner;
    const float u = ViewMetrics::scaleFactor;
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    barImage = engine::Sprite::createWithSpriteFrameName("UIAtlas/DrawingTool-Bg.png");
    // The bar picture sets the height that the other measures are built on, with 54 scaled units
    // in its place when the frame is missing. The expanded size is two bar heights: one for the
    // scroller and one for the controls pushed up above it.
    const float h = barImage ? barImage->getContentSize().height : 54 * u;
    collapsedSize = engine::Size(width, h);
    expandedSize = engine::Size(width, 2 * h);
    setContentSize(collapsedSize);

    background = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, width, h);
    addChild(background.get());
    container = engine::Node::create();
    background->addChild(container.get(), 1);
    if (barImage) {
        // Pinned by its top left corner at y = h and stretched sideways only; a picture 64 wide on
        // a screen 320 wide gets a scale of 5.
        barImage->setAnchorPoint(engine::Vec2(0, 1));
        barImage->setScaleX(width / barImage->getContentSize().width);
        barImage->setPosition(0, h);
        container->addChild(barImage.get());
    }

    toolButton = GestureToggleButton::create();
    toolButton->setBackgroundSpriteFrameForState("UIAtlas/DrawingToolButton-Normal.png", ControlState::Normal);
    toolButton->setBackgroundSpriteFrameForState("UIAtlas/DrawingToolButton-Highlighted.png", ControlState::Highlighted);
    toolButton->setBackgroundSpriteFrameForState("UIAtlas/DrawingToolButton-Selected.png", ControlState::Selected);
    toolButton->setZoomOnTouchDown(false);
    toolButton->setPreferredSize(engine::Size(h, h - 20 * u));
    toolButton->setContentSize(engine::Size(h, h - 20 * u));
    toolButton->addTargetWithActionForControlEvents(this, controlHandler(&DrawingControlTools::onToolSelectClick),
        kControlEventTouchUpInside);

    sizeSlider = DrawingControlBrushSizeSlider::create();
    if (!sizeSlider) {
        return false;
    }
    // Both kinds of release are listened to, because a drag that ends off the slider must still
    // store its size.
    sizeSlider->addTargetWithActionForControlEvents(this, controlHandler(&DrawingControlTools::onSliderAction),
        kControlEventValueChanged | kControlEventTouchUpInside | kControlEventTouchUpOutside);

    const engine::Size rightSize(h - 10 * u, h - 20 * u);
    undoButton = UIControlButton::create();
    trashButton = UIControlButton::create();
    doneButton = UIControlButton::create();
    for (UIControlButton* button : {undoButton.get(), trashButton.get(), doneButton.get()}) {
        button->setZoomOnTouchDown(false);
        button->setPreferredSize(rightSize);
        button->setContentSize(rightSize);
    }
    setButtonIcons(undoButton.get(), "Undo");
    undoButton->addTargetWithActionForControlEvents(this, controlHandler(&DrawingControlTools::onUndoUpInside),
        kControlEventTouchUpInside);
    trashButton->addTargetWithActionForControlEvents(this, controlHandler(&DrawingControlTools::onTrash),
        kControlEventTouchUpInside);
    doneButton->addTargetWithActionForControlEvents(this, controlHandler(&DrawingControlTools::onDone),
        kControlEventTouchUpInside);
    // Held in members because setViewState takes them off the done button and puts them back; the
    // references keep them alive in between.
    doneBackground = nineSlice("UIAtlas/DrawingToolButton-Normal.png");
    doneHighlighted = nineSlice("UIAtlas/DrawingToolButton-Highlighted.png");
    doneInactive = nineSlice("UIAtlas/DrawingToolButton-Inactive.png");

    const float margin = 4 * u;
    rightGroup = UIList::create(UIList::Orientation::Horizontal, 0);
    rightGroup->addChild(undoButton.get());
    rightGroup->addChild(trashButton.get());
    rightGroup->addChild(doneButton.get());
    container->addChild(rightGroup.get(), 1);
    // Pretending to be in the other state gets past the same-state return in setViewState, so this
    // first call really sets icons, backgrounds and enabled states. It needs the trash and done
    // buttons and the three done backgrounds made above.
    viewState = kUndoView;
    setViewState(kDrawView);
    rightGroup->updateLayout();
    rightGroup->setPosition(width - margin - rightGroup->getContentSize().width, (h - rightGroup->getContentSize().height) / 2);

    // The slider, with its signs, takes what the buttons leave, and never more than its own size.
    const engine::Sprite* minus = sizeSlider->getMinusIcon();
    // Extra gap for the minus sign, later shrunk along with the slider: a sign 20 wide at scale
    // 0.5 and a margin of 4 give a spacing of 4 + 30 * 0.5 = 19.
    const float signRoom = minus ? minus->getContentSize().width * 1.5f : 0;
    // Subtracts the tool button, h wide, and the margins from the right group's left edge. With
    // that edge at 184, h = 54 and a margin of 4, the room is 184 - 4 - 62 = 118, so a slider 236
    // wide with its signs is scaled to 0.5.
    const float room = rightGroup->getPosition().x - margin - (margin + h + margin);
    const float sliderScale = std::min(1.0f, room / std::max(1.0f, sizeSlider->getWidthWithIcons()));
    sizeSlider->setScale(sliderScale);
    leftGroup = UIList::create(UIList::Orientation::Horizontal, margin + signRoom * sliderScale);
    leftGroup->addChild(toolButton.get());
    leftGroup->addChild(sizeSlider.get());
    container->addChild(leftGroup.get(), 1);
    leftGroup->updateLayout();
    leftGroup->setPosition(margin, (h - leftGroup->getContentSize().height) / 2);

    scroller = DrawingControlToolsScroller::create();
    if (!scroller) {
        return false;
    }
    // Parked a fifth of its height too low and behind the container (z 0 against 1), hidden and
    // without touches until openPanel. A scroller 54 high waits at y = -10.8.
    scroller->setPosition(0, -0.2f * scroller->getViewSize().height);
    scroller->setVisible(false);
    scroller->setTouchable(false);
    background->addChild(scroller.get(), 0);

    if (CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP)) {
        shopTools = shop->getTools();
    }
    sizeSliderForTool();
    updateButtons();
    setTouchEnabled(true);

    // kToolSelect says that a choice was made, while kToolValuesSet brings the tool, category and
    // look that go with it; the two handlers share the work accordingly.
    notifications().addObserver(this, GameboardNotificationName::kToolSelect, [this](void* p) { onToolSelect(payloadOf(p)); });
    notifications().addObserver(this, GameboardNotificationName::kToolValuesSet,
        [this](void* p) { onToolColorSelect(payloadOf(p)); });
    notifications().addObserver(this, GameboardNotificationName::kPauseForTrash, [this](void*) { onTrashStarted(); });
    notifications().addObserver(this, GameboardNotificationName::kUnpauseForTrash, [this](void*) { onTrashEnded(); });
    notifications().addObserver(this, GameboardNotificationName::kPenUp, [this](void*) { onPenUp(); });
    notifications().addObserver(this, GameboardNotificationName::kDrawingHistoryChange,
        [this](void*) { onDrawingHistoryChanged(); });
    return true;
}

// --- View states and buttons

void DrawingControlTools::setViewState(int state)
{
    // Asking for the current state changes nothing and does not restart the undo view's timer;
    // undo and redo restart it themselves.
    if (state == viewState) {
        return;
    }
    viewState = state;
    engine::Scheduler& scheduler = engine::Director::sharedDirector()->getScheduler();
    if (state == kUndoView) {
        setButtonIcons(trashButton.get(), "Redo");
        setButtonIcons(doneButton.get(), "Close");
        doneButton->setBackgroundForState(nullptr, ControlState::Normal);
        doneButton->setBackgroundForState(nullptr, ControlState::Highlighted);
        doneButton->setBackgroundForState(nullptr, ControlState::Disabled);
        // The trash button means redo in this view, so it needs a step to redo as well as an
        // enabled bar.
        trashButton->setEnabled(enabled && redoCount() >= 1);
        armReturnToDrawView();
        return;
    }
    // The draw view can come back before the time is up, for instance on pen down, so the pending
    // return is cancelled here.
    scheduler.unschedule(kReturnKey, this);
    setButtonIcons(trashButton.get(), "Trash");
    setButtonIcons(doneButton.get(), "Check");
    doneButton->setBackgroundForState(doneBackground.get(), ControlState::Normal);
    doneButton->setBackgroundForState(doneHighlighted.get(), ControlState::Highlighted);
    doneButton->setBackgroundForState(doneInactive.get(), ControlState::Disabled);
    for (UIControlButton* button : {trashButton.get(), doneButton.get()}) {
        button->setCascadeOpacityEnabled(true);
        // Ends a fade left over from an earlier switch before the opacity drops to 0; otherwise
        // two fades would write the same opacity.
        button->stopAllActions();
        button->setOpacity(0);
        button->runAction(engine::FadeIn::create(1.0f));
        button->setEnabled(enabled);
    }
}

// Cancels the pending return before scheduling a new one, so the time counts from the latest
// press: presses at 0 and 1.5 seconds bring the draw view back at 3.5.
void DrawingControlTools::armReturnToDrawView()
{
    engine::Scheduler& scheduler = engine::Director::sharedDirector()->getScheduler();
    scheduler.unschedule(kReturnKey, this);
    scheduler.scheduleOnce(kReturnKey, [this](float) { setViewState(kDrawView); }, this, kUndoViewSeconds);
}

void DrawingControlTools::showDrawView()
{
    setViewState(kDrawView);
}

void DrawingControlTools::resetViewState()
{
    setViewState(kDrawView);
}

void DrawingControlTools::onPenDown()
{
    setViewState(kDrawView);
}

// Sets undo, and in the undo view redo, by the history counts. In the draw view the trash button
// is left alone, since there it follows enabled and not the history. A disabled bar is skipped;
// setEnabled(true) calls this again to catch up.
void DrawingControlTools::updateButtons()
{
    if (!enabled) {
        return;
    }
    undoButton->setEnabled(undoCount() >= 1);
    if (viewState == kUndoView) {
        trashButton->setEnabled(redoCount() >= 1);
    }
}

void DrawingControlTools::undo()
{
    armReturnToDrawView();
    host().playSound("undo_sound.caf", "");
    // Posted before updateButtons, so that the counts are read after the observers have had their
    // turn at the history.
    notifications().postNotification(GameboardNotificationName::kUndoDrawing);
    updateButtons();
}

void DrawingControlTools::redo()
{
    armReturnToDrawView();
    host().playSound("redo_sound.caf", "");
    notifications().postNotification(GameboardNotificationName::kRedoDrawing);
    updateButtons();
}

// The first press both switches to the undo view and undoes a step. On further presses the switch
// does nothing, and undo extends the time.
void DrawingControlTools::onUndoUpInside(engine::Ref*, unsigned)
{
    setViewState(kUndoView);
    undo();
}

void DrawingControlTools::onTrash(engine::Ref*, unsigned)
{
    if (viewState == kUndoView) {
        redo();
    } else {
        trashPressed.Emit(true);
    }
}

void DrawingControlTools::onDone(engine::Ref*, unsigned)
{
    if (viewState == kUndoView) {
        trashPressed.Emit(true);
        return;
    }
    donePressed.Emit(true);
    host().playSound("tap_button.caf", "");
}

// Undo stays off while the trash runs. onTrashEnded works the state out anew from the history
// instead of restoring it, because the number of steps may have changed meanwhile.
void DrawingControlTools::onTrashStarted()
{
    if (undoButton->isEnabled()) {
        undoButton->setEnabled(false);
    }
}

void DrawingControlTools::onTrashEnded()
{
    updateButtons();
}

void DrawingControlTools::onDrawingHistoryChanged()
{
    updateButtons();
}

void DrawingControlTools::setEnabled(bool value)
{
    if (value == enabled) {
        return;
    }
    // Set before the calls below, which read it: refreshSliderEnabled for the slider and
    // updateButtons for its early return.
    enabled = value;
    refreshSliderEnabled();
    // The casts give the list one element type, as the tool button has another class than the
    // rest. Everything is switched alike first; updateButtons then turns undo, and redo in the
    // undo view, off again where the history has no step.
    for (UIControl* control : {static_cast<UIControl*>(undoButton.get()), static_cast<UIControl*>(trashButton.get()),
             static_cast<UIControl*>(doneButton.get()), static_cast<UIControl*>(toolButton.get())}) {
        control->setEnabled(value);
    }
    if (value) {
        updateButtons();
    }
}

// The slider needs both an enabled bar and a drawing mode other than FREEDRAW_LITEBRITE. Without a
// game-board model the mode does not hold it back.
void DrawingControlTools::refreshSliderEnabled()
{
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    const bool liteBrite = model && model->getDrawingMode() == DrawingModeID::FREEDRAW_LITEBRITE;
    sizeSlider->setEnabled(enabled && !liteBrite);
}

// --- The tool scroller

void DrawingControlTools::onToolSelectClick(engine::Ref*, unsigned)
{
    if (panelOpen) {
        host().playSound("palette_draw_closes.caf", "");
        closePanel();
    } else {
        host().playSound("palette_draw_opens.caf", "");
        openPanel();
    }
}

void DrawingControlTools::openPanel()
{
    if (panelOpen) {
        return;
    }
    // Set before any call out, so that a nested openPanel returns at once.
    panelOpen = true;
    if (blocker) {
        blocker->blockerEnabled(true);
    }
    // Switches off every control, the tool button included, so that button must be enabled again
    // afterwards: it is the one that closes the panel.
    setEnabled(false);
    toolButton->setEnabled(true);
    toolButton->setSelected(true);
    scroller->setVisible(true);
    scroller->setTouchable(true);
    // Stops a closing animation still under way; its final Hide would otherwise make the reopened
    // scroller vanish.
    container->stopAllActions();
    scroller->stopAllActions();
    container->runAction(engine::MoveTo::create(0.1f, engine::Vec2(0, collapsedSize.height)));
    scroller->runAction(engine::MoveTo::create(0.1f, engine::Vec2(0, 0)));
    panelOpened.Emit();
}

// Undoes openPanel in the same order and does nothing when the panel is already closed, so the
// handlers can call it freely and panelClosed fires once per closing.
void DrawingControlTools::closePanel()
{
    if (!panelOpen) {
        return;
    }
    panelOpen = false;
    if (blocker) {
        blocker->blockerEnabled(false);
    }
    setEnabled(true);
    toolButton->setSelected(false);
    scroller->setTouchable(false);
    container->stopAllActions();
    scroller->stopAllActions();
    container->runAction(engine::MoveTo::create(0.1f, engine::Vec2(0, 0)));
    // Hiding comes last in the sequence, so the scroller stays visible while it slides back behind
    // the bar.
    scroller->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.1f, engine::Vec2(0, -0.2f * scroller->getViewSize().height)),
        engine::Hide::create(),
    }));
    panelClosed.Emit();
}

bool DrawingControlTools::touchBegan(engine::Touch* touch)
{
    if (!panelOpen) {
        return false;
    }
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    // With a bar 320 by 54 and the panel open, a touch at y = 30 is left to the scroller, one at y
    // = 80 closes the panel and is claimed, and one at y = 150 closes it but is not claimed.
    const bool onScroller = at.x >= 0 && at.x <= collapsedSize.width && at.y >= 0 && at.y <= collapsedSize.height;
    if (onScroller) {
        return false;
    }
    host().playSound("palette_draw_closes.caf", "");
    closePanel();
    return at.x >= 0 && at.x <= expandedSize.width && at.y >= 0 && at.y <= expandedSize.height;
}

void DrawingControlTools::rebuildCurrentTools()
{
    scroller->rebuildCurrentToolList();
}

void DrawingControlTools::selectToolWithInventoryVO(const CSMInventoryItemVO& item)
{
    scroller->selectToolWithInventoryVO(item);
}

// --- Tool choice and sizes

CSMShopProductVO DrawingControlTools::productOf(int toolCategory) const
{
    return CSMShopModel::getShopProductByCategoryId(toolCategory, shopTools);
}

// Calls the handler directly with a notification on the stack, so other observers hear nothing and
// the pointer is valid for this call only.
void DrawingControlTools::setToolCategory(int toolCategory)
{
    GameboardNotification notification;
    notification.categoryId = toolCategory;
    onToolSelect(&notification);
}

void DrawingControlTools::onToolSelect(GameboardNotification* notification)
{
    // Category -1 is handled in full here, because it needs no further values. For any other
    // category, or a null payload, just the draw view is restored.
    if (!notification || notification->categoryId != -1) {
        resetViewState();
        return;
    }
    setViewState(kDrawView);
    closePanel();
    updateIcon(-1);
    category = -1;
    sizeSliderForTool();
}

void DrawingControlTools::onToolColorSelect(GameboardNotification* notification)
{
    if (!notification) {
        return;
    }
    // An ink that keeps the tool (tool id 0) leaves the last real tool in place.
    if (notification->toolId > 0) {
        toolId = notification->toolId;
    }
    category = notification->categoryId;
    visualId = notification->visualId;
    sizeSliderForTool();
    // closePanel refreshes the slider only when it really closes an open panel, so this call
    // covers a closed one.
    refreshSliderEnabled();
    closePanel();
    updateIcon(category);
}

// Fits the slider to the current tool and look, then restores the position last used for the
// category, or 0 if there is none. Category -1 borrows the pencil's sizes, whatever toolId still
// holds.
void DrawingControlTools::sizeSliderForTool()
{
    IDrawingTool* tool = DrawingToolManager::sharedToolManager()->getTool(category == -1 ? kPencil : toolId);
    std::string look = visualId;
    int count = tool ? tool->getBrushSizesCount(look) : 0;
    if (count < 1) {
        count = DrawingToolSize::getNumberOfToolSizes();
    }
    sizeSlider->setMinimumValue(0);
    // Positions count from 0, so six sizes give a range of 0 to 5.
    sizeSlider->setMaximumValue(float(count - 1));
    const auto remembered = sliderValues.find(category);
    sizeSlider->setValue(remembered == sliderValues.end() ? 0 : remembered->second);
}

void DrawingControlTools::setToolSize(int index)
{
    sizeSlider->setValue(float(index));
}

void DrawingControlTools::updateIcon(int toolCategory)
{
    const CSMShopProductVO product = productOf(toolCategory);
    if (!product.isSet()) {
        return;
    }
    engine::Sprite* image = ShopItemImage::create(product.assetSmall);
    if (!image) {
        return;
    }
    // The button is enabled just for the icon change and then gets its former state back, so a new
    // icon cannot leave a disabled button enabled.
    const bool wasEnabled = toolButton->isEnabled();
    toolButton->setEnabled(true);
    toolButton->setIconForState(image, ControlState::Normal);
    toolButton->setEnabled(wasEnabled);
}

void DrawingControlTools::onSliderAction(engine::Ref*, unsigned event)
{
    setViewState(kDrawView);
    // The slider moves smoothly while sizes are whole steps: 2.7 counts as position 2.
    const int position = int(std::floor(sizeSlider->getValue()));
    sizeValue = position;
    IDrawingTool* tool = DrawingToolManager::sharedToolManager()->getTool(category == -1 ? kPencil : toolId);
    std::string look = visualId;
    // The tool turns the position into its own size index, which can differ from it; with no tool
    // the position is merely clamped. File names count from 1, so index 2 shows
    // toolsize_circle_3.png.
    const int index = tool ? tool->getBrushSizeIndex(position, look) : DrawingToolSize::clampSizeIndex(position);
    const bool square = category != -1 && productOf(category).productKey == "tool_pixel";
    const std::string name = std::string("toolsize_") + (square ? "square" : "circle") + "_" + std::to_string(index + 1) + ".png";
    // The picture of the interface atlas when it has one, else the host's file.
    std::string preview = ShopItemImage::path(name);
    if (preview.empty()) {
        preview = host().getPatcherPath() + name;
    }
    StatusBoxController* status = StatusBoxController::sharedStatusBoxController();
    if (event & (kControlEventTouchUpInside | kControlEventTouchUpOutside)) {
        // Stored on release and not during the drag, so sizeSliderForTool brings back the size the
        // player settled on.
        sliderValues[category] = float(position);
        status->statusShow(preview, "", StatusBoxController::kKindPreview, 0.2f);
        // Forgotten so that the next drag shows its picture even if it begins at the same size.
        lastPreview.clear();
    } else if (preview != lastPreview) {
        // Reached during a drag when the picture changes; value changes within one size do not
        // show the status again.
        status->statusShow(preview, "", StatusBoxController::kKindPreview, 0);
        lastPreview = preview;
    }
    // Sent for drag steps as well as releases, so listeners can get the same index several times
    // in a row.
    sizeChosen.Emit(index);
}

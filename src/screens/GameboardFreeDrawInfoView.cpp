/*
 * Adds a picture button to the information view and carries the host's answer from the image
 * picker to the drawing controller as a playback track. `onImageMode` opens the picker and starts
 * the turn; `deliverImagePicked` finds the waiting view through `waitingForPicture`, and
 * `onImagePicked` shows the picture and generates the track. `turnStarted` links the two ways out
 * of the view: once the picture mode has set it, `dismiss` only removes the view instead of
 * running the base class's start.
 */
#include "screens/GameboardFreeDrawInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "model/ViewMetrics.h"
#include "records/ImageFilterTrackGenerator.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

#include <algorithm>
#include <vector>

namespace {

// The view whose picker is open; its destructor forgets it, so a late answer finds none.
GameboardFreeDrawInfoView* waitingForPicture = nullptr;

constexpr float kPickerSide = 500.0f;
// A share of the view's height: in a view 400 high the button sits at 120.
constexpr float kButtonY = 0.3f;
// The picked picture is shown at most this share of the view's width.
constexpr float kPictureShare = 0.4f;

// Takes the node's position as its centre and expects the point in the space of the node's parent.
// A 100 × 40 node at (200, 120) with scale 0.5 is hit from x 175 to 225 and from y 110 to 130.
bool hits(const engine::Node& node, const engine::Vec2& point)
{
    const engine::Size size = node.getContentSize();
    const float width = size.width * node.getScaleX();
    const float height = size.height * node.getScaleY();
    const engine::Vec2 at = node.getPosition();
    return engine::Rect(at.x - width / 2, at.y - height / 2, width, height).containsPoint(point);
}

} // namespace

GameboardFreeDrawInfoView* GameboardFreeDrawInfoView::createWithOffsetY(float offsetY)
{
    return engine::autoreleaseInitialised(new GameboardFreeDrawInfoView(),
                                          [&](GameboardFreeDrawInfoView& view) { return view.initWithOffsetY(offsetY); });
}

bool GameboardFreeDrawInfoView::initWithOffsetY(float offsetY)
{
    if (!AbstractGameboardInfoView::initWithOffsetY(offsetY)) {
        return false;
    }
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    std::string title = host.getLocalizedString("Game", "FREEDRAWINFO_TITLE");
    // The general title stays unless the turn came with a loaded word, which is then named in its
    // display form, or in its plain form when that is empty.
    if (model && model->currentWord.loaded) {
        const WordListItem& word = model->currentWord;
        title = host.formatLocalizedStringWithName("Game", "DRAWINFO_TITLE", "drawingWord",
                                                   word.displayWord.empty() ? word.word : word.displayWord);
    }
    setTexts(title, host.getLocalizedString("Game", "FREEDRAWINFO_BODY"));
    imageButton = StyledLabel::create(host.getLocalizedString("Game", "FREEDRAWINFO_IMAGE"), ScreenTextStyles::kHeadline);
    if (!imageButton) {
        return false;
    }
    const engine::Size size = getContentSize();
    StyledLabel::fitWidth(imageButton, size.width * 0.8f);
    imageButton->setPosition(size.width / 2, size.height * kButtonY);
    addChild(imageButton);
    return true;
}

GameboardFreeDrawInfoView::~GameboardFreeDrawInfoView()
{
    // Clears the pointer only when it is this view's own, so destroying an older view does not
    // cancel the wait of a newer one.
    if (waitingForPicture == this) {
        waitingForPicture = nullptr;
    }
}

void GameboardFreeDrawInfoView::touchEnded(engine::Touch* touch)
{
    // The button is a direct child, so the touch is converted to this view's space. A touch
    // elsewhere, or one after the turn has started, goes to the base class.
    if (!turnStarted && imageButton->isVisible() && hits(*imageButton, convertTouchToNodeSpace(touch))) {
        onImageMode();
        return;
    }
    AbstractGameboardInfoView::touchEnded(touch);
}

void GameboardFreeDrawInfoView::dismiss()
{
    if (!turnStarted) {
        AbstractGameboardInfoView::dismiss();
        return;
    }
    // The picture mode started the turn already; the tap only takes the view away.
    engine::RefPtr<GameboardFreeDrawInfoView> self(this);
    setTouchEnabled(false);
    // `self` keeps the view alive until the method ends, since the removal may release the last
    // other reference to it.
    removeFromParentAndCleanup(true);
}

// The state is complete before anything outside is called: `waitingForPicture` is set before the
// picker opens, so even an immediate answer finds the view, and `turnStarted` before the
// notification, so a `dismiss` it leads to takes the short way.
void GameboardFreeDrawInfoView::onImageMode()
{
    turnStarted = true;
    imageButton->setVisible(false);
    waitingForPicture = this;
    CSMBridgeGameToApp::getBridge()->showImagePicker(CSMHostCallback(&GameboardFreeDrawInfoView::deliverImagePicked), false,
                                                     true, kPickerSide, kPickerSide);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kTapToStart);
}

// Static, so the callback holds no view that might be gone by the time the answer comes. The
// pointer is cleared before the answer is passed on, so a second answer to the same request is
// dropped.
void GameboardFreeDrawInfoView::deliverImagePicked(const std::string& answer)
{
    if (GameboardFreeDrawInfoView* view = waitingForPicture) {
        waitingForPicture = nullptr;
        view->onImagePicked(answer);
    }
}

void GameboardFreeDrawInfoView::onImagePicked(const std::string& answer)
{
    const std::string path = CSMJson::parseJsonStringWithRootObject(answer)->getString("cachedFile");
    if (path.empty()) {
        return;
    }
    // Showing and reading are independent: if no sprite can be made from the path, the pixels are
    // still tried below.
    if (engine::Sprite* sprite = engine::Sprite::create(path)) {
        if (picture) {
            picture->removeFromParentAndCleanup(true);
        }
        picture = sprite;
        const engine::Size size = getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        // The longer side is scaled to 0.4 of the view's width. In a view 500 wide, a 1000 × 600
        // picture gets scale 0.2 and shows as 200 × 120; a 100 × 50 one is enlarged to 200 × 100.
        // A side of 0 skips the division.
        const float side = std::max(picture->getContentSize().width, picture->getContentSize().height);
        if (side > 0) {
            picture->setScale(size.width * kPictureShare / side);
        }
        addChild(picture);
    }
    int width = kPictureSide;
    int height = kPictureSide;
    // Three bytes per pixel, 7500 for 50 × 50.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kPictureSide) * kPictureSide * 3);
    // `||` evaluates the parse first, so the length check sees the buffer and the size as the
    // parse left them. A 50 × 30 result needs at least 4500 bytes; with fewer the generator would
    // read past the end.
    if (!CSMBridgeGameToApp::getBridge()->parseImage(path, kPictureSide, kPictureSide, pixels, width, height) ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return;
    }
    ImageFilterTrackGenerator generator;
    if (!generator.generateTrackFromData(reinterpret_cast<const char*>(pixels.data()), width, height)) {
        return;
    }
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    // By now the turn may belong to another kind of controller or to none. The cast then gives
    // null and the track is dropped.
    if (auto* controller = dynamic_cast<GameboardDrawingController*>(model ? model->getCurrentController() : nullptr)) {
        controller->setPlaybackTrack(generator.getTrackVector());
    }
}

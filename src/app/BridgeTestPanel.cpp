/*
 * Builds a column of test buttons and maps each press to a direct call on the host bridge or a
 * change of the gameboard's state. A button's position in buttonTitles becomes its tag, and
 * onButton passes that tag to runAction as the case to run. The menu node is made once in init;
 * onEnter fills it and onExit empties it, so the two must stay paired.
 */
#ifdef QUILL_DEBUG_ROUTES

#include "app/BridgeTestPanel.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "framework/FileManager.h"
#include "gameboard/GameboardModel.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/ViewMetrics.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyles.h"
#include "ui/UIControlButton.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"

namespace {

const char* const kButtonStyle = "BridgeTestPanel.button";
constexpr float kSpacing = 4;

// May be null, as may the gameboard below; runAction checks each before use.
MatchData* matchData()
{
    return Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
}

GameboardModel* gameboard()
{
    return Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
}

} // namespace

AbstractScreen* BridgeTestPanel::create()
{
    return engine::createAutoreleased<BridgeTestPanel>();
}

// The order is a contract with runAction: the entry at position 7, "submitTurn", runs case 7.
// Moving or inserting a title means renumbering the cases.
const std::vector<std::string>& BridgeTestPanel::buttonTitles()
{
    static const std::vector<std::string> titles{"getUserData", "getInventoryData", "getTrack",
                                                 "getMatchData", "notifyGameInitialized", "fetchMatch",
                                                 "acquireProduct", "submitTurn", "freeDraw"};
    return titles;
}

bool BridgeTestPanel::init()
{
    if (!AbstractScreen::init()) {
        return false;
    }
    // The style registry outlives a single panel, so the style is registered only when no earlier
    // panel has done it.
    if (!TextStyles::has(kButtonStyle)) {
        TextStyle style;
        style.fontName = kFont;
        style.fontSize = 10;
        style.color = engine::Color3B{255, 255, 255};
        TextStyles::registerStyle(kButtonStyle, style);
    }
    menu = engine::Node::create();
    addChild(menu.get());
    return true;
}

void BridgeTestPanel::onEnter()
{
    AbstractScreen::onEnter();
    std::vector<engine::Node*> items;
    if (engine::LabelTTF* title = StyledLabel::create("Bridge Test", kButtonStyle)) {
        items.push_back(title);
    }
    const std::vector<std::string>& titles = buttonTitles();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        UIControlButton* button = UIControlButton::create(kButtonFrame, titles[i], kButtonStyle);
        if (!button) {
            // A button that could not be made leaves no gap in the column, and the others keep
            // their numbers because the tag comes from the title's index, not from the item count.
            continue;
        }
        button->setTag(int(i));
        button->addTargetWithActionForControlEvents(this, controlHandler(&BridgeTestPanel::onButton),
                                                    kControlEventTouchUpInside);
        items.push_back(button);
    }
    // Items stacked from the top, centred on the window.
    float height = 0;
    for (engine::Node* item : items) {
        height += item->getContentSize().height + kSpacing;
    }
    // y grows upwards, so the column starts half its height above the centre. For items 20 and 30
    // high the height is 24 + 34 = 58: the first is centred at +19, the second at -10. The spacing
    // counted after the last item leaves the column 2 units above true centre.
    float y = ViewMetrics::_center.y + height / 2;
    for (engine::Node* item : items) {
        const engine::Size size = item->getContentSize();
        item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        item->setPosition(ViewMetrics::_center.x, y - size.height / 2);
        y -= size.height + kSpacing;
        menu->addChild(item);
    }
}

void BridgeTestPanel::onExit()
{
    for (const engine::RefPtr<engine::Node>& child : menu->getChildren()) {
        // The title label is no UIControl and is passed over. The panel is taken off each button
        // before the menu lets go of it, so a button held elsewhere cannot call back into the
        // panel.
        if (auto* button = dynamic_cast<UIControl*>(child.get())) {
            button->removeAllTargets(this);
        }
    }
    // Done after the loop, since removing children inside it would change the list being walked.
    menu->removeAllChildren();
    AbstractScreen::onExit();
}

void BridgeTestPanel::onButton(engine::Ref* sender, unsigned)
{
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        runAction(node->getTag());
    }
}

// An index without a case, such as a tag no title has, falls through to the default and does
// nothing.
void BridgeTestPanel::runAction(int index)
{
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    switch (index) {
    case 0:
        CSMLOG(CSMLOG_INFO, "getUserData: %s", host->getUserData("123").c_str());
        break;
    case 1:
        CSMLOG(CSMLOG_INFO, "getInventoryData %s", host->getCurrentUserInventoryItems(-1, -1).c_str());
        break;
    case 2:
        if (MatchData* match = matchData()) {
            try {
                match->theirDrawingTrack = host->getTrack(match->theirDrawingAttachment);
            } catch (...) {
                // A failed fetch leaves an empty track instead of the previous one, and the
                // gameboard still goes to the guess state below.
                match->theirDrawingTrack.clear();
            }
        }
        if (GameboardModel* model = gameboard()) {
            model->setState(GameboardModel::STATE_MATCH_GUESS, true);
        }
        break;
    case 3:
        if (MatchData* match = matchData()) {
            CSMLOG(CSMLOG_INFO, "getMatchData %s", host->getMatchData(match->matchId).c_str());
        }
        break;
    case 4:
        host->notifyGameInitialized();
        break;
    case 7:
        if (MatchData* match = matchData()) {
            std::vector<unsigned char> track;
            const std::string path = engine::FileUtils::sharedFileUtils()->fullPathForFilename("drawing1.bin");
            // Without the file the track stays empty and the move is submitted all the same.
            if (!path.empty()) {
                FileManager::loadFile(path, track);
            }
            host->submitMove(match->matchId, track, "", match->getGameDataJSON(), "", "", false);
        }
        break;
    case 8:
        if (GameboardModel* model = gameboard()) {
            model->setState(GameboardModel::STATE_MATCH_WORD_SELECT, true);
        }
        break;
    default: // 5 "fetchMatch" and 6 "acquireProduct" do nothing
        break;
    }
}

#endif

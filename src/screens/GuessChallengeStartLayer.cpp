/*
 * Picks the texts and tracking events of a challenge's opening by its kind. typeString() feeds
 * both the localization keys and the event names, so the two stay in step. The challenge is looked
 * up in the model at each use rather than stored, and when there is none the kind falls back to
 * streak and the numbers to 0. showingInstructions splits onStart(): the first press swaps in the
 * goal text, the second reports the start and posts it.
 */
#include "screens/GuessChallengeStartLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/GuessChallengeData.h"
#include "model/Model.h"
#include "ui/StyledLabel.h"

#include "platform/engine/LabelTTF.h"

#include <algorithm>
#include <cctype>

namespace {

GuessChallengeData* challenge()
{
    return Model::sharedModel()->get<GuessChallengeData>(Model::SLOT_GUESS_CHALLENGE);
}

std::string typeString()
{
    const GuessChallengeData* data = challenge();
    return GuessChallengeData::getGuessTypeString(data ? data->guessType : GuessChallengeData::GUESS_TYPE_STREAK);
}

// The upper-case key of a text of this challenge's kind ("CHALLENGE_GOAL_" + "COUNTDOWN").
std::string kindKey(const std::string& prefix)
{
    std::string key = prefix + typeString();
    // The lambda takes an unsigned char because std::toupper is undefined for negative char
    // values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return key;
}

} // namespace

GuessChallengeStartLayer* GuessChallengeStartLayer::create()
{
    return engine::createAutoreleased<GuessChallengeStartLayer>();
}

bool GuessChallengeStartLayer::init()
{
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    return initWithTexts(host.getLocalizedString("Game", "NAVBAR_MODE_GUESS_CHALLENGE"),
                         host.getLocalizedString("Game", kindKey("CHALLENGE_INSTRUCTIONS_")),
                         "CHALLENGE_CONTINUE");
}

void GuessChallengeStartLayer::startShow()
{
    DailyGuessStartLayer::startShow();
    CSMBridgeGameToApp::getBridge()->track("guess_challenge/instructions/displayed/" + typeString(), -1);
}

void GuessChallengeStartLayer::onStart(engine::Ref*, unsigned)
{
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    const GuessChallengeData* data = challenge();
    const std::string type = typeString();
    if (showingInstructions) {
        // Cleared at once, so the next press takes the start path below.
        showingInstructions = false;
        host.track("guess_challenge/instructions/continue_click/" + type, -1);
        // The remainder is dropped: a timeConstraint of 90500 shows as 90.
        const int32_t goal = data ? data->timeConstraint / 1000 : 0;
        getBodyLabel()->setString(host.formatLocalizedStringWithTwoInts("Game", kindKey("CHALLENGE_GOAL_"), "streak",
                                                                        data ? data->challengeStreak : 0, "seconds", goal));
        StyledLabel::fitWidth(getBodyLabel(), getPanel()->getContentSize().width * 0.9f);
        return;
    }
    std::string started = "guess_challenge/gameboard/challenge_started/" + type + "/" + (data ? data->assetId : "");
    // Every kind but stopwatch appends its streak, so a streak of 5 ends the event name in "/5".
    const bool withStreak = data && data->guessType != GuessChallengeData::GUESS_TYPE_STOPWATCH;
    if (withStreak) {
        started += "/" + std::to_string(data->challengeStreak);
    }
    const bool countdown = data && data->guessType == GuessChallengeData::GUESS_TYPE_COUNTDOWN;
    // Only a countdown sends its limit as the event's value; the other kinds send -1.
    host.track(started, countdown ? data->timeConstraint / 1000 : -1);
    postTapToStart();
}

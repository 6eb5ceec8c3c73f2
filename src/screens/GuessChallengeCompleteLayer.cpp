/*
 * Shows the end of a challenge round: the player's result if they won, the friends' scores below
 * it, and a button for another round when a next word is available. All the text is put together
 * before the base layer is initialised with it. Both ways out are tracked with the guess type;
 * continuing completes the transition, while playing again asks the running challenge controller
 * for its next round.
 */
#include "screens/GuessChallengeCompleteLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardGuessChallengeController.h"
#include "gameboard/GameboardModel.h"
#include "model/GuessChallengeData.h"
#include "model/Model.h"
#include "ui/UIControlButton.h"

#include <cstdio>

namespace {

GuessChallengeData* challenge()
{
    return Model::sharedModel()->get<GuessChallengeData>(Model::SLOT_GUESS_CHALLENGE);
}

std::string typeString()
{
    const GuessChallengeData* data = challenge();
    // Without challenge data the type counts as a streak, in line with resultText, which also
    // falls back to the streak wording.
    return GuessChallengeData::getGuessTypeString(data ? data->guessType : GuessChallengeData::GUESS_TYPE_STREAK);
}

// The result as the player reads it: a time as m:ss, a streak as its number.
std::string resultText(int32_t result)
{
    const GuessChallengeData* data = challenge();
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    if (data && data->guessType == GuessChallengeData::GUESS_TYPE_STOPWATCH) {
        char time[16];
        // The result is in milliseconds, and a negative one reads as 0:00. For example, 125400
        // gives 2 minutes and 125 % 60 = 5 seconds, shown as 2:05.
        const int32_t ms = result < 0 ? 0 : result;
        std::snprintf(time, sizeof time, "%d:%02d", ms / 60000, (ms / 1000) % 60);
        return host.formatLocalizedStringWithName("Game", "CHALLENGE_RESULT_TIME", "time", time);
    }
    return host.formatLocalizedStringWithInt("Game", "CHALLENGE_RESULT_STREAK", "", "streak", result);
}

} // namespace

GuessChallengeCompleteLayer* GuessChallengeCompleteLayer::create(bool won, int32_t result)
{
    return engine::autoreleaseInitialised(new GuessChallengeCompleteLayer(), [&](GuessChallengeCompleteLayer& made) {
        return made.initWithResult(won, result);
    });
}

bool GuessChallengeCompleteLayer::initWithResult(bool hasWon, int32_t result)
{
    const GuessChallengeData* data = challenge();
    // After a loss there is no result line, so the text starts with the first friend.
    std::string text = hasWon ? resultText(result) : std::string();
    if (data) {
        // Places follow the order of the list, which is not sorted here; equal scores still get
        // successive numbers.
        int place = 0;
        for (const GuessChallengeData::Friend& entry : data->friends) {
            char line[32];
            std::snprintf(line, sizeof line, "%d. ", ++place);
            text += (text.empty() ? "" : "\n") + std::string(line) + entry.name + "  " + std::to_string(entry.score);
        }
    }
    if (!initWithTexts(hasWon, text)) {
        return false;
    }
    // againButton stays null when there is no next word; onAgain is reached only through this
    // button.
    if (data && data->nextWordAvailable) {
        againButton = makeButton("CHALLENGE_AGAIN");
        if (!againButton) {
            return false;
        }
        const engine::Size size = getPanel()->getContentSize();
        againButton->setPosition(size.width / 2, size.height * 0.25f);
        againButton->addTargetWithActionForControlEvents(this, controlHandler(&GuessChallengeCompleteLayer::onAgain),
                                                         kControlEventTouchUpInside);
    }
    return true;
}

void GuessChallengeCompleteLayer::onContinue(engine::Ref*, unsigned)
{
    CSMBridgeGameToApp::getBridge()->track("guess_challenge/post_leaderboard/continue_click/" + typeString(), -1);
    postTransitionComplete();
}

void GuessChallengeCompleteLayer::onAgain(engine::Ref*, unsigned)
{
    CSMBridgeGameToApp::getBridge()->track("guess_challenge/post_leaderboard/next_word/" + typeString(), -1);
    // Disabled at once, so a second tap cannot ask for another round.
    againButton->setEnabled(false);
    // Kept alive while the next round replaces this layer.
    engine::RefPtr<GuessChallengeCompleteLayer> self(this);
    const GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    // The cast gives null when a different kind of controller is running, and then no round is
    // started.
    auto* running = model ? dynamic_cast<GameboardGuessChallengeController*>(model->getCurrentController()) : nullptr;
    if (running) {
        running->playNextRound();
    }
}

// model/GuessChallengeData.h
#pragma once

// One round of the timed guess challenge (model registry slot 12): the queued drawing's data
// with the challenge's kind (a streak of right answers, a countdown or a stopwatch), its time
// limit in milliseconds, the player's challenge streak, the friends' leaderboard in the host's
// order and whether another round can follow. `firstRound` is true after reading an answer
// and false once the player asks for the next round. An unknown "guessType" reads as a streak
// challenge; "nextWordAvailable" is true only for the JSON literal true.

#include "model/QueuedGuessData.h"

#include <memory>
#include <string>
#include <vector>

class GuessChallengeData : public QueuedGuessData {
public:
    enum Guess_Type { GUESS_TYPE_STREAK = 0, GUESS_TYPE_COUNTDOWN = 1, GUESS_TYPE_STOPWATCH = 2 };

    struct Friend {
        std::string name;
        int32_t score = 0;
    };

    static std::unique_ptr<GuessChallengeData> create();

    void processJSON(const std::string& text) override;
    // "streak", "countdown", or "stopwatch" for any other value.
    static std::string getGuessTypeString(int type);
    std::string getGuessTypeString() const { return getGuessTypeString(guessType); }

    std::string userName;
    std::string assetId;
    int32_t timeConstraint = 0;
    int32_t challengeStreak = 0;
    Guess_Type guessType = GUESS_TYPE_STREAK;
    std::vector<Friend> friends;
    bool nextWordAvailable = false;
    bool firstRound = false;
};

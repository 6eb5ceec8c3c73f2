// model/QueuedGuessData.h
#pragma once

// One drawing from the player's queue to guess (model registry slot 7): its track keys for the
// host's `getTrack`, its word as answer and as shown, a title, its place in the queue and the
// fixed reward its answer names: soft currency when "soft" is above 0, else hard when "hard" is
// above 0, else nothing. Host JSON of any shape is read without failing: every field is reset
// first, and a text that is not a JSON object leaves them so; numbers are truncated and
// saturated into 32 bits. The guess challenge's data extends it.

#include "model/DailyData.h"

#include <memory>
#include <string>
#include <vector>

class QueuedGuessData : public DailyData {
public:
    static std::unique_ptr<QueuedGuessData> create();

    // The fixed reward of this drawing.
    Reward getCurrentRewardAmount() const override;
    virtual void processJSON(const std::string& text);

    std::string word;
    std::string displayWord;
    std::string title;
    std::vector<std::string> drawingUrls;
    std::string rewardKind;
    int32_t rewardAmount = 0;
    int32_t index = 0;

protected:
    // Resets every field, reads the queued drawing's keys from `json`.
    void readQueuedGuess(const CSMJsonObject& json);
};

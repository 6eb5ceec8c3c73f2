// model/DailyDrawData.h
#pragma once

// Today's daily drawing (model registry slot 9): the word to draw, its text, the streak of days
// drawn and the sponsor's texts, with the rewards of the shop's daily draw products (kind 101).
// Host JSON of any shape is read without failing: every field is reset first, and a text that is
// not a JSON object leaves them so. The rewards are read when the answer gives a "streak".

#include "model/DailyData.h"

#include <memory>
#include <string>

class DailyDrawData : public DailyData {
public:
    static constexpr int kRewardCategory = 101;

    static std::unique_ptr<DailyDrawData> create();

    void processJSON(const std::string& text);
    void fetchRewardAmounts() { DailyData::fetchRewardAmounts(-1, kRewardCategory); }

    std::string word;
    std::string body;
};

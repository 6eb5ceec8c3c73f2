// model/MoveData.h
#pragma once

#include "model/AbstractModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSMJsonObject;

// One move of a match as the host reports it: who made it, its attachments (track keys) and,
// from its "data" object, whether it drew or guessed which word.
class MoveData : public AbstractModel {
public:
    // Fills the move from one element of a match's "moves"; members missing or of another kind
    // keep their defaults.
    void processJsonObject(const CSMJsonObject& object);

    std::vector<std::string> attachmentUrls;
    std::string creator;
    int32_t moveNum = 0;
    bool endsTurn = false;
    std::string type;
    std::string word;
    std::string timestamp;
    int32_t wordId = 0;
};

// model/MatchData.h
#pragma once

#include "model/AbstractModel.h"
#include "model/MoveData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The match in play, as the host's match JSON describes it: its players, moves and shared game
// data, and the latest own drawing, opponent drawing and opponent guess with their tracks.
// Host JSON of any shape is read without failing: what is missing or of another kind keeps its
// default, and numbers are converted with saturation. A track that cannot be fetched is empty.
class MatchData : public AbstractModel {
public:
    static std::unique_ptr<MatchData> create();

    // Debug builds read the text "test" as the debug model's tracks instead of a match: the
    // guessing track of this word id and the test drawing as both drawings.
    static constexpr int kTestWordId = 10;

    // Empties the match before another is loaded (`modTimestamp` stays).
    void reset();
    void processMatchJSON(const std::string& text);
    // The game data sent with every move: compact JSON in a fixed member order.
    std::string getGameDataJSON() const;
    // The seed both players' devices share for the word choice of a turn.
    uint32_t getUniqueValueForMatch() const;
    // Deletes the moves and forgets the three moves that pointed into them.
    void clearMoves();

    std::vector<unsigned char> myDrawingTrack;
    std::vector<unsigned char> theirDrawingTrack;
    std::vector<unsigned char> theirGuessTrack;
    std::vector<unsigned char> recycledDrawingTrack;
    std::string myDrawingAttachment;
    std::string theirDrawingAttachment;
    std::string theirGuessAttachment;
    std::string recycledDrawingKey;
    std::string matchId;
    int32_t updateVersion = 0;
    int32_t moveCount = 0;
    int32_t playbackSeen = 0;
    bool isTutorial = false;
    bool guessComplete = false;
    std::string locale;
    std::string creator;
    std::string currentTurn;
    std::vector<std::unique_ptr<MoveData>> moves;
    MoveData* myDrawMove = nullptr;
    MoveData* theirDrawMove = nullptr;
    MoveData* theirGuessMove = nullptr;
    std::vector<std::string> playerIds;
    int32_t lastStreak = 1;
    int32_t currentStreak = 1;
    double modTimestamp = 0.0;
};

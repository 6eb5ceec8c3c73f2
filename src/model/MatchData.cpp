/*
 * Loads a match from the host's JSON into flat fields, picks out the latest drawings and guess,
 * and fetches their tracks through the bridge. processMatchJSON appends to playerIds and moves,
 * and keeps old attachments, tracks and move pointers where no new move replaces them, so reset()
 * has to run before another match is loaded. The moves vector owns the moves; the three move
 * pointers only look into it and end with clearMoves(). getGameDataJSON writes the shared game
 * data back out, and getUniqueValueForMatch derives a seed from moveCount and matchId.
 */
#include "model/MatchData.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonDom.h"
#include "model/DebugModel.h"
#include "model/Model.h"
#include "model/NumberConversion.h"

#include <zlib.h>

#include <cstdlib>
#include <sstream>

namespace {

// A streak is at least 1; the host's number is truncated.
int32_t streakFrom(double value)
{
    // Zero, negative numbers and NaN give 1, since NaN fails the comparison too; 3.9 gives 3.
    return value >= 1.0 ? saturatingInt32(value) : 1;
}

std::vector<unsigned char> fetchTrack(const std::string& key)
{
    // The bridge reports a track it cannot give by throwing, whatever it throws.
    try {
        return CSMBridgeGameToApp::getBridge()->getTrack(key);
    } catch (...) {
        // An empty track stands for the failure, so one missing track does not stop the others
        // from loading.
        return {};
    }
}

} // namespace

std::unique_ptr<MatchData> MatchData::create()
{
    return std::make_unique<MatchData>();
}

void MatchData::reset()
{
    myDrawingTrack.clear();
    theirDrawingTrack.clear();
    theirGuessTrack.clear();
    recycledDrawingTrack.clear();
    myDrawingAttachment.clear();
    theirDrawingAttachment.clear();
    theirGuessAttachment.clear();
    recycledDrawingKey.clear();
    // processMatchJSON does not read the id, so it has to be set separately after a reset.
    matchId.clear();
    updateVersion = 0;
    moveCount = 0;
    playbackSeen = 0;
    isTutorial = false;
    guessComplete = false;
    locale.clear();
    creator.clear();
    currentTurn.clear();
    playerIds.clear();
    lastStreak = 1;
    currentStreak = 1;
    clearMoves();
}

void MatchData::clearMoves()
{
    // These point at objects the vector owns and would dangle if they outlived the clear below.
    myDrawMove = nullptr;
    theirDrawMove = nullptr;
    theirGuessMove = nullptr;
    moves.clear();
}

void MatchData::processMatchJSON(const std::string& text)
{
#ifdef QUILL_DEBUG_ROUTES
    if (text == "test") {
        if (const DebugModel* debug = Model::sharedModel()->get<DebugModel>(Model::SLOT_DEBUG)) {
            theirGuessTrack = debug->generateGuessTrack(kTestWordId);
            theirDrawingTrack = debug->generateDrawTrack();
            myDrawingTrack = theirDrawingTrack;
        }
        // Only the tracks change on this route; the match fields, moves and attachments stay as
        // they were.
        return;
    }
#endif
    const std::shared_ptr<CSMJsonObject> match = CSMJson::parseJsonStringWithRootObject(text);
    updateVersion = saturatingInt32(match->getNumber("updateVersion"));
    creator = match->getString("creator");
    if (const std::shared_ptr<CSMJsonArray> ids = match->getArray("playerIds")) {
        for (size_t i = 0; i < ids->size(); ++i) {
            playerIds.push_back(ids->getString(i));
        }
    }
    currentTurn = match->getString("currentTurn");
    moveCount = saturatingInt32(match->getNumber("moveCount"));
    modTimestamp = match->getNumber("modTimestamp");

    if (const std::shared_ptr<CSMJsonObject> data = match->getObject("data")) {
        lastStreak = streakFrom(data->getNumber("lastStreak"));
        currentStreak = streakFrom(data->getNumber("currentStreak"));
        playbackSeen = saturatingInt32(data->getNumber("playbackSeen"));
        isTutorial = data->getBool("isTutorial");
        locale = data->getString("locale");
        guessComplete = data->getBool("guessComplete");
    } else {
        // Without a "data" object the shared game data goes back to its defaults, and the
        // modTimestamp read above is dropped as well.
        lastStreak = 1;
        currentStreak = 1;
        playbackSeen = 0;
        isTutorial = false;
        locale.clear();
        guessComplete = false;
        modTimestamp = 0.0;
    }

    if (const std::shared_ptr<CSMJsonArray> list = match->getArray("moves")) {
        for (size_t i = 0; i < list->size(); ++i) {
            auto move = std::make_unique<MoveData>();
            // An element that is not an object still adds a default move, so positions in moves
            // match the JSON array. Having no attachments, it is passed over below.
            if (const std::shared_ptr<CSMJsonObject> object = list->getObject(i)) {
                move->processJsonObject(*object);
            }
            moves.push_back(std::move(move));
        }
    }

    // The latest move of each kind wins.
    const std::string me = CSMBridgeGameToApp::getBridge()->getCurrentUserId();
    // Latest means last in the array; moveNum and timestamp are not compared.
    for (const std::unique_ptr<MoveData>& move : moves) {
        // front() needs an element, and a move without attachments must not displace an earlier
        // one that has a track.
        if (move->attachmentUrls.empty()) {
            continue;
        }
        // Own guesses match no branch here and stay reachable only through moves.
        if (move->creator != me) {
            if (move->type == "draw") {
                theirDrawingAttachment = move->attachmentUrls.front();
                theirDrawMove = move.get();
            } else if (move->type == "guess") {
                theirGuessAttachment = move->attachmentUrls.front();
                theirGuessMove = move.get();
            }
        } else if (move->type == "draw") {
            myDrawingAttachment = move->attachmentUrls.front();
            myDrawMove = move.get();
        }
    }
    // Fetching after the loop asks the bridge for at most three tracks, the winning ones, and not
    // for one per move.
    if (!myDrawingAttachment.empty()) {
        myDrawingTrack = fetchTrack(myDrawingAttachment);
    }
    if (!theirDrawingAttachment.empty()) {
        theirDrawingTrack = fetchTrack(theirDrawingAttachment);
    }
    if (!theirGuessAttachment.empty()) {
        theirGuessTrack = fetchTrack(theirGuessAttachment);
    }
}

std::string MatchData::getGameDataJSON() const
{
    // Reading and reset() both leave the streaks at 1 or more, so this case needs other code to
    // have set both to 0.
    if (lastStreak == 0 && currentStreak == 0) {
        return "{}";
    }
    jsondom::Root root;
    jsondom::Object* data = root.createRootObject();
    data->setNumber("lastStreak", lastStreak);
    data->setNumber("currentStreak", currentStreak);
    data->setNumber("playbackSeen", playbackSeen);
    data->setBoolean("guessComplete", guessComplete);
    if (isTutorial) {
        data->setBoolean("isTutorial", true);
    }
    data->setString("locale", locale);
    std::ostringstream text;
    root.print(text, false);
    return text.str();
}

uint32_t MatchData::getUniqueValueForMatch() const
{
    // Two consecutive counts share a number: 1 and 2 give 1, 3 and 4 give 2. The sum is made in 64
    // bits so that the largest count does not overflow. An id containing "RANDOM" draws a new
    // number on each call, so its seed does not repeat by design of the count.
    const int64_t n = matchId.find("RANDOM") != std::string::npos ? int64_t(lrand48()) : (int64_t(moveCount) + 1) / 2;
    const std::string text = std::to_string(n) + matchId;
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

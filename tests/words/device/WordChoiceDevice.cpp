// One player's device for the two-device word choice test: it runs the word choice of a
// word-select page from shared values and its own local ones, and prints what it offered.
//   word_choice_device DATABASE MATCH_JSON_FILE EXCLUSIONS_DIR MATCH_ID USER_ID FIRST_REQUEST_ID
//                      PLAY_COUNT ANSWER_ORDER(now|oldest|newest) OTHER_DRAWS LOCAL_SEED
// The host's exclusion list of a player is EXCLUSIONS_DIR/<player id>.txt.
#include "WordChoiceReport.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 11) {
        std::cerr << "usage: word_choice_device DATABASE MATCH_JSON_FILE EXCLUSIONS_DIR MATCH_ID USER_ID "
                     "FIRST_REQUEST_ID PLAY_COUNT now|oldest|newest OTHER_DRAWS LOCAL_SEED\n";
        return 2;
    }
    const std::string json = readFile(argv[2]);

    // The device's local randomness, which must not reach the shared choice.
    srand48(std::atol(argv[10]));
    lrand48();

    WordChoiceReport report;
    report.databasePath = argv[1];
    report.serverTime = 1800000000.0;
    report.matchJson = json;
    if (const std::shared_ptr<CSMJsonArray> players = CSMJson::parseJsonStringWithRootObject(json)->getArray("playerIds")) {
        for (size_t i = 0; i < players->size(); ++i) {
            const std::string id = players->getString(i);
            std::string list = readFile(std::string(argv[3]) + "/" + id + ".txt");
            while (!list.empty() && (list.back() == '\n' || list.back() == '\r')) {
                list.pop_back();
            }
            report.exclusions[id] = list;
        }
    }
    report.matchId = argv[4];
    report.currentUserId = argv[5];
    report.firstRequestId = std::atoi(argv[6]);
    report.playCount = std::atoi(argv[7]);
    const std::string order = argv[8];
    report.deferAnswers = order != "now";
    report.newestAnswerFirst = order == "newest";
    report.otherDraws = std::atoi(argv[9]);
    std::cout << report.run();
    return 0;
}

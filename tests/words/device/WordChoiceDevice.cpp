// One player's device for the two-device word choice test: it runs the word choice of a
// word-select page from shared values and its own local ones, and prints what it offered.
//   word_choice_device DATABASE MATCH_JSON_FILE MATCH_ID USER_ID FIRST_REQUEST_ID PLAY_COUNT
//                      ANSWER_ORDER(now|oldest|newest) OTHER_DRAWS LOCAL_SEED
#include "WordChoiceReport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 10) {
        std::cerr << "usage: word_choice_device DATABASE MATCH_JSON_FILE MATCH_ID USER_ID FIRST_REQUEST_ID "
                     "PLAY_COUNT now|oldest|newest OTHER_DRAWS LOCAL_SEED\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream json;
    json << in.rdbuf();

    // The device's local randomness, which must not reach the shared choice.
    srand48(std::atol(argv[9]));
    lrand48();

    WordChoiceReport report;
    report.databasePath = argv[1];
    report.serverTime = 1800000000.0;
    report.matchJson = json.str();
    report.matchId = argv[3];
    report.exclusions = {{"1001", "100, 101, 102, 130"}, {"1002", "131,132"}};
    report.currentUserId = argv[4];
    report.firstRequestId = std::atoi(argv[5]);
    report.playCount = std::atoi(argv[6]);
    const std::string order = argv[7];
    report.deferAnswers = order != "now";
    report.newestAnswerFirst = order == "newest";
    report.otherDraws = std::atoi(argv[8]);
    std::cout << report.run();
    return 0;
}

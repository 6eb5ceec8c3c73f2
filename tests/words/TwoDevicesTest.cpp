#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Device {
    std::string matchId;
    std::string userId;
    int firstRequestId;
    int playCount;
    const char* answerOrder;
    int otherDraws;
    long localSeed;
};

// Runs one device as a process of its own and returns what it offered.
// The match and the exclusion lists are the desktop host's fixtures.
std::string runDevice(const Device& d)
{
    const std::string fixtures = std::string(QUILL_SOURCE_DIR) + "/host/fixtures/";
    const std::string command = std::string(QUILL_WORD_CHOICE_DEVICE) + " " + QUILL_WORDS_EN_DB + " " + fixtures +
                                "matches/" + d.matchId + ".json " + fixtures + "words/exclusions " + d.matchId + " " + d.userId + " " + std::to_string(d.firstRequestId) + " " +
                                std::to_string(d.playCount) + " " + d.answerOrder + " " +
                                std::to_string(d.otherDraws) + " " + std::to_string(d.localSeed);
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return out;
    }
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

// Both players' devices get the same match, word database and host answers, but differ in
// everything local: who they are, their request ids, play counts, when and in which order the
// host's answers arrive, what else draws from the shared generator, and their local randomness.
TEST(TwoDevicesTest, OfferTheSameWordsInTheSameOrder)
{
    const std::string drawer = runDevice({"m200", "1001", 1, 3, "now", 0, 11});
    const std::string guesser = runDevice({"m200", "1002", 100, 250, "newest", 3, 99});
    const std::string third = runDevice({"m200", "1002", 40, 7, "oldest", 1, 5});

    ASSERT_NE(drawer.find("seed 184484996\n"), std::string::npos) << drawer; // CRC-32 of "2m200"
    ASSERT_NE(drawer.find("category 1 Everyday\n"), std::string::npos) << drawer;
    ASSERT_EQ(drawer.find("(no answer)"), std::string::npos) << drawer;
    ASSERT_EQ(drawer.find(":CHEAT"), std::string::npos) << drawer;
    EXPECT_EQ(drawer, guesser);
    EXPECT_EQ(drawer, third);
}

TEST(TwoDevicesTest, ADifferentSharedValueOffersOtherWords)
{
    // m300 has the moves and players of m200 under another id.
    const std::string m200 = runDevice({"m200", "1001", 1, 3, "now", 0, 11});
    const std::string m300 = runDevice({"m300", "1001", 1, 3, "now", 0, 11});
    ASSERT_FALSE(m200.empty());
    EXPECT_NE(m200, m300);
    // Everything but the seed line differs too: the words themselves, not only the seed.
    EXPECT_NE(m200.substr(m200.find('\n')), m300.substr(m300.find('\n')));
}

} // namespace

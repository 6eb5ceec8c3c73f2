// bridge/PXBridgeGameToApp.h
#pragma once

// The game-specific host data: where the word list lives and which words to leave out, the
// daily, queued and challenge documents, inks and the tool configuration. Same pattern and
// promises as CSMBridgeGameToApp, with a singleton of its own; the two are unrelated classes.
// Operations are declared in the order of the host call table; do not reorder them.

#include <cstdint>
#include <string>

class PXBridgeGameToApp {
public:
    virtual ~PXBridgeGameToApp();

    // The process-wide bridge, created on first use.
    static PXBridgeGameToApp* getBridge();
    // Destroys the current bridge and installs `bridge`, which it then owns. Installing the
    // bridge that is already installed does nothing; null brings back the default on next use.
    static void setBridge(PXBridgeGameToApp* bridge);

    virtual std::string getWordListPath(const std::string& locale);
    virtual std::string getWordExclusionList(const std::string& userId);
    virtual void setWordSeen(int wordId);
    virtual void setWordDrawn(int wordId);
    virtual void setWordGuessed(int wordId, bool correct);
    virtual void setCategoryUsed(int categoryId);
    virtual void setCategoryShown(int categoryId);
    virtual std::string getCategoryUsedCount();
    virtual std::string getCategoryShownCount();
    virtual std::string getDailyGuessData();
    virtual std::string getDailyDrawData();
    virtual std::string getQueuedGuessData();
    virtual std::string getGuessChallengeData();
    virtual void completeDailyDraw();
    virtual void completeDailyGuess(bool won);
    virtual void completeQueuedGuess(bool won);
    // Sent to the host sign-extended to a 64-bit Java long.
    virtual void completeGuessChallenge(int32_t result);
    virtual std::string getPromotedInkPack(int index);
    virtual std::string getInksForPack(const std::string& packId);
    virtual std::string getToolConfiguration();

    // The fixed answer of getCategoryUsedCount and getCategoryShownCount.
    static constexpr const char* kCategoryCountText = "[ { \"id\" : 1, \"count\" : 1 }, { \"id\" : 2, \"count\" : 1 } ]";
};

// words/WordListModel.h
#pragma once

#include "framework/Delegate.h"
#include "model/AbstractModel.h"
#include "words/WordListCategory.h"
#include "words/WordListDB.h"
#include "words/WordListItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The one way the game reaches words: the word database of the current locale, the categories a
// drawer is offered, and the words of a category handed out tier by tier. Both players' devices
// choose the same categories and words from the same shared seed, database and host answers.
//
// Categories are drawn by weight exactly as every device built from the same rules draws them,
// whatever the stored weights: a negative one lowers the total (a total of 0 or less makes the
// draw a plain shuffle) and a huge one may swallow the others in the float total. Only the one
// step whose C++ conversion is undefined, a weight beyond the 32-bit range truncated to an
// integer, is given the devices' saturating result.
//
// A word request keeps its own category, seed and sizes until its answer arrives, and the
// answer is shuffled from the request's seed, so overlapping requests give the same words as
// the same requests made one after the other. An answer nobody waits for (abandoned or already
// settled) leaves the lists in hand as they are; tier entries that are not positive numbers name
// no word and are left out. An answer with an empty tier is asked for again a bounded number of
// times. The letter helpers never throw on text that is not valid UTF-8.
class WordListModel : public AbstractModel {
public:
    static constexpr int kTierCount = 3;
    // How often an answer with an empty tier is asked for again before the request is settled
    // with what there is.
    static constexpr int kMaxEmptyTierRetries = 2;

    // A model with the word list of the locale "en".
    static std::unique_ptr<WordListModel> create();

    WordListModel();
    ~WordListModel() override;

    bool init(const std::string& locale);
    // Switches to the database of `locale` ("en" when empty); false when it does not open, and
    // then no category is offered until a file opens.
    bool loadLocaleWordList(const std::string& locale);
    const std::string& getWordListLocale() const { return wordListLocale; }

    WordListItem getWordById(int32_t id, int32_t categoryId) const;
    WordListCategory getCategoryById(int32_t id) const;
    WordListCategory getCategoryById(int32_t id, bool& found) const;
    WordListCategory getTutorialCategory() const;

    // The categories of the word select page: up to count - 1 drawn by weight from the seed, then
    // the general list (2 when useSecondList, else 1).
    std::vector<WordListCategory> getCategoriesForUser(uint32_t seed, int32_t count, bool useSecondList);

    // Asks the host for the word ids of a category; `done` runs once the answer has been applied.
    bool initWordCategoryAsync(int32_t categoryId, uint32_t seed, int32_t wordsPerTier, int32_t startIndex,
                               Delegate0<void> done, int32_t requestId, int32_t playCount);
    bool isSignalPending(int32_t requestId) const;
    void clearSignalById(int32_t requestId);
    // The host's answer to a word request (bound as the request's callback).
    void onWordListReady(const std::string& json);

    // The next id of a tier, walking its list cyclically; 0 for an empty list or another tier.
    int32_t getNextWordId(int32_t tier);
    WordListItem getRandomWord(int32_t tier);

    static void shuffleList(std::vector<int32_t>& list);
    // One weighted draw's target in [0, total], to a thousandth, from the shared generator.
    static float drawTarget(float total);
    // Reads word ids separated by ", " or ",": each number read is added, the first thing that is
    // not a number (or does not fit 32 bits) ends the reading.
    static void readExclusionText(const std::string& text, std::map<int32_t, int32_t>& out);

    static std::string getUTF8Alphabet(const std::string& locale);
    static void loadAlphabetForLocale(std::vector<std::string>& letters, const std::string& locale);
    // The UTF-8 text of one code point; empty for a surrogate or a value past U+10FFFF.
    static std::string getStringFromUTF8Code(uint32_t codePoint);
    // One element per code point; an invalid byte sequence becomes U+FFFD.
    static void getDiscreteLettersFromUTF8String(std::vector<std::string>& letters, const std::string& text);
    static int32_t getUTF8StringLength(const std::string& text);

    // The ids of a tier as the last applied answer left them (empty for another tier).
    std::vector<int32_t> getTierList(int32_t tier) const;
    // The category of the last applied answer: the one whose words the tier lists hold.
    int32_t getRequestCategoryId() const { return requestCategoryId; }

private:
    struct PendingRequest {
        Delegate0<void> done;
        int32_t categoryId = 0;
        uint32_t seed = 0;
        int32_t wordsPerTier = 0;
        int32_t startIndex = 0;
        int32_t playCount = 0;
        int retries = 0;
    };

    void sendRequest(int32_t requestId, const PendingRequest& request);
    void collectExclusions();
    void fillTierList(int32_t tier, const std::vector<int32_t>& shuffled);

    std::unique_ptr<WordListDB> db;
    std::vector<int32_t> tierLists[kTierCount];
    std::map<int32_t, int32_t> excludedWordIds;
    int32_t tierCursors[kTierCount] = {0, 0, 0};
    int32_t requestCategoryId = 0;
    int32_t wordsPerTier = 0;
    uint32_t requestSeed = 0;
    std::string wordListLocale;
    std::map<int32_t, PendingRequest> pendingRequests;
};

/*
 * Picks the categories offered to a player and deals out the words of a round. Loading a locale
 * points the database at that locale's file; a word request then goes to the host, whose answer is
 * shuffled, filtered and cut into one list per tier, and the word getters walk those lists with a
 * cursor per tier. Requests wait in a map under their id until an answer settles them. The draws
 * share one global generator, so seeding and the number and order of draws decide the result. The
 * text helpers at the end split and count UTF-8 by code point.
 */
#include "words/WordListModel.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/PM_PRNG.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/NumberConversion.h"

#include <utf8.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The category draw leaves these three ids out. One of the first two is appended to its result
// instead, and only those two use exclusion lists and a play count.
const int32_t kGeneralList = 1;
const int32_t kSecondGeneralList = 2;
const int32_t kTutorialCategory = 1000;
const char* const kTierNames[WordListModel::kTierCount] = {"tier1", "tier2", "tier3"};
const double kPi = 3.14159265358979323846;

// A weight truncated toward zero. Beyond the 32-bit range (or NaN) the conversion is undefined in
// C++; the devices' conversion saturates and reads NaN as 0, which is what is done here. Every
// other step of the draw is defined as written, the generator saturating a range above 2^32.
int32_t truncatedWeight(float w)
{
    // Only NaN differs from itself.
    if (!(w == w)) {
        return 0;
    }
    // INT32_MAX has no exact float, so the test uses the next power of two. Values inside the
    // range lose their fraction: 3.9 gives 3 and -0.5 gives 0.
    if (w >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (w < -2147483648.0f) {
        return INT32_MIN;
    }
    return int32_t(w);
}

struct Alphabet {
    const char* locale;
    const char* letters;
};

const char* const kBaseAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The letters beyond A to Z are lower case. The strings are later split as UTF-8, so the compiler
// has to encode these escapes as UTF-8.
const Alphabet kAlphabets[] = {
    {"da_dk", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e5\u00e6\u00f8"},
    {"de_de", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00df\u00e4\u00f6\u00fc"},
    {"es_es", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e1\u00e9\u00ed\u00f1\u00f3\u00fa\u00fc"},
    {"fr_fr", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e0\u00e2\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ee\u00ef\u00f4\u00f9\u00fb"
              "\u00fc\u00ff\u0153"},
    {"it_it", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e0\u00e8\u00e9\u00ec\u00f2\u00f3\u00f9"},
    {"nl_nl", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e1\u00e4\u00e9\u00eb\u00ed\u00ef\u00f3\u00f6\u00fa\u00fc"},
    {"no_no", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e0\u00e5\u00e6\u00e9\u00f2\u00f3\u00f4\u00f8"},
    {"pt_br", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e0\u00e1\u00e2\u00e3\u00e7\u00e9\u00ea\u00ed\u00f2\u00f3\u00f4\u00f5\u00fa"},
    {"sv_se", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00e0\u00e4\u00e5\u00e9\u00f6"},
};

// A count table of the host: an array of {"id", "count"} objects.
std::map<int32_t, int32_t> readCountTable(const std::string& json)
{
    std::map<int32_t, int32_t> table;
    const std::shared_ptr<CSMJsonArray> rows = CSMJson::parseJsonStringWithRootArray(json);
    for (size_t i = 0; i < rows->size(); ++i) {
        const std::shared_ptr<CSMJsonObject> row = rows->getObject(i);
        if (row) {
            // When an id occurs twice, the later row wins.
            table[saturatingInt32(row->getNumber("id"))] = saturatingInt32(row->getNumber("count"));
        }
    }
    return table;
}

int32_t countIn(const std::map<int32_t, int32_t>& table, int32_t id)
{
    auto found = table.find(id);
    return found == table.end() ? 0 : found->second;
}

// The ids of a tier array; elements that are not positive numbers name no word and are left out.
std::vector<int32_t> readIds(const std::shared_ptr<CSMJsonArray>& array)
{
    std::vector<int32_t> ids;
    // A null array gives an empty tier, which `onWordListReady` answers with another request.
    if (!array) {
        return ids;
    }
    for (size_t i = 0; i < array->size(); ++i) {
        const int32_t id = saturatingInt32(array->getNumber(i));
        if (id > 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace

// The result of `init` is not passed on, so the model is returned even when the "en" database was
// refused.
std::unique_ptr<WordListModel> WordListModel::create()
{
    auto model = std::make_unique<WordListModel>();
    model->init("en");
    return model;
}

WordListModel::WordListModel() = default;

WordListModel::~WordListModel() = default;

bool WordListModel::init(const std::string& locale)
{
    return loadLocaleWordList(locale);
}

bool WordListModel::loadLocaleWordList(const std::string& locale)
{
    // Set before the file is checked, so word requests name the new locale even after this call
    // has returned false.
    wordListLocale = locale.empty() ? "en" : locale;
    if (!db) {
        db = std::make_unique<WordListDB>();
    }
    if (!db->initialize(PXBridgeGameToApp::getBridge()->getWordListPath(wordListLocale))) {
        // The database keeps the category list of the file before, which the new one cannot
        // read: offer none rather than empty rows under those ids.
        db->initCategoryIds();
        return false;
    }
    return true;
}

WordListItem WordListModel::getWordById(int32_t id, int32_t categoryId) const
{
    WordListItem item;
    // `getNextWordId` returns 0 for an empty tier; such an id skips the database and gives an item
    // with `loaded` false.
    if (id > 0 && db) {
        db->getWordById(id, categoryId, item);
    }
    return item;
}

WordListCategory WordListModel::getCategoryById(int32_t id) const
{
    bool found = false;
    return getCategoryById(id, found);
}

// Without a row the result is a default category with id 0, and only `found` tells it from a real
// one.
WordListCategory WordListModel::getCategoryById(int32_t id, bool& found) const
{
    WordListCategory category;
    found = db && db->getCategoryById(id, category);
    return category;
}

WordListCategory WordListModel::getTutorialCategory() const
{
    return getCategoryById(kTutorialCategory);
}

// Returns up to count - 1 different categories drawn by weight, followed by one general list, so
// the result is never empty. The seed, the offered ids and the host's counts decide the draw.
std::vector<WordListCategory> WordListModel::getCategoriesForUser(uint32_t seed, int32_t count, bool useSecondList)
{
    PM_PRNG::rand31pmc_seedi(seed);
    std::vector<int32_t> ids;
    if (db) {
        for (int32_t id : db->getCategoryIds()) {
            if (id != kGeneralList && id != kSecondGeneralList && id != kTutorialCategory) {
                ids.push_back(id);
            }
        }
    }
    PXBridgeGameToApp* host = PXBridgeGameToApp::getBridge();
    const std::map<int32_t, int32_t> shown = readCountTable(host->getCategoryShownCount());
    const std::map<int32_t, int32_t> used = readCountTable(host->getCategoryUsedCount());

    std::vector<WordListCategory> categories;
    // Runs parallel to `categories` and `ids`: one index means the same category in all three.
    std::vector<int32_t> weights;
    float total = 0.0f;
    for (int32_t id : ids) {
        WordListCategory category = getCategoryById(id);
        const int32_t usedCount = countIn(used, id);
        // The sine term is 0 whenever the used count is: the word count is only needed otherwise.
        double wave = 0.0;
        if (usedCount != 0) {
            // `db` is set here, since `ids` stays empty without it. Fewer than three words make
            // `thirds` 0, which would divide by zero below.
            const int32_t thirds = db->getWordCountInCategory(id) / 3;
            const int32_t r = thirds == 0 ? 0 : usedCount % thirds;
            wave = thirds == 0 ? 0.0 : std::sin(double(r) * kPi / double(thirds));
        }
        // Being shown lowers the weight and being used raises it. Weight 10, shown 8, used 5 and
        // 60 words give thirds 20, r 5 and a wave of sin(pi / 4), about 0.71, so the raw weight is
        // about 7.71. The draw counts it as 7, while `total` takes the full value.
        const double raw = double(category.weight) + wave - (double(countIn(shown, id)) - double(usedCount));
        const float w = float(raw);
        weights.push_back(truncatedWeight(w));
        total += w;
        categories.push_back(category);
    }

    std::vector<WordListCategory> result;
    if (!categories.empty()) {
        if (total > 0.0f) {
            // The last place belongs to the general list, so a count of 4 makes three draws and a
            // count of 1 makes none.
            for (int32_t draw = 0; draw < count - 1; ++draw) {
                const float target = drawTarget(total);
                float accumulated = 0.0f;
                for (size_t i = 0; i < categories.size(); ++i) {
                    accumulated += float(weights[i]);
                    // The fractions in `total` can put the target past the sum of the truncated
                    // weights: 7.7 and 2.6 give a total of 10.3 but weights 7 and 2, so a target
                    // of 9.5 picks nothing and the result gets one category fewer.
                    if (accumulated > target) {
                        result.push_back(categories[i]);
                        total -= float(weights[i]);
                        // Zeroed instead of erased, so that the indexes keep matching
                        // `categories`. Adding 0 cannot carry the sum past a target of 0 or more,
                        // so the category is not drawn twice.
                        weights[i] = 0;
                        break;
                    }
                }
            }
        } else {
            // With no positive total the weights give nothing to draw from, so each category gets
            // a place by shuffling. The copy is shuffled because `ids` has to keep its order for
            // the lookup below.
            std::vector<int32_t> order(ids);
            shuffleList(order);
            for (size_t i = 0; i < order.size() && int32_t(result.size()) < count - 1; ++i) {
                const size_t index = size_t(std::find(ids.begin(), ids.end(), order[i]) - ids.begin());
                result.push_back(categories[index]);
            }
        }
    }
    result.push_back(getCategoryById(useSecondList ? kSecondGeneralList : kGeneralList));
    return result;
}

// Returns before the words are there: `done` runs once the answer has settled the request. A
// second request under an id that is still pending replaces the first, whose delegate then does
// not run.
bool WordListModel::initWordCategoryAsync(int32_t categoryId, uint32_t seed, int32_t wordsPerTier,
                                          int32_t startIndex, Delegate0<void> done, int32_t requestId,
                                          int32_t playCount)
{
    PendingRequest request;
    request.done = done;
    request.categoryId = categoryId;
    request.seed = seed;
    request.wordsPerTier = wordsPerTier;
    request.startIndex = startIndex;
    request.playCount = categoryId == kGeneralList || categoryId == kSecondGeneralList ? playCount : -1;
    // Stored before sending, so that an answer arriving during the call finds its request.
    pendingRequests[requestId] = request;
    sendRequest(requestId, request);
    return true;
}

void WordListModel::sendRequest(int32_t requestId, const PendingRequest& request)
{
    // The request's category, sizes and cursors take effect with its answer, together with its
    // words: until then the lists in hand keep the category they came from.
    PM_PRNG::rand31pmc_seedi(request.seed);
    CSMBridgeGameToApp::getBridge()->getWordIds(request.categoryId, wordListLocale,
                                                CSMHostCallback(this, &WordListModel::onWordListReady),
                                                requestId, request.playCount);
}

bool WordListModel::isSignalPending(int32_t requestId) const
{
    return pendingRequests.count(requestId) != 0;
}

// The answer to a forgotten request is ignored and its delegate does not run.
void WordListModel::clearSignalById(int32_t requestId)
{
    pendingRequests.erase(requestId);
}

void WordListModel::onWordListReady(const std::string& json)
{
    const std::shared_ptr<CSMJsonObject> answer = CSMJson::parseJsonStringWithRootObject(json);
    const int32_t requestId = saturatingInt32(answer->getNumber("pid"));
    auto pending = pendingRequests.find(requestId);
    // An answer nobody waits for any more (abandoned, or already settled) leaves the lists alone.
    if (pending == pendingRequests.end()) {
        return;
    }
    // A copy, because the map entry is overwritten or erased below while these values are still
    // needed.
    const PendingRequest request = pending->second;

    // The answer belongs to its request: its parameters and its seed, whatever was asked since.
    requestCategoryId = request.categoryId;
    wordsPerTier = request.wordsPerTier;
    requestSeed = request.seed;
    std::fill(std::begin(tierCursors), std::end(tierCursors), request.startIndex);
    PM_PRNG::rand31pmc_seedi(request.seed);

    // The tiers are shuffled in a fixed order from one seed. A shuffle draws once per element
    // after the first, so the length of one tier also changes the order of the tiers after it.
    std::vector<int32_t> shuffled[kTierCount];
    for (int32_t tier = 0; tier < kTierCount; ++tier) {
        shuffled[tier] = readIds(answer->getArray(kTierNames[tier]));
        shuffleList(shuffled[tier]);
    }
    // Cleared for every answer, so that exclusions from a general list do not reach another
    // category.
    excludedWordIds.clear();
    if (request.categoryId == kGeneralList || request.categoryId == kSecondGeneralList) {
        collectExclusions();
    }
    bool anyEmpty = false;
    for (int32_t tier = 0; tier < kTierCount; ++tier) {
        fillTierList(tier, shuffled[tier]);
        anyEmpty = anyEmpty || tierLists[tier].empty();
    }

    // An empty tier asks again under the same id. After kMaxEmptyTierRetries repeats the request
    // settles with whatever came, so the delegate has to expect empty tiers.
    if (anyEmpty && request.retries < kMaxEmptyTierRetries) {
        PendingRequest again = request;
        // Filling the lists does not move the cursors, so this is still the start index of the
        // request.
        again.startIndex = tierCursors[0];
        again.playCount = -1;
        ++again.retries;
        pending->second = again;
        sendRequest(requestId, again);
        return;
    }
    // Settled: forget the request before its delegate runs, so that a new request the delegate
    // makes under the same id stays pending.
    pendingRequests.erase(pending);
    if (!request.done.empty()) {
        request.done();
    }
}

// Gathers the exclusion lists of all players in the match into one set, so a word excluded for one
// of them is excluded for the round. Without match data the set stays empty.
void WordListModel::collectExclusions()
{
    MatchData* match = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    if (!match) {
        return;
    }
    std::string joined;
    for (const std::string& playerId : match->playerIds) {
        const std::string list = PXBridgeGameToApp::getBridge()->getWordExclusionList(playerId);
        if (list.empty()) {
            continue;
        }
        // The reader takes one comma after a number and then skips white space, so this separator
        // joins two lists cleanly.
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += list;
    }
    readExclusionText(joined, excludedWordIds);
}

// Excluded words go before the list is cut, so they take up none of the `wordsPerTier` places.
void WordListModel::fillTierList(int32_t tier, const std::vector<int32_t>& shuffled)
{
    std::vector<int32_t>& list = tierLists[tier];
    list.clear();
    if (excludedWordIds.empty()) {
        list = shuffled;
    } else {
        for (int32_t id : shuffled) {
            if (!excludedWordIds.count(id)) {
                list.push_back(id);
            }
        }
        // Two or fewer words left are too few, so the exclusions are dropped for this tier. Of ten
        // words with eight excluded, all ten come back; with seven excluded, the remaining three
        // are kept.
        if (list.size() <= 2 && shuffled.size() > list.size()) {
            list = shuffled;
        }
    }
    // A negative `wordsPerTier` means no limit; 0 empties the list.
    if (wordsPerTier >= 0 && list.size() > size_t(wordsPerTier)) {
        list.resize(size_t(wordsPerTier));
    }
}

// Deals the words of a tier in turn and starts over at the end. It returns 0 for an unknown or
// empty tier, which also keeps the remainder below from dividing by zero.
int32_t WordListModel::getNextWordId(int32_t tier)
{
    if (tier < 0 || tier >= kTierCount || tierLists[tier].empty()) {
        return 0;
    }
    const std::vector<int32_t>& list = tierLists[tier];
    const int32_t length = int32_t(list.size());
    // A non-negative remainder, so that a negative start index walks from the end.
    int32_t& cursor = tierCursors[tier];
    // With five words a cursor of -1 becomes 4, the last word; the next call turns 5 into 0.
    // Reducing it on each call also lets a cursor fit a list that has since become shorter.
    cursor = ((cursor % length) + length) % length;
    const int32_t id = list[size_t(cursor)];
    ++cursor;
    return id;
}

std::vector<int32_t> WordListModel::getTierList(int32_t tier) const
{
    return tier >= 0 && tier < kTierCount ? tierLists[tier] : std::vector<int32_t>();
}

// Moves the tier's cursor, so calling it again gives the next word. The category of the last
// accepted answer decides the reward.
WordListItem WordListModel::getRandomWord(int32_t tier)
{
    return getWordById(getNextWordId(tier), requestCategoryId);
}

float WordListModel::drawTarget(float total)
{
    // The generator returns whole numbers, so the range is scaled to get steps of a thousandth:
    // for a total of 12.5 the range goes up to 12500, and a result of 7321 means 7.321.
    return float(PM_PRNG::rand31pmc_nextIntRange(0.0f, total * 1000.0f)) / 1000.0f;
}

// Swaps each element with one at or before its own place. A list of fewer than two elements uses
// no random number.
void WordListModel::shuffleList(std::vector<int32_t>& list)
{
    for (size_t i = 1; i < list.size(); ++i) {
        const size_t j = PM_PRNG::rand31pmc_nextIntRange(0.0f, float(i));
        // The limit keeps the index inside the list should the generator return more than `i`.
        std::swap(list[i], list[std::min(j, i)]);
    }
}

// Adds to `out` the numbers up to the first thing that is not one; those already read stay. "12,
// -7,x" gives 12 and -7 and stops at the x, and "12,,15" gives only 12, because a single separator
// is skipped after a number.
void WordListModel::readExclusionText(const std::string& text, std::map<int32_t, int32_t>& out)
{
    size_t at = 0;
    while (true) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        size_t digits = at;
        const bool negative = digits < text.size() && text[digits] == '-';
        if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) {
            ++digits;
        }
        int64_t value = 0;
        size_t end = digits;
        // Stopping as soon as the value leaves the 32-bit range keeps the 64-bit multiplication
        // from overflowing, however many digits follow.
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) && value <= INT32_MAX) {
            value = value * 10 + (text[end] - '0');
            ++end;
        }
        if (end == digits || value > INT32_MAX || (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))) {
            return;
        }
        // The 1 is only a marker: `fillTierList` asks whether the key exists.
        out[int32_t(negative ? -value : value)] = 1;
        at = end;
        if (at < text.size() && (text[at] == ' ' || text[at] == ',')) {
            ++at;
        }
    }
}

// The locale has to match exactly; one that is not in the table, such as "en", gets the plain A to
// Z.
std::string WordListModel::getUTF8Alphabet(const std::string& locale)
{
    for (const Alphabet& alphabet : kAlphabets) {
        if (locale == alphabet.locale) {
            return alphabet.letters;
        }
    }
    return kBaseAlphabet;
}

void WordListModel::loadAlphabetForLocale(std::vector<std::string>& letters, const std::string& locale)
{
    getDiscreteLettersFromUTF8String(letters, getUTF8Alphabet(locale));
}

std::string WordListModel::getStringFromUTF8Code(uint32_t codePoint)
{
    std::string text;
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The unchecked append does not test its input, so surrogates and values above the Unicode
    // range are turned away here and give an empty string. 0xE5 gives the two bytes C3 A5.
    if (!surrogate && codePoint <= 0x10FFFF) {
        utf8::unchecked::append(codePoint, std::back_inserter(text));
    }
    return text;
}

void WordListModel::getDiscreteLettersFromUTF8String(std::vector<std::string>& letters, const std::string& text)
{
    letters.clear();
    std::string valid;
    // Each invalid sequence becomes a replacement character first, because the unchecked step
    // below would otherwise run past the end on a cut-off sequence.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    for (auto it = valid.begin(); it != valid.end();) {
        const auto start = it;
        utf8::unchecked::next(it);
        // One entry per code point, so a letter followed by a combining accent makes two entries.
        letters.emplace_back(start, it);
    }
}

// Repairs the text in the same way as `getDiscreteLettersFromUTF8String`, so the length equals the
// number of letters that one returns. A two-byte letter counts as 1.
int32_t WordListModel::getUTF8StringLength(const std::string& text)
{
    std::string valid;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    return int32_t(utf8::unchecked::distance(valid.begin(), valid.end()));
}

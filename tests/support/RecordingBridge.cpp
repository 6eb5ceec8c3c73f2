/*
 * Plays the host app in tests by implementing both game-to-app bridges and turning each overridden
 * call into an entry in one shared list: operation name, arguments as text, and where needed raw
 * bytes or a callback id. Calls that return a value look it up among answers the test stored
 * earlier, first by operation plus exact arguments, then by operation alone; with no answer they
 * give an empty string, zero or false, except getTrack, which throws. Afterwards the test reads
 * the list or fires a stored callback through respond(). Both bridge objects refer back to the
 * recorder, so it has to outlive their use.
 */
#include "support/RecordingBridge.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"

#include <cstdio>
#include <utility>

namespace {

// Arguments are stored as text, and answers for exact arguments are matched against that text, so
// these overloads define the spelling a test must use: 3 is "3" and true is "true", not "1". Pass
// strings to record() directly: a string literal given to text() would convert to bool and come
// out as "true".
std::string text(int value) { return std::to_string(value); }
std::string text(bool value) { return value ? "true" : "false"; }
std::string text(float value)
{
    // %g keeps six significant digits and drops trailing zeros: 100.0f becomes "100", 0.5f becomes
    // "0.5" and 1234567.0f becomes "1.23457e+06". The longest such result is far below 32
    // characters, so the buffer can't cut it short.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

using Args = std::vector<std::string>;

} // namespace

// Game-side half of the recorder. Each override picks one of three routes: record() alone when
// nothing comes back, withCallback() when the game expects a later reply, or textCall(), intCall()
// and boolCall() when it needs a value at once. The operation string is what tests search and
// answer by, so changing one breaks the tests that use it.
class RecordingBridge::GameToApp final : public CSMBridgeGameToApp {
public:
    explicit GameToApp(RecordingBridge& host) : host(host) {}

    int64_t getDeviceTotalMemory() override
    {
        // The size goes through doubleFor() because intFor() would squeeze it into an int. An
        // answer of 4294967296.0 comes back whole, as a double holds integers exactly up to 2^53.
        // The answer has to be given as a double, since that value doesn't fit the int overload.
        const RecordedCall& call = host.record("getDeviceTotalMemory", {});
        return static_cast<int64_t>(host.doubleFor(call));
    }
    void returnToMenu() override { host.record("returnToMenu", {}); }
    void returnToMenuAndShowInterstitial(const std::string& reason) override
    {
        host.record("returnToMenuAndShowInterstitial", {reason});
    }
    void returnToItemDetail(const std::string& itemId, bool animated) override
    {
        host.record("returnToItemDetail", {itemId, text(animated)});
    }
    void returnToItemLikes(const std::string& itemId) override { host.record("returnToItemLikes", {itemId}); }
    void returnToUserDetails(const std::string& userId) override { host.record("returnToUserDetails", {userId}); }
    void returnToMenuWithMatchId(const std::string& matchId) override
    {
        host.record("returnToMenuWithMatchId", {matchId});
    }
    void setLanguage(CSMHostCallback callback) override { withCallback("setLanguage", {}, callback); }
    void chooseRecycleDrawing(CSMHostCallback callback) override
    {
        withCallback("chooseRecycleDrawing", {}, callback);
    }
    void notifyGameInitialized() override { host.record("notifyGameInitialized", {}); }
    void showChat(const std::string& otherUserId, CSMHostCallback callback) override
    {
        withCallback("showChat", {otherUserId}, callback);
    }
    int getNumUnreadChats() override { return intCall("getNumUnreadChats", {}); }
    void showShop(int section, int category, CSMHostCallback callback) override
    {
        withCallback("showShop", {text(section), text(category)}, callback);
    }
    void sendHardwareInfo(const std::string& info) override { host.record("sendHardwareInfo", {info}); }
    void showConfirmation(CSMHostCallback callback, bool modal, const std::string& title,
                          const std::string& confirmTitle, const std::string& cancelTitle) override
    {
        // The callback comes first in the signature but isn't among the recorded arguments, so
        // index 0 is `modal` and index 1 the title. The same holds for the other calls that take a
        // callback.
        withCallback("showConfirmation", {text(modal), title, confirmTitle, cancelTitle}, callback);
    }
    void showImagePicker(CSMHostCallback callback, bool fromCamera, bool fromLibrary, float width,
                         float height) override
    {
        withCallback("showImagePicker", {text(fromCamera), text(fromLibrary), text(width), text(height)}, callback);
    }
    void showPurchaseConfirmation(CSMHostCallback callback, const std::string& productKey) override
    {
        withCallback("showPurchaseConfirmation", {productKey}, callback);
    }
    std::string getVeryShortStringValue(int value) override
    {
        return textCall("getVeryShortStringValue", {text(value)});
    }
    std::string getLocalizedString(const std::string& table, const std::string& key) override
    {
        return textCall("getLocalizedString", {table, key});
    }
    std::string formatLocalizedStringWithName(const std::string& table, const std::string& key,
                                              const std::string& name, const std::string& value) override
    {
        return textCall("formatLocalizedStringWithName", {table, key, name, value});
    }
    std::string formatLocalizedStringWithInt(const std::string& table, const std::string& key,
                                             const std::string& unitKey, const std::string& name,
                                             int value) override
    {
        return textCall("formatLocalizedStringWithInt", {table, key, unitKey, name, text(value)});
    }
    std::string formatLocalizedStringWithTwoStrings(const std::string& table, const std::string& key,
                                                    const std::string& name1, const std::string& value1,
                                                    const std::string& name2, const std::string& value2) override
    {
        return textCall("formatLocalizedStringWithTwoStrings", {table, key, name1, value1, name2, value2});
    }
    std::string formatLocalizedStringWithTwoInts(const std::string& table, const std::string& key,
                                                 const std::string& name1, int value1, const std::string& name2,
                                                 int value2) override
    {
        return textCall("formatLocalizedStringWithTwoInts", {table, key, name1, text(value1), name2, text(value2)});
    }
    std::string formatLocalizedStringWithThreeInts(const std::string& table, const std::string& key,
                                                   const std::string& name1, int value1,
                                                   const std::string& name2, int value2,
                                                   const std::string& name3, int value3) override
    {
        return textCall("formatLocalizedStringWithThreeInts",
                        {table, key, name1, text(value1), name2, text(value2), name3, text(value3)});
    }
    std::string getCurrentUserId() override { return textCall("getCurrentUserId", {}); }
    std::string getUserData(const std::string& userId) override { return textCall("getUserData", {userId}); }
    std::string getMatchData(const std::string& matchId) override { return textCall("getMatchData", {matchId}); }
    std::vector<unsigned char> getTrack(const std::string& key) override
    {
        // Recorded before the lookup, so the call shows up in the list even when trackFor()
        // throws. The bytes come from answerTrack() only; an answer() stored for "getTrack" is not
        // consulted.
        host.record("getTrack", {key});
        return host.trackFor(key);
    }
    void submitMove(const std::string& matchId, const std::vector<unsigned char>& track, const std::string& moveJson,
                    const std::string& gameDataJson, const std::string& message, const std::string& contextJson,
                    bool drawingMove) override
    {
        // The track goes into the entry's `bytes` and not into its arguments, which closes the
        // gap: moveJson is argument 1 although it is the third parameter. The bytes are assigned
        // once record() has returned, so an onCall() action for this operation runs before they
        // are there.
        host.record("submitMove", {matchId, moveJson, gameDataJson, message, contextJson, text(drawingMove)}).bytes =
            track;
    }
    void updateGameData(const std::string& matchId, const std::string& gameDataJson) override
    {
        host.record("updateGameData", {matchId, gameDataJson});
    }
    void returnToSubmitAndShareMove(const std::string& matchId, const std::vector<unsigned char>& track,
                                    const std::string& imagePath, const std::string& moveJson,
                                    const std::string& gameDataJson, const std::string& shareJson,
                                    bool drawingMove) override
    {
        host.record("returnToSubmitAndShareMove",
                    {matchId, imagePath, moveJson, gameDataJson, shareJson, text(drawingMove)})
            .bytes = track;
    }
    void returnToShareMedia(const std::string& title, const std::string& kind,
                            const std::vector<unsigned char>& track, const std::string& imagePath,
                            const std::string& shareJson) override
    {
        host.record("returnToShareMedia", {title, kind, imagePath, shareJson}).bytes = track;
    }
    std::string getFeedData(const std::string& feedKey) override { return textCall("getFeedData", {feedKey}); }
    int getCurrentUserCurrencyQuantity(const std::string& kind) override
    {
        return intCall("getCurrentUserCurrencyQuantity", {kind});
    }
    int grantCurrentUserCurrency(const std::string& kind, int amount, const std::string& reason) override
    {
        return intCall("grantCurrentUserCurrency", {kind, text(amount), reason});
    }
    std::string getInventoryItems(const std::string& userId, int type, int category) override
    {
        return textCall("getInventoryItems", {userId, text(type), text(category)});
    }
    std::string getShopProducts(int type, int category, bool includeOwned) override
    {
        return textCall("getShopProducts", {text(type), text(category), text(includeOwned)});
    }
    std::string getShopProduct(const std::string& productKey) override
    {
        return textCall("getShopProduct", {productKey});
    }
    std::string getShopCategory(int id) override { return textCall("getShopCategory", {text(id)}); }
    std::string getShopProductType(int id) override { return textCall("getShopProductType", {text(id)}); }
    void acquireProduct(const std::string& productKey) override { host.record("acquireProduct", {productKey}); }
    bool canCurrentUserAcquireProduct(const std::string& productKey) override
    {
        return boolCall("canCurrentUserAcquireProduct", {productKey});
    }
    void showCantAcquireMessage(const std::string& productKey) override
    {
        host.record("showCantAcquireMessage", {productKey});
    }
    void showError(const std::string& message) override { host.record("showError", {message}); }
    int deductCurrentUserCurrency(const std::string& kind, int amount, const std::string& reason) override
    {
        return intCall("deductCurrentUserCurrency", {kind, text(amount), reason});
    }
    bool canDeductCurrentUserCurrency(const std::string& kind, int amount) override
    {
        return boolCall("canDeductCurrentUserCurrency", {kind, text(amount)});
    }
    void showCantDeductMessage(const std::string& kind, int amount) override
    {
        host.record("showCantDeductMessage", {kind, text(amount)});
    }
    std::string getStringPropertyForUser(const std::string& userId, const std::string& key) override
    {
        return textCall("getStringPropertyForUser", {userId, key});
    }
    int getIntPropertyForUser(const std::string& userId, const std::string& key) override
    {
        return intCall("getIntPropertyForUser", {userId, key});
    }
    void setStringPropertyForCurrentUser(const std::string& key, const std::string& value) override
    {
        host.record("setStringPropertyForCurrentUser", {key, value});
    }
    void setIntPropertyForCurrentUser(const std::string& key, int value) override
    {
        host.record("setIntPropertyForCurrentUser", {key, text(value)});
    }
    void incrementIntPropertyForCurrentUser(const std::string& key, int amount) override
    {
        host.record("incrementIntPropertyForCurrentUser", {key, text(amount)});
    }
    void maximizeIntPropertyForCurrentUser(const std::string& key, int value) override
    {
        host.record("maximizeIntPropertyForCurrentUser", {key, text(value)});
    }
    void minimizeIntPropertyForCurrentUser(const std::string& key, int value) override
    {
        host.record("minimizeIntPropertyForCurrentUser", {key, text(value)});
    }
    std::string getTempWritablePath() override { return textCall("getTempWritablePath", {}); }
    std::string getPatcherPath() override { return textCall("getPatcherPath", {}); }
    void setLoadImageCallback(CSMHostCallback callback) override
    {
        // Unlike the other callback calls, this one hands its callback to the base class instead
        // of queueing it. The entry keeps callback id 0, so respond("setLoadImageCallback", ...)
        // finds nothing to run and returns false.
        host.record("setLoadImageCallback", {});
        CSMBridgeGameToApp::setLoadImageCallback(callback);
    }
    void getWordIds(int categoryId, const std::string& locale, CSMHostCallback callback, int requestId,
                    int playCount) override
    {
        // requestId and playCount follow the callback in the signature but are arguments 2 and 3
        // in the entry. An answer is not looked up here; the ids reach the game only through
        // respond().
        withCallback("getWordIds", {text(categoryId), locale, text(requestId), text(playCount)}, callback);
    }
    int loadImage(const std::string& url) override { return intCall("loadImage", {url}); }
    std::string createThumbnailImage(const std::string& path, int width, int height) override
    {
        return textCall("createThumbnailImage", {path, text(width), text(height)});
    }
    bool isSoundEnabled() override { return boolCall("isSoundEnabled", {}); }
    void playSound(const std::string& name, const std::string& channel) override
    {
        host.record("playSound", {name, channel});
    }
    void playSound(const std::string& name, bool loop, bool interrupt) override
    {
        // Both playSound overloads record under the same name, so count("playSound") covers the
        // two together. Tell them apart by the number of arguments: two for name and channel,
        // three for name, loop and interrupt.
        host.record("playSound", {name, text(loop), text(interrupt)});
    }
    void stopSound(const std::string& name) override { host.record("stopSound", {name}); }
    void playMusic(const std::string& name, bool loop, bool crossFade) override
    {
        host.record("playMusic", {name, text(loop), text(crossFade)});
    }
    void stopMusic() override { host.record("stopMusic", {}); }
    bool isOnline() override { return boolCall("isOnline", {}); }
    // Takes the double route to keep fractions of a second or large values that an int answer
    // would lose. Without an answer the time is 0.0.
    double serverTimeNow() override { return host.doubleFor(host.record("serverTimeNow", {})); }
    void statusShow(const std::string& icon, const std::string& text_, int kind, int priority, float duration) override
    {
        // The parameter is spelled `text_` because a parameter called `text` would hide the text()
        // helpers that this line needs for kind, priority and duration.
        host.record("statusShow", {icon, text_, text(kind), text(priority), text(duration)});
    }
    void statusDismiss() override { host.record("statusDismiss", {}); }
    void showBanner(const std::string& placement) override { host.record("showBanner", {placement}); }
    void hideBanner() override { host.record("hideBanner", {}); }
    void prepareInterstitial() override { host.record("prepareInterstitial", {}); }
    std::string getTrackingPage() override { return textCall("getTrackingPage", {}); }
    void setTrackingPage(const std::string& page) override { host.record("setTrackingPage", {page}); }
    void trackAction(const std::string& action, int value) override
    {
        host.record("trackAction", {action, text(value)});
    }
    void track(const std::string& event, int value) override { host.record("track", {event, text(value)}); }
    void trackFlarion(const std::string& event, const std::string& category, const std::string& action,
                      const std::string& label, const std::string& page, const std::string& detail, int value) override
    {
        host.record("trackFlarion", {event, category, action, label, page, detail, text(value)});
    }
    void beginPerformanceLog(const std::string& name) override { host.record("beginPerformanceLog", {name}); }
    void completePerformanceLog(const std::string& name, const std::string& detail) override
    {
        host.record("completePerformanceLog", {name, detail});
    }
    bool toggleLikeForFeedItem(const std::string& itemId) override
    {
        return boolCall("toggleLikeForFeedItem", {itemId});
    }
    bool setLiked(const std::string& userId, const std::string& moveTimestamp, const std::string& word) override
    {
        return boolCall("setLiked", {userId, moveTimestamp, word});
    }
    void showFeedSharingOptions(const std::string& itemId) override
    {
        host.record("showFeedSharingOptions", {itemId});
    }
    std::string getRuntimeModelStringForKey(const std::string& key) override
    {
        return textCall("getRuntimeModelStringForKey", {key});
    }
    int getRuntimeModelIntForKey(const std::string& key) override
    {
        return intCall("getRuntimeModelIntForKey", {key});
    }
    bool getRuntimeModelBoolForKey(const std::string& key, bool fallback) override
    {
        // `fallback` is recorded but doesn't shape the result: with no stored answer the call
        // returns false even when fallback is true. It is also part of the key for exact answers,
        // so such an answer needs {key, "true"} or {key, "false"}.
        return boolCall("getRuntimeModelBoolForKey", {key, text(fallback)});
    }
    void writeDataToDiskAsync(const std::vector<unsigned char>& data, const std::string& path) override
    {
        host.record("writeDataToDiskAsync", {path}).bytes = data;
    }
    void deleteFromDiskAsync(const std::string& path) override { host.record("deleteFromDiskAsync", {path}); }
    int getExperimentVariant(const std::string& name) override { return intCall("getExperimentVariant", {name}); }
    bool isFollowingUser(const std::string& userId) override { return boolCall("isFollowingUser", {userId}); }
    void followUser(const std::string& userId) override { host.record("followUser", {userId}); }

private:
    // Queues the callback first and then stores its id in the new entry, which is what respond()
    // later uses to run it. The id is written after record() returns, so an onCall() action for
    // the same operation runs too early to answer this call with respond(); do that after the
    // bridge call is over.
    void withCallback(const std::string& operation, Args arguments, CSMHostCallback callback)
    {
        const int32_t id = flarion::queueCallback(callback);
        host.record(operation, std::move(arguments)).callbackId = id;
    }
    std::string textCall(const std::string& operation, Args arguments)
    {
        // The inner record() finishes, including any onCall() action, before the answer is looked
        // up. An action can therefore call answer() and decide the result of the very call that
        // triggered it. intCall() and boolCall() work in the same order.
        return host.textFor(host.record(operation, std::move(arguments)));
    }
    int intCall(const std::string& operation, Args arguments)
    {
        return host.intFor(host.record(operation, std::move(arguments)));
    }
    bool boolCall(const std::string& operation, Args arguments)
    {
        return host.boolFor(host.record(operation, std::move(arguments)));
    }

    RecordingBridge& host;
};

// Second bridge, writing to the same recorder and list, so operations() shows calls from both
// bridges in the order they were made. None of its overrides takes a callback or returns a number
// or flag, which is why textCall() is the only helper it needs.
class RecordingBridge::PXGameToApp final : public PXBridgeGameToApp {
public:
    explicit PXGameToApp(RecordingBridge& host) : host(host) {}

    std::string getWordListPath(const std::string& locale) override { return textCall("getWordListPath", {locale}); }
    std::string getWordExclusionList(const std::string& userId) override
    {
        return textCall("getWordExclusionList", {userId});
    }
    void setWordSeen(int wordId) override { host.record("setWordSeen", {text(wordId)}); }
    void setWordDrawn(int wordId) override { host.record("setWordDrawn", {text(wordId)}); }
    void setWordGuessed(int wordId, bool correct) override
    {
        host.record("setWordGuessed", {text(wordId), text(correct)});
    }
    void setCategoryUsed(int categoryId) override { host.record("setCategoryUsed", {text(categoryId)}); }
    void setCategoryShown(int categoryId) override { host.record("setCategoryShown", {text(categoryId)}); }
    std::string getDailyGuessData() override { return textCall("getDailyGuessData", {}); }
    std::string getDailyDrawData() override { return textCall("getDailyDrawData", {}); }
    std::string getQueuedGuessData() override { return textCall("getQueuedGuessData", {}); }
    std::string getGuessChallengeData() override { return textCall("getGuessChallengeData", {}); }
    void completeDailyDraw() override { host.record("completeDailyDraw", {}); }
    void completeDailyGuess(bool won) override { host.record("completeDailyGuess", {text(won)}); }
    void completeQueuedGuess(bool won) override { host.record("completeQueuedGuess", {text(won)}); }
    void completeGuessChallenge(int32_t result) override { host.record("completeGuessChallenge", {text(result)}); }
    std::string getPromotedInkPack(int index) override { return textCall("getPromotedInkPack", {text(index)}); }
    std::string getInksForPack(const std::string& packId) override { return textCall("getInksForPack", {packId}); }
    std::string getToolConfiguration() override { return textCall("getToolConfiguration", {}); }

private:
    std::string textCall(const std::string& operation, Args arguments)
    {
        return host.textFor(host.record(operation, std::move(arguments)));
    }

    RecordingBridge& host;
};

// Installs both bridges as soon as the recorder exists, so create it before the code under test
// makes its first bridge call. Answers can be added at any later point, as they are looked up at
// the time of each call.
RecordingBridge::RecordingBridge()
{
    CSMBridgeGameToApp::setBridge(new GameToApp(*this));
    PXBridgeGameToApp::setBridge(new PXGameToApp(*this));
}

RecordingBridge::~RecordingBridge()
{
    // Both bridges hold a reference to this recorder, so they are taken out here, before its list
    // and answer tables are destroyed.
    CSMBridgeGameToApp::setBridge(nullptr);
    PXBridgeGameToApp::setBridge(nullptr);
}

// A null `arguments` means the answer holds for the operation whatever its arguments are. An empty
// vector is something else: it matches only calls recorded with no arguments. Storing again under
// the same key replaces the earlier answer.
void RecordingBridge::store(const std::string& operation, const std::vector<std::string>* arguments, Answer answer)
{
    if (arguments) {
        byArguments[{operation, *arguments}] = std::move(answer);
    } else {
        byOperation[operation] = std::move(answer);
    }
}

// A text answer is not marked as a number, so intFor() and doubleFor() ignore it:
// answer("getNumUnreadChats", "5") still gives 0. Use the int overload for that.
void RecordingBridge::answer(const std::string& operation, const std::string& value)
{
    store(operation, nullptr, {value, 0, false});
}

// Keeps the value in both forms, so one answer serves text and number calls alike: 5 is stored as
// "5" and 5.0. A bool argument also lands here by promotion to int, so answering true stores "1"
// and 1.0, which boolFor() reads as true.
void RecordingBridge::answer(const std::string& operation, int value)
{
    store(operation, nullptr, {std::to_string(value), static_cast<double>(value), true});
}

// std::to_string writes a double with six decimals, so 2.5 reads as "2.500000" when a text call
// uses this answer. Give a string answer if the text form matters.
void RecordingBridge::answer(const std::string& operation, double value)
{
    store(operation, nullptr, {std::to_string(value), value, true});
}

void RecordingBridge::answer(const std::string& operation, const std::vector<std::string>& arguments,
                             const std::string& value)
{
    store(operation, &arguments, {value, 0, false});
}

// Wins over an operation-wide answer, but only if each argument matches in number, order and
// spelling. Numbers and flags must be written as text() writes them.
void RecordingBridge::answer(const std::string& operation, const std::vector<std::string>& arguments, int value)
{
    store(operation, &arguments, {std::to_string(value), static_cast<double>(value), true});
}

void RecordingBridge::answer(const std::string& operation, const std::vector<std::string>& arguments, double value)
{
    store(operation, &arguments, {std::to_string(value), value, true});
}

// An empty byte vector counts as an answer too: trackFor() then returns no bytes instead of
// throwing. A second call for the same key replaces the first.
void RecordingBridge::answerTrack(const std::string& key, const std::vector<unsigned char>& bytes)
{
    tracks[key] = bytes;
}

// Returns copies in the order the calls were made, so the result stays as it is while the game
// goes on recording.
std::vector<RecordedCall> RecordingBridge::callsOf(const std::string& operation) const
{
    std::vector<RecordedCall> matching;
    for (const auto& call : recorded) {
        if (call.operation == operation) {
            matching.push_back(call);
        }
    }
    return matching;
}

std::size_t RecordingBridge::count(const std::string& operation) const
{
    std::size_t n = 0;
    for (const auto& call : recorded) {
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        n += call.operation == operation;
    }
    return n;
}

// Walks from the newest entry back and gives null if the operation was never recorded, so check
// before use. The pointer leads into the recorder's own list and must not outlive it; copy the
// entry, or use callsOf(), to keep it.
const RecordedCall* RecordingBridge::last(const std::string& operation) const
{
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        if (it->operation == operation) {
            return &*it;
        }
    }
    return nullptr;
}

std::vector<std::string> RecordingBridge::operations() const
{
    std::vector<std::string> names;
    for (const auto& call : recorded) {
        names.push_back(call.operation);
    }
    return names;
}

// Replies to the newest call of this operation that has a callback. With showChat entries holding
// ids 3 and then 7, it runs 7. The id stays in the entry, so a second respond() with no new call
// in between picks 7 again. False means no matching entry had an id.
bool RecordingBridge::respond(const std::string& operation, const std::string& answer)
{
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        if (it->operation == operation && it->callbackId != 0) {
            flarion::callbackRegistry().execute(it->callbackId, answer);
            // Leave the loop right after the callback: it may lead the game to make more bridge
            // calls, and those append to the list being walked here.
            return true;
        }
    }
    return false;
}

// Holds one action per operation; a later one replaces it. It runs on each recorded call of that
// operation, not just the first. An empty function doesn't switch it off: record() would still
// find and invoke it, which throws std::bad_function_call.
void RecordingBridge::onCall(const std::string& operation, std::function<void()> action)
{
    actions[operation] = std::move(action);
}

RecordedCall& RecordingBridge::record(const std::string& operation, std::vector<std::string> arguments)
{
    // The entry is added before the action runs, so the action can already see it through last()
    // or count(). It starts with no bytes and callback id 0, the mark respond() reads as nothing
    // to reply to.
    recorded.push_back({operation, std::move(arguments), {}, 0});
    const auto action = actions.find(operation);
    if (action != actions.end()) {
        action->second();
    }
    return recorded.back();
}

// Tries the exact arguments first, then the operation alone, and gives null if neither was stored.
// Suppose getIntPropertyForUser is answered with 1 in general and with 9 for {"u1", "level"}:
// asking for u1's level gives 9, and any other user or key gives 1.
const RecordingBridge::Answer* RecordingBridge::find(const RecordedCall& call) const
{
    auto exact = byArguments.find({call.operation, call.arguments});
    if (exact != byArguments.end()) {
        return &exact->second;
    }
    auto general = byOperation.find(call.operation);
    return general == byOperation.end() ? nullptr : &general->second;
}

std::string RecordingBridge::textFor(const RecordedCall& call) const
{
    const Answer* answer = find(call);
    // The text form exists for number answers as well, so an int answer of 5 is returned as "5".
    // With no answer the game gets an empty string.
    return answer ? answer->text : std::string();
}

int RecordingBridge::intFor(const RecordedCall& call) const
{
    const Answer* answer = find(call);
    // The cast drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2. The stored number has to
    // fit an int, as converting a larger double is undefined. Text answers and missing ones give
    // 0.
    return answer && answer->isNumber ? static_cast<int>(answer->number) : 0;
}

bool RecordingBridge::boolFor(const RecordedCall& call) const
{
    const Answer* answer = find(call);
    if (!answer) {
        return false;
    }
    // A number is true unless it is zero, while a text answer is true only if it is exactly
    // "true". So answer("isOnline", 1) turns it on, but answer("isOnline", "1") leaves it off.
    return answer->isNumber ? answer->number != 0 : answer->text == "true";
}

double RecordingBridge::doubleFor(const RecordedCall& call) const
{
    const Answer* answer = find(call);
    return answer && answer->isNumber ? answer->number : 0.0;
}

// The one lookup with no quiet default: a key without an answerTrack() entry throws. The thrown
// value is a string literal, so it is caught as `const char*`; a handler for std::exception
// doesn't match it.
std::vector<unsigned char> RecordingBridge::trackFor(const std::string& key) const
{
    auto it = tracks.find(key);
    if (it == tracks.end()) {
        throw "draw track exception";
    }
    return it->second;
}

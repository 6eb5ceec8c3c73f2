// Test-only natives of class com.brenk.quill.test.Probe: they drive the bridges from native
// code the way the game does, so the JVM tests can watch what reaches the host activity.

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/CallbackRegistry.h"
#include "bridge/Flarion.h"
#include "bridge/JavaString.h"
#include "bridge/PXBridgeGameToApp.h"

#include "platform/android/Log.h"

#include <jni.h>
#include <pthread.h>

#include <string>
#include <vector>

namespace {

// Shorthands for the two bridge singletons that the natives below call.
CSMBridgeGameToApp& bridge() { return *CSMBridgeGameToApp::getBridge(); }
PXBridgeGameToApp& px() { return *PXBridgeGameToApp::getBridge(); }

std::vector<unsigned char> toVector(JNIEnv* env, jbyteArray array)
{
    // A null array gives an empty vector, since JNI must not be asked for the length of null.
    std::vector<unsigned char> bytes(array ? static_cast<std::size_t>(env->GetArrayLength(array)) : 0);
    // An empty vector may have no storage to point to, so the copy is skipped for it.
    if (!bytes.empty()) {
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
    }
    return bytes;
}

// Passes the bytes on as they are, zeros included, so the JVM side can check the exact encoding
// without a string conversion in between.
jbyteArray toArray(JNIEnv* env, const std::string& bytes)
{
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// Collects answers; a chaining listener asks the host again from inside its answer.
struct Listener {
    std::vector<std::string> answers;
    // When set, the next answer triggers one more question.
    bool chain = false;
    void onAnswer(const std::string& answer)
    {
        // The answer is stored before the next question is asked, so the list stays in order even
        // if the host answers at once.
        answers.push_back(answer);
        if (chain) {
            // Cleared before asking, or the second answer would ask a third time and the chain
            // would not end.
            chain = false;
            bridge().setLanguage(CSMHostCallback(this, &Listener::onAnswer));
        }
    }
};

Listener& listener()
{
    // Callbacks keep a pointer to this object and may be answered after the native call has
    // returned, so it lives as long as the process. Its answers pile up from call to call.
    static Listener instance;
    return instance;
}

jobjectArray toStringArray(JNIEnv* env, const std::vector<std::string>& texts)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        jstring text = flarion::newJavaString(env, texts[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        // The array keeps the string alive. Without this, each element would hold a local
        // reference until the native returns, and a long list could exhaust the table.
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

std::vector<std::string>& capturedLog()
{
    // Shared between the log sink, which fills it, and the native that hands it to the JVM test.
    static std::vector<std::string> lines;
    return lines;
}

// Thread entry point. `result` points to a string owned by the starting thread, which must join
// this one before it reads or destroys the string.
void* askFromThread(void* result)
{
    *static_cast<std::string*>(result) = bridge().getCurrentUserId();
    return nullptr;
}

} // namespace

extern "C" {

// Calls the operations of both bridges one after the other and ignores what they return. Many
// arguments carry a running number, such as "item1" or 28, and neighbouring arguments differ, so
// the receiving side can tell when two were swapped or came from another call.
JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_callEveryOperation(JNIEnv*, jclass)
{
    // An empty delegate: these calls pass a callback that leads nowhere.
    const CSMHostCallback none;
    const std::vector<unsigned char> three{1, 2, 3};
    CSMBridgeGameToApp& b = bridge();

    b.getDeviceTotalMemory();
    b.returnToMenu();
    b.returnToMenuAndShowInterstitial("recycledDrawing");
    b.returnToItemDetail("item1", true);
    b.returnToItemLikes("item2");
    b.returnToUserDetails("user3");
    b.returnToMenuWithMatchId("match4");
    b.setLanguage(none);
    b.chooseRecycleDrawing(none);
    b.notifyGameInitialized();
    b.showChat("user5", none);
    b.getNumUnreadChats();
    b.showShop(1, 50, none);
    b.sendHardwareInfo("gl6");
    b.showConfirmation(none, true, "title7", "yes7", "no7");
    b.showImagePicker(none, false, true, 500.0f, 250.5f);
    b.showPurchaseConfirmation(none, "product8");
    b.getVeryShortStringValue(1500);
    b.getLocalizedString("Game", "RECYCLE_SENT");
    b.formatLocalizedStringWithName("Game", "AUTORECOVERY_TITLE", "drawingWord", "APPLE");
    b.formatLocalizedStringWithInt("Shop", "PRICE", "COIN", "item", 9);
    b.formatLocalizedStringWithTwoStrings("App", "K2", "n1", "v1", "n2", "v2");
    b.formatLocalizedStringWithTwoInts("App", "K3", "n1", 10, "n2", 11);
    b.formatLocalizedStringWithThreeInts("Game", "NEW_WORDS_IN", "num1", 1, "num2", 2, "num3", 3);
    b.getCurrentUserData();
    b.getCurrentUserId();
    b.getUserData("user12");
    b.getMatchData("match13");
    // getTrack reports failure by throwing. It is swallowed here so that the remaining operations
    // are still called.
    try {
        b.getTrack("track14");
    } catch (...) {
    }
    b.submitMove("match15", three, "{\"type\":\"draw\"}", "{}", "", "ctx15", true);
    b.updateGameData("match16", "data16");
    // Four bytes of value 9. The byte arrays in this list differ in length and content, so they
    // cannot be mistaken for each other.
    b.returnToSubmitAndShareMove("match17", std::vector<unsigned char>(4, 9), "img17", "move17", "data17",
                                 "share17", true);
    b.returnToShareMedia("APPLE", "media", std::vector<unsigned char>(5, 8), "img18", "share18");
    b.getFeedData("featured/f1");
    // Negative numbers are passed in several places to check that the sign survives the crossing.
    b.getCurrentUserInventoryItems(5, -1);
    b.getCurrentUserCurrencyQuantity("hard");
    b.grantCurrentUserCurrency("soft", 19, "guess/19");
    b.getInventoryItems("user20", 6, 10);
    b.getShopProducts(-1, 100, false);
    b.getShopProduct("product21");
    b.getShopCategory(22);
    b.getShopProductType(23);
    b.acquireProduct("product24");
    b.canCurrentUserAcquireProduct("product25");
    b.showCantAcquireMessage("product26");
    b.showError("error27");
    b.deductCurrentUserCurrency("hard", 28, "game/category_picked/28/");
    b.canDeductCurrentUserCurrency("soft", 29);
    b.showCantDeductMessage("hard", 30);
    b.getStringPropertyForUser("user31", "key31");
    b.getIntPropertyForUser("user32", "key32");
    b.getStringPropertyForCurrentUser("key33");
    b.getIntPropertyForCurrentUser("key34");
    b.setStringPropertyForCurrentUser("lastWordDrawn", "APPLE");
    b.setIntPropertyForCurrentUser("key35", 35);
    b.incrementIntPropertyForCurrentUser("totalDrawings", 1);
    b.maximizeIntPropertyForCurrentUser("maxTurnStreak", 36);
    b.minimizeIntPropertyForCurrentUser("key37", -37);
    b.getTempWritablePath();
    b.getPatcherPath();
    b.setLoadImageCallback(none);
    b.getWordIds(38, "de_de", none, 39, -1);
    b.loadImage("https://example.invalid/u/40.png");
    b.createThumbnailImage("path41", 41, 42);
    b.isSoundEnabled();
    // Both overloads are called: one takes a second string, the other two flags.
    b.playSound("tap_button.caf", "");
    b.playSound("word_choice_rotate.caf", true, false);
    b.stopSound("word_choice_rotate.caf");
    b.playMusic("music43", true, false);
    b.stopMusic();
    b.isOnline();
    b.serverTimeNow();
    b.statusShow("Icon-Check.png", "sent44", 1, 2, 2.0f);
    b.statusDismiss();
    // parseImage answers through these three references instead of a return value.
    std::vector<unsigned char> image;
    int width = 0;
    int height = 0;
    b.parseImage("path45", 45, 45, image, width, height);
    b.isSimulatorOrEmulator();
    b.showBanner("wordselect");
    b.hideBanner();
    b.prepareInterstitial();
    b.getTrackingPage();
    b.setTrackingPage("matchdraw");
    b.trackAction("start", 46);
    b.track("guess_challenge/x", -1);
    b.trackFlarion("game_action", "flows", "click", "", "", "", -1);
    b.beginPerformanceLog("GameController/processGameUrl");
    b.completePerformanceLog("GameController/processGameUrl", "");
    b.toggleLikeForFeedItem("item47");
    b.setLiked("user48", "1734990000", "APPLE");
    b.showFeedSharingOptions("item49");
    b.getRuntimeModelStringForKey("key50");
    b.getRuntimeModelIntForKey("values.inkLimit.game");
    b.getRuntimeModelBoolForKey("values.game.bigChatButtonAfterGuess", true);
    b.writeDataToDiskAsync(std::vector<unsigned char>(6, 7), "/nonexistent-dir/ar-51-1.bin");
    b.deleteFromDiskAsync("/nonexistent-dir/ar-52-1.bin");
    b.getExperimentVariant("px2_unlimited_ink");
    b.isFollowingUser("user53");
    b.followUser("user54");

    // From here on the calls go through the second bridge.
    PXBridgeGameToApp& p = px();
    p.getWordListPath("en");
    p.getWordExclusionList("user55");
    p.setWordSeen(56);
    p.setWordDrawn(57);
    p.setWordGuessed(58, true);
    p.setCategoryUsed(59);
    p.setCategoryShown(60);
    p.getCategoryUsedCount();
    p.getCategoryShownCount();
    p.getDailyGuessData();
    p.getDailyDrawData();
    p.getQueuedGuessData();
    p.getGuessChallengeData();
    p.completeDailyDraw();
    p.completeDailyGuess(true);
    p.completeQueuedGuess(false);
    p.completeGuessChallenge(-2);
    p.getPromotedInkPack(61);
    p.getInksForPack("pack_pastels");
    p.getToolConfiguration();
}

// The text the host answers getLocalizedString with, as the core holds it (UTF-8 bytes).
JNIEXPORT jbyteArray JNICALL Java_com_brenk_quill_test_Probe_localizedBytes(JNIEnv* env, jclass, jstring table,
                                                                         jstring key)
{
    const std::string text =
        bridge().getLocalizedString(flarion::readJavaString(env, table), flarion::readJavaString(env, key));
    // Returned as a byte array, because a Java string would hide how the core encodes the text.
    return toArray(env, text);
}

// Sends UTF-8 bytes to the host as a string (through showError).
JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_showError(JNIEnv* env, jclass, jbyteArray utf8)
{
    const std::vector<unsigned char> bytes = toVector(env, utf8);
    // Built from the whole range and not from a C string, so a zero byte does not cut the text
    // short.
    bridge().showError(std::string(bytes.begin(), bytes.end()));
}

JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_submitMove(JNIEnv* env, jclass, jbyteArray track)
{
    // Only the track varies. A null array arrives at the bridge as an empty track.
    bridge().submitMove("m1", toVector(env, track), "{}", "{}", "", "", true);
}

JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_writeData(JNIEnv* env, jclass, jbyteArray data, jstring path)
{
    // The path is converted to a native string and the data copied into a vector of its own, so
    // the bridge does not work on the Java objects themselves.
    bridge().writeDataToDiskAsync(toVector(env, data), flarion::readJavaString(env, path));
}

// The track's bytes, or null when getTrack threw.
JNIEXPORT jbyteArray JNICALL Java_com_brenk_quill_test_Probe_getTrack(JNIEnv* env, jclass, jstring key)
{
    // A C++ exception must not leave a native method and run into the JVM, so it ends here. Null
    // then means failure, while an empty track comes back as an array of length 0.
    try {
        const std::vector<unsigned char> track = bridge().getTrack(flarion::readJavaString(env, key));
        return toArray(env, std::string(track.begin(), track.end()));
    } catch (...) {
        return nullptr;
    }
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_Probe_currentUserId(JNIEnv* env, jclass)
{
    return flarion::newJavaString(env, bridge().getCurrentUserId());
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_Probe_matchData(JNIEnv* env, jclass, jstring matchId)
{
    return flarion::newJavaString(env, bridge().getMatchData(flarion::readJavaString(env, matchId)));
}

JNIEXPORT jint JNICALL Java_com_brenk_quill_test_Probe_unreadChats(JNIEnv*, jclass)
{
    return bridge().getNumUnreadChats();
}

JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_showShop(JNIEnv*, jclass)
{
    // Uses the shared listener, so the host's reply can be read later through the answers native.
    bridge().showShop(1, 51, CSMHostCallback(&listener(), &Listener::onAnswer));
}

// Many host calls inside one native call: strings, bytes, results and a failing track, over and over.
JNIEXPORT jint JNICALL Java_com_brenk_quill_test_Probe_manyCalls(JNIEnv*, jclass, jint rounds)
{
    // Counts up to three successes a round: a text that is not empty, a true flag and a tool
    // configuration that is not empty. With 100 rounds and a host that answers them all the result
    // is 300.
    int answered = 0;
    const std::vector<unsigned char> track(64, 1);
    // Local references are freed by the JVM only when the outer native returns, so a bridge call
    // that left one behind would add up over these rounds.
    for (jint i = 0; i < rounds; ++i) {
        answered += !bridge().getLocalizedString("Game", "FREE").empty();
        bridge().submitMove("m1", track, "{}", "{}", "", "", true);
        answered += bridge().getRuntimeModelBoolForKey("k", true);
        answered += !px().getToolConfiguration().empty();
        // The failing track does not count. The next round shows that the bridge still works after
        // an exception.
        try {
            bridge().getTrack("missing/track");
        } catch (...) {
        }
    }
    return answered;
}

// Asks a question with a callback: 0 a listener, 1 an empty delegate, 2 a listener that asks
// again from inside its answer.
JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_ask(JNIEnv*, jclass, jint kind)
{
    if (kind == 1) {
        // The empty delegate has no one to tell, so this path leaves the listener and its flag
        // alone.
        bridge().showConfirmation(CSMHostCallback(), true, "t", "y", "n");
        return;
    }
    // Set on each question, so a chain request that was never answered does not leak into a later
    // plain one.
    listener().chain = kind == 2;
    bridge().showConfirmation(CSMHostCallback(&listener(), &Listener::onAnswer), true, "t", "y", "n");
}

JNIEXPORT jobjectArray JNICALL Java_com_brenk_quill_test_Probe_answers(JNIEnv* env, jclass)
{
    // Copies the answers received so far, oldest first, and leaves the list as it is.
    return toStringArray(env, listener().answers);
}

// From now on the bridge's log entries (tag "CSMLOG") are kept for capturedLog instead of printed.
JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_captureLog(JNIEnv*, jclass)
{
    // Emptied before the sink is installed, so the list holds only entries from this capture.
    capturedLog().clear();
    platform::setLogSink([](platform::LogPriority, const std::string& tag, const std::string& text) {
        // While the sink is installed, entries with other tags are dropped.
        if (tag == "CSMLOG") {
            capturedLog().push_back(text);
        }
    });
}

JNIEXPORT jobjectArray JNICALL Java_com_brenk_quill_test_Probe_capturedLog(JNIEnv* env, jclass)
{
    // The sink is taken away first, so that building the Java array cannot add lines to the list
    // being copied.
    platform::setLogSink(nullptr);
    return toStringArray(env, capturedLog());
}

// Calls the host from a thread the JVM has never seen, and returns what it answered.
JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_Probe_currentUserIdFromNewThread(JNIEnv* env, jclass)
{
    std::string result;
    pthread_t thread;
    // Null tells the test that the thread could not be started, which differs from an empty user
    // id.
    if (pthread_create(&thread, nullptr, askFromThread, &result) != 0) {
        return nullptr;
    }
    // The new thread writes to `result` on this stack frame, so it must have finished before the
    // string is read or goes out of scope.
    pthread_join(thread, nullptr);
    // The Java string is made back on this thread, because a JNIEnv is valid only on the thread it
    // belongs to.
    return flarion::newJavaString(env, result);
}

// Arguments too large for the JVM's heap: each call must be skipped, its callback forgotten.
JNIEXPORT void JNICALL Java_com_brenk_quill_test_Probe_hugeArguments(JNIEnv*, jclass, jint megabytes)
{
    // Turns megabytes into bytes: 64 becomes 64 * 1048576 = 67108864.
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    const std::string text(size, 'x');
    bridge().showError(text);
    // The same size again as a byte array, since strings and arrays are allocated by different JNI
    // calls.
    bridge().submitMove("m1", std::vector<unsigned char>(size, 1), "{}", "{}", "", "", true);
    // Here a callback goes along with the oversized text, so the listener must hear nothing from
    // this question.
    bridge().showConfirmation(CSMHostCallback(&listener(), &Listener::onAnswer), true, text, "y", "n");
    // A small call to finish with: it must get through, which shows that the failures before it
    // left nothing pending.
    bridge().setLanguage(CSMHostCallback(&listener(), &Listener::onAnswer));
}

// flarion::fetchString: a static String method of a class the activity's loader finds; the
// argument is passed when `argument` is not null.
JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_Probe_fetchString(JNIEnv* env, jclass, jstring className,
                                                                    jstring method, jstring argument)
{
    // Named variables keep the characters alive while fetchString uses the c_str() pointers.
    const std::string cls = flarion::readJavaString(env, className);
    const std::string name = flarion::readJavaString(env, method);
    // A null argument chooses the overload without one. An empty Java string is not null and is
    // still passed on as an argument.
    const std::string text = argument ? flarion::fetchString(cls.c_str(), name.c_str(),
                                                             flarion::readJavaString(env, argument))
                                      : flarion::fetchString(cls.c_str(), name.c_str());
    return flarion::newJavaString(env, text);
}

} // extern "C"

// Test-only natives of class com.brenk.quill.test.GuessingProbe: what a player sees of the tile
// rack on the guessing screen shown, a match's or a daily, queued or challenge one (the letters by
// position, where a position or a button is in the window's view coordinates) and the listing of
// a guessing track the host received.

#include "app/ScreenManager.h"
#include "records/GuessingParser.h"
#include "screens/DailyGuessCompleteLayer.h"
#include "screens/DailyGuessStartLayer.h"
#include "screens/GameboardDailyGuessScreen.h"
#include "screens/GameboardGuessingScreen.h"
#include "screens/GuessChallengeCompleteLayer.h"
#include "screens/GuessingControls.h"
#include "screens/TileRackV2.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"

#include <jni.h>

#include <string>
#include <vector>

namespace {

// The guessing screen in the running scene: the match's, or a daily, queued or challenge one.
GameboardGuessingScreen* guessingScreen()
{
    // With no manager there is no screen to look at, so the function gives null and the natives
    // built on it answer with an empty string or null.
    ScreenManager* manager = ScreenManager::existingManager();
    if (!manager) {
        return nullptr;
    }
    // The ids are tried in this order and the first match wins, so the match's screen is preferred
    // if more than one of the four were running.
    for (ScreenID::ID id : {ScreenID::GAMEBOARD_GUESSING, ScreenID::GAMEBOARD_DAILY_GUESS,
                            ScreenID::GAMEBOARD_QUEUED_GUESS, ScreenID::GAMEBOARD_GUESS_CHALLENGE}) {
        // The cast gives null both for a null pointer and for a screen of another class, so the
        // one test below covers either case.
        auto* screen = dynamic_cast<GameboardGuessingScreen*>(manager->getCreatedScreen(id));
        // Being known to the manager is not enough: a screen that is not running is passed over
        // and the search goes on.
        if (screen && screen->isRunning()) {
            return screen;
        }
    }
    return nullptr;
}

// The solo screens' intro and completion layers, while they are up.
const UIControlButton* layerButton(GameboardGuessingScreen* screen, const std::string& which)
{
    // The match's guessing screen fails this cast, so "start", "continue" and "again" have no
    // button there.
    auto* solo = dynamic_cast<GameboardDailyGuessScreen*>(screen);
    if (!solo) {
        return nullptr;
    }
    const DailyGuessStartLayer* intro = solo->getIntroLayer();
    const DailyGuessCompleteLayer* complete = solo->getCompleteLayer();
    // Casting a null layer gives null again, so no separate test is needed before this. A
    // completion layer of another class also gives null, which leaves "again" without a button
    // while "continue" still works.
    const auto* challengeComplete = dynamic_cast<const GuessChallengeCompleteLayer*>(complete);
    return which == "start"      ? (intro ? intro->getStartButton() : nullptr)
         : which == "continue"   ? (complete ? complete->getContinueButton() : nullptr)
         : which == "again"      ? (challengeComplete ? challengeComplete->getAgainButton() : nullptr)
                                 : nullptr;
}

TileRackV2* rack()
{
    GameboardGuessingScreen* screen = guessingScreen();
    return screen ? screen->getTileRack() : nullptr;
}

// Turns a point in the node's own coordinates into a two-element array, x then y. A null node
// gives a null array, which the Java side has to tell apart from a real point.
jfloatArray inView(JNIEnv* env, const engine::Node* node, const engine::Vec2& local)
{
    if (!node) {
        return nullptr;
    }
    // The conversion takes two steps, node to world and then world to view, because the director's
    // conversion knows nothing of the node's own placement.
    const engine::Vec2 view = engine::Director::sharedDirector()->convertToUI(node->convertToWorldSpace(local));
    jfloatArray result = env->NewFloatArray(2);
    const jfloat values[2] = {view.x, view.y};
    env->SetFloatArrayRegion(result, 0, 2, values);
    return result;
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_GuessingProbe_rack(JNIEnv* env, jclass)
{
    TileRackV2* shown = rack();
    // The string made by describe() lives until the end of the full expression, so its characters
    // are still valid while NewStringUTF copies them. An empty result also stands for no rack.
    return env->NewStringUTF(shown ? shown->getArrangement().describe().c_str() : "");
}

JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_GuessingProbe_positionInView(JNIEnv* env, jclass, jint position)
{
    TileRackV2* shown = rack();
    // The size is cast to jint so that both sides of the comparison are signed. With 12 positions,
    // 0 to 11 pass while -1 and 12 give null.
    if (!shown || position < 0 || position >= static_cast<jint>(shown->getPositions().size())) {
        return nullptr;
    }
    return inView(env, shown, shown->getPositions()[static_cast<std::size_t>(position)]);
}

JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_GuessingProbe_buttonInView(JNIEnv* env, jclass, jstring name)
{
    GameboardGuessingScreen* screen = guessingScreen();
    const char* chars = env->GetStringUTFChars(name, nullptr);
    // The characters are copied before they are released, so the name can still be compared
    // further down.
    const std::string which = chars ? chars : "";
    env->ReleaseStringUTFChars(name, chars);
    // This test waits until the name's characters are released, so the early return leaves none of
    // them held.
    if (!screen) {
        return nullptr;
    }
    GuessingControls* controls = screen->getControls();
    // Names of the controls and the rack are matched first; any other name goes to layerButton,
    // which gives null for one it does not know either.
    const UIControlButton* button = which == "shuffle" ? controls->getShuffleButton()
                                  : which == "recall"  ? controls->getRecallButton()
                                  : which == "pass"    ? controls->getPassButton()
                                  : which == "star"    ? screen->getTileRack()->getStarButton()
                                                       : layerButton(screen, which);
    if (!button) {
        return nullptr;
    }
    // The touch point is the button's centre in its own coordinates: a button of 80 by 40 gives
    // (40, 20).
    const engine::Size size = button->getContentSize();
    return inView(env, button, engine::Vec2(size.width / 2, size.height / 2));
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_GuessingProbe_describeGuessTrack(JNIEnv* env, jclass,
                                                                                     jbyteArray track)
{
    const jsize length = env->GetArrayLength(track);
    // The vector must have its full length before the copy below, which writes straight into its
    // storage. The cast there is needed because jbyte is signed and the parser takes unsigned
    // bytes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    env->GetByteArrayRegion(track, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    GuessingParser parser;
    parser.setData(bytes);
    // Validity is known only after setData, and it decides the form of the answer: a first line
    // "tiles=..." followed by the parser's description, or the single word "invalid".
    const std::string text = parser.getIsValid()
        ? "tiles=" + parser.getMetaString("tiles") + "\n" + parser.description()
        : std::string("invalid");
    return env->NewStringUTF(text.c_str());
}

} // extern "C"

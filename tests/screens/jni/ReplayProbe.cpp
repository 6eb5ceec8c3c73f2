// Test-only natives of class com.brenk.quill.test.ReplayProbe: what a player sees of the
// playback screen (its rack's letters by position, its results layer's button) and of the feed
// screen (where its buttons and summary areas are in the window's view coordinates), and whether
// the running replay is still drawing.

#include "app/ScreenManager.h"
#include "bridge/JavaString.h"
#include "gameboard/GameboardFeedController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardPlaybackController.h"
#include "model/Model.h"
#include "records/DrawingParser.h"
#include "screens/GameResultsWinLayer.h"
#include "screens/GameboardFeedInfo.h"
#include "screens/GameboardFeedMetaSummary.h"
#include "screens/GameboardFeedScreen.h"
#include "screens/GameboardPlaybackScreen.h"
#include "screens/TileRackV2.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"

#include <jni.h>

#include <string>

namespace {

// Looks up a screen by id and casts it to the class the caller expects. The result is null if
// there is no manager or the screen is of another class, and whether the screen is running is not
// checked.
template <class S>
S* screen(ScreenID::ID id)
{
    ScreenManager* manager = ScreenManager::existingManager();
    return manager ? dynamic_cast<S*>(manager->getCreatedScreen(id)) : nullptr;
}

// Converts a point in the node's coordinates to view coordinates by way of world coordinates, and
// returns x and y. A null node gives a null array.
jfloatArray inView(JNIEnv* env, const engine::Node* node, const engine::Vec2& local)
{
    if (!node) {
        return nullptr;
    }
    const engine::Vec2 view = engine::Director::sharedDirector()->convertToUI(node->convertToWorldSpace(local));
    jfloatArray result = env->NewFloatArray(2);
    const jfloat values[2] = {view.x, view.y};
    env->SetFloatArrayRegion(result, 0, 2, values);
    return result;
}

jfloatArray buttonInView(JNIEnv* env, const UIControlButton* button)
{
    // A hidden button is treated like a missing one, so a test gets no point for it. Only the
    // button's own flag is read, not that of the nodes above it.
    if (!button || !button->isVisible()) {
        return nullptr;
    }
    const engine::Size size = button->getContentSize();
    // The centre is given in the button's own coordinates, so a 120 by 50 button yields (60, 25)
    // before conversion.
    return inView(env, button, engine::Vec2(size.width / 2, size.height / 2));
}

} // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_ReplayProbe_playbackRack(JNIEnv* env, jclass)
{
    auto* shown = screen<GameboardPlaybackScreen>(ScreenID::GAMEBOARD_PLAYBACK);
    // The temporary string from describe() outlives the call that copies it, as it is destroyed
    // only at the end of the full expression. Without a playback screen the answer is an empty
    // string.
    return env->NewStringUTF(shown ? shown->getTileRack()->getArrangement().describe().c_str() : "");
}

JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_ReplayProbe_resultsButtonInView(JNIEnv* env, jclass)
{
    auto* shown = screen<GameboardPlaybackScreen>(ScreenID::GAMEBOARD_PLAYBACK);
    // The results layer is found by its tag among the screen's children. The cast accepts only the
    // win layer, so no child or another kind of layer under that tag gives null.
    auto* results = shown ? dynamic_cast<GameResultsWinLayer*>(
                                shown->getChildByTag(AbstractGameboardScreen::kResultsLayerTag))
                          : nullptr;
    return results ? buttonInView(env, results->getContinueButton()) : nullptr;
}

// "replay", "close", or a summary area: "like", "likes", "comments", "share", "details".
JNIEXPORT jfloatArray JNICALL Java_com_brenk_quill_test_ReplayProbe_feedPointInView(JNIEnv* env, jclass, jstring name)
{
    auto* shown = screen<GameboardFeedScreen>(ScreenID::GAMEBOARD_FEED);
    if (!shown) {
        return nullptr;
    }
    GameboardFeedInfo* info = shown->getFeedInfo();
    const std::string which = flarion::readJavaString(env, name);
    // The two buttons are handled before the summary areas and go through buttonInView, so they
    // give null while hidden.
    if (which == "replay") {
        return buttonInView(env, info->getReplayButton());
    }
    if (which == "close") {
        return buttonInView(env, info->getCloseButton());
    }
    // The order has to match GameboardFeedMetaSummary::Area, because the index is cast to that
    // type below: "comments" is entry 2 and so asks for the area with value 2. The loop runs to
    // kAreaCount, so a change to the areas needs the same change here.
    const char* const areas[] = {"like", "likes", "comments", "share", "details"};
    GameboardFeedMetaSummary* summary = info->getSummary();
    for (int area = 0; area < GameboardFeedMetaSummary::kAreaCount; ++area) {
        // Visibility is tested on the summary as a whole, so while it is hidden every area name
        // falls through to the null at the end.
        if (which == areas[area] && summary->isVisible()) {
            return inView(env, summary, summary->getAreaCentre(static_cast<GameboardFeedMetaSummary::Area>(area)));
        }
    }
    return nullptr;
}

// Whether the running playback or feed replay has more of its drawing to play.
JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_ReplayProbe_drawingPlaying(JNIEnv*, jclass)
{
    auto* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    // A null controller needs no test of its own, since both casts below turn it into null and the
    // answer is then false.
    AbstractGameboardController* running = model ? model->getCurrentController() : nullptr;
    // Each controller class is tried in turn because the parser is reached through the concrete
    // class. With any other controller running, the answer is false.
    if (auto* playback = dynamic_cast<GameboardPlaybackController*>(running)) {
        return playback->getDrawingParser().getIsPlaying() ? JNI_TRUE : JNI_FALSE;
    }
    if (auto* feed = dynamic_cast<GameboardFeedController*>(running)) {
        return feed->getDrawingParser().getIsPlaying() ? JNI_TRUE : JNI_FALSE;
    }
    return JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_brenk_quill_test_ReplayProbe_gameboardState(JNIEnv*, jclass)
{
    auto* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    // -1 stands for no gameboard model; otherwise the number is the model's state value.
    return model ? static_cast<jint>(model->getState()) : -1;
}

} // extern "C"

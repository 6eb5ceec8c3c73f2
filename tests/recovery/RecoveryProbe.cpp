// Test-only natives of class com.brenk.quill.test.RecoveryProbe: a free drawing turn run without
// GL or screens, the way the game runs it, so a JVM process can draw, autosave through the real
// bridge and host writer, and be killed at any moment.

#include "gameboard/GameboardFreeDrawController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardShell.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "platform/engine/NotificationCenter.h"
#include "records/DrawingAutoRecovery.h"
#include "records/DrawingCommand.h"
#include "records/DrawingParser.h"

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The turn needs no screens: hand-backs end the process's drawing and are not looked at.
class ProbeShell : public IGameboardShell {
public:
    void setScreen(int, bool) override {}
    void returnToNativeMenu() override {}
    void returnToNativeAndSubmitAndShareMove(const std::string&, const std::vector<unsigned char>&, const std::string&,
                                             const std::string&, const std::string&, const std::string&, bool) override
    {
    }
    void returnToNativeAndShareMedia(const std::string&, const std::string&, const std::vector<unsigned char>&,
                                     const std::string&, const std::string&) override
    {
    }
    void returnToNativeAndShowInterstitial(const std::string&) override {}
};

ProbeShell shell;
// The process ends by being killed; the turn is never taken down.
GameboardModel* gameboard = nullptr;

GameboardDrawingController* controller()
{
    return gameboard ? static_cast<GameboardDrawingController*>(gameboard->getCurrentController()) : nullptr;
}

void send(int type, float x, float y)
{
    DrawingCommand command(type);
    command.x = x;
    command.y = y;
    controller()->processDrawingCommand(&command);
}

} // namespace

extern "C" {

// Strokes of the drawing the next start would offer, or -1 when it offers none.
JNIEXPORT jint JNICALL Java_com_brenk_quill_test_RecoveryProbe_offeredStrokes(JNIEnv*, jclass)
{
    std::unique_ptr<DrawingParser> parser = DrawingAutoRecovery::getDrawingTrack("freedraw", 0);
    if (!parser) {
        return -1;
    }
    std::vector<std::shared_ptr<DrawingCommand>> commands;
    parser->step(0, commands, true);
    jint strokes = 0;
    for (const auto& command : commands) {
        strokes += command->type == DrawingCommandType::PEN_DOWN ? 1 : 0;
    }
    return strokes;
}

JNIEXPORT void JNICALL Java_com_brenk_quill_test_RecoveryProbe_startFreeDraw(JNIEnv*, jclass)
{
    Model* models = Model::sharedModel();
    models->addFactory(Model::SLOT_SHOP, [] { return std::unique_ptr<AbstractModel>(CSMShopModel::create()); });
    models->addFactory(Model::SLOT_DRAWING_HISTORY,
                       [] { return std::unique_ptr<AbstractModel>(DrawingHistoryModel::create()); });
    gameboard = GameboardModel::create().release();
    gameboard->setShell(&shell);
    gameboard->setState(GameboardModel::STATE_FREE_DRAW, false);
}

JNIEXPORT void JNICALL Java_com_brenk_quill_test_RecoveryProbe_tapToStart(JNIEnv*, jclass)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kTapToStart);
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_RecoveryProbe_isReplaying(JNIEnv*, jclass)
{
    return controller() && controller()->isReplaying() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brenk_quill_test_RecoveryProbe_frame(JNIEnv*, jclass, jfloat seconds)
{
    if (controller()) {
        controller()->update(seconds);
    }
}

// One stroke of a few moves across the canvas, placed by its number.
JNIEXPORT void JNICALL Java_com_brenk_quill_test_RecoveryProbe_stroke(JNIEnv*, jclass, jint n)
{
    const float x = static_cast<float>(n % 300);
    const float y = static_cast<float>((n * 7) % 400);
    send(DrawingCommandType::PEN_DOWN, x, y);
    for (int i = 1; i <= 12; ++i) {
        send(DrawingCommandType::MOVE_PEN, x + i * 3.0f, y + i * 2.0f);
    }
    send(DrawingCommandType::PEN_UP, 0, 0);
}

} // extern "C"

/*
 * Checks that destroying GameApplication drops the host callbacks before it destroys the models
 * that registered them. WaitingModel registers itself for two answers, and its destructor probes
 * the registry and reports to a Witness that outlives it. The second test makes two applications
 * in turn and checks that no match data passes from one to the next.
 */
#include "AppTest.h"

#include "app/GameApplication.h"
#include "app/GameController.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "bridge/CallbackRegistry.h"
#include "model/AbstractModel.h"
#include "model/MatchData.h"
#include "model/Model.h"

#include <memory>
#include <string>

namespace {

// A model that is waiting for two host answers when the game shuts down, and notes what the
// bridge still holds for it when it is destroyed.
struct Witness {
    // Starts as true, so the test also fails if the model's destructor never runs.
    bool callbackPendingAtDestruction = true;
    bool answered = false;
};

class WaitingModel : public AbstractModel {
public:
    explicit WaitingModel(Witness& witness) : witness(witness)
    {
        // Both callbacks carry the raw this pointer, so an answer delivered after the model is
        // gone would call into freed memory.
        callbackId = flarion::queueCallback(CSMHostCallback(this, &WaitingModel::onAnswer));
        flarion::setLoadImageCallback(CSMHostCallback(this, &WaitingModel::onAnswer));
    }
    ~WaitingModel() override
    {
        witness.callbackPendingAtDestruction = flarion::callbackRegistry().isPending(callbackId);
        // Acts as a late image answer. If the callback were still registered, onAnswer would run
        // here and set answered.
        flarion::callbackRegistry().executeLoadImage("{}");
    }
    void onAnswer(const std::string&) { witness.answered = true; }

    Witness& witness;
    int32_t callbackId = 0;
};

class ShutdownTest : public AppTest {};

TEST_F(ShutdownTest, HostAnswersAreForgottenBeforeTheModelsGo)
{
    Witness witness;
    auto application = std::make_unique<GameApplication>();
    // The factory runs when the slot is first asked for, by the get below. The lambda and the
    // model hold a reference to witness, which is declared before the application so that it is
    // destroyed after it.
    Model::sharedModel()->addFactory(Model::SLOT_DEBUG,
                                     [&witness] { return std::make_unique<WaitingModel>(witness); });
    // The id is copied out now, because the model that holds it is gone after the reset.
    const int32_t id = static_cast<WaitingModel*>(Model::sharedModel()->get(Model::SLOT_DEBUG))->callbackId;
    EXPECT_EQ(CSMBridgeAppToGame::getHandler(), application.get());

    application.reset();
    EXPECT_FALSE(witness.callbackPendingAtDestruction);
    EXPECT_FALSE(witness.answered) << "the load-image callback was gone before the model";
    EXPECT_EQ(CSMBridgeAppToGame::getHandler(), nullptr);
    // An answer to a forgotten id must be ignored and not reach the destroyed model.
    flarion::callbackRegistry().execute(id, "{}");
    EXPECT_FALSE(witness.answered);
}

TEST_F(ShutdownTest, AnotherApplicationStartsFromAClearRegistry)
{
    auto first = std::make_unique<GameApplication>();
    MatchData* before = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    ASSERT_NE(before, nullptr);
    before->matchId = "m1";
    // The first application must be gone before the second is made, as both use the same shared
    // models.
    first.reset();
    auto second = std::make_unique<GameApplication>();
    MatchData* after = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->matchId, "");
    EXPECT_FALSE(GameController::sharedController()->interruptMatch("m1"));
}

} // namespace

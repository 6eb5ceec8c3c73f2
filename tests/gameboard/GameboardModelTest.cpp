// The gameboard model: switching modes, the brushes map, the drawing rating, its place in the
// model registry and its end.

#include "gameboard/GameboardModel.h"

#include "GameboardTestDoubles.h"
#include "drawing/DrawingToolManager.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"
#include "support/RecordingBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using State = GameboardModel::State;
namespace name = GameboardNotificationName;

// Seven ids give the rating's tool term the divisor 7 - 1 = 6; the cases with one or two tools use
// other lists to make that divisor 0 or 1.
const std::vector<int> kSevenTools{1, 2, 3, 4, 10, 11, 12};

// The tool manager's catalogue: ids are what the brushes map lists, the tools themselves are not used.
void registerTools(const std::vector<int>& ids)
{
    for (int id : ids) {
        DrawingToolManager::sharedToolManager()->addTool(nullptr, id);
    }
}

// Each test takes the model from the rig, with controller and shell doubles around it, drives it
// through its setters and reads back the doubles' counters, the model's getters and the states
// gathered in posted. The notification center, the Director and the tool manager are shared
// singletons, so whatever a test registers with them has to be undone in TearDown or it would
// reach the next test.
class GameboardModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, name::kModelStateChange, [this](void* payload) { posted.push_back(*static_cast<int*>(payload)); });
    }
    void TearDown() override
    {
        // Observers go first. Tests also register handlers under this that capture their own
        // locals by reference, and those locals are gone by now, so a post made while the model is
        // being torn down must not reach them.
        engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        // The model goes while the Director and the tool manager still exist. Destroying the tool
        // manager then drops the registered ids; the test that expects a map of just tools 1 and 3
        // depends on that.
        rig.model.reset();
        engine::Director::destroy();
        DrawingToolManager::destroy();
    }

    TestController& controllerOf(int state) { return rig.controllerOf(state); }
    int activeCount() const { return rig.activeCount(); }

    // Declared before the rig because members are built in order and destroyed in reverse: the
    // bridge is there before the rig's model and outlives it.
    RecordingBridge host;
    GameboardRig rig;
    // A reference to the rig's own pointer, not a second owner: a test that resets model empties
    // the rig's too, and the reset in TearDown then finds null and does nothing.
    std::unique_ptr<GameboardModel>& model = rig.model;
    TestShell& shell = rig.shell;
    std::vector<int> posted;
};

TEST_F(GameboardModelTest, StartsWithNothingRunning)
{
    EXPECT_EQ(model->getState(), GameboardModel::STATE_NONE);
    EXPECT_EQ(model->getCurrentController(), nullptr);
    EXPECT_EQ(model->result, GameboardModel::RESULT_NONE);
    EXPECT_EQ(model->getDrawingMode(), DrawingModeID::GAME);
    EXPECT_FALSE(model->getFreeDraw());
    ASSERT_NE(model->getDrawingRecorder(), nullptr);
    EXPECT_NE(model->getGuessingRecorder(), nullptr);
    EXPECT_EQ(activeCount(), 0);
}

// Every pair of modes, including a mode entered again.
TEST_F(GameboardModelTest, SetStateEndsTheOldControllerAndStartsTheNewOneWithItsScreen)
{
    registerTools(kSevenTools);
    for (int from = 1; from < GameboardModel::kStateCount; ++from) {
        for (int to = 1; to < GameboardModel::kStateCount; ++to) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
            // Brings the model into from, whatever the previous round left running. The counters
            // are read only after this, so its own end and start are not counted; when from equals
            // to, the same controller must then gain one end and one start.
            model->setState(static_cast<State>(from), false);
            model->word = "apple";
            model->category = "food";
            model->currentWord.loaded = true;
            model->result = GameboardModel::RESULT_WIN;
            model->setCurrentTool(3);
            model->setCurrentToolSize(128);
            const int endsBefore = controllerOf(from).ends;
            const std::size_t startsBefore = controllerOf(to).starts.size();
            // Mixes both flag values over the pairs: 2 to 3 gives 5 and false, 2 to 4 gives 6 and
            // true. Entering a mode again is always tried with true, as twice a number is even.
            const bool transition = (from + to) % 2 == 0;
            posted.clear();

            model->setState(static_cast<State>(to), transition);

            EXPECT_EQ(controllerOf(from).ends, endsBefore + 1);
            ASSERT_EQ(controllerOf(to).starts.size(), startsBefore + 1);
            EXPECT_EQ(controllerOf(to).starts.back(), transition);
            EXPECT_EQ(shell.screens.back(), std::make_pair(100 + to, transition));
            EXPECT_EQ(model->getCurrentController(), &controllerOf(to));
            EXPECT_EQ(controllerOf(to).getGameboardModel(), model.get());
            EXPECT_EQ(activeCount(), 1);
            EXPECT_TRUE(controllerOf(to).isActive());
            EXPECT_EQ(model->getState(), to);
            EXPECT_EQ(model->result, GameboardModel::RESULT_NONE);
            EXPECT_EQ(model->getDrawingRecorder()->getGameState(), to);
            EXPECT_EQ(posted, std::vector<int>{to});

            // Entering the running mode again keeps the word, the category and the loaded word,
            // while the result checked above is reset in both cases.
            const bool sameState = from == to;
            EXPECT_EQ(model->word, sameState ? "apple" : "");
            EXPECT_EQ(model->category, sameState ? "food" : "");
            EXPECT_EQ(model->currentWord.loaded, sameState);

            const bool drawingState = to == GameboardModel::STATE_MATCH_WORD_SELECT || to == GameboardModel::STATE_FREE_DRAW;
            // Tool 3 is in the catalogue, so its row and the entry for 128 exist even when
            // unmarked, and at() does not throw.
            EXPECT_EQ(model->getBrushesMap().at(3).at(128), !drawingState);
            if (drawingState) {
                EXPECT_EQ(model->getCurrentTool(), 1);
                EXPECT_EQ(model->getCurrentToolSize(), -1);
            }
        }
    }
}

TEST_F(GameboardModelTest, AModeWithoutControllerChangesTheStateAndStartsNothing)
{
    model->setState(GameboardModel::STATE_MATCH_GUESS, false);
    model->setController(GameboardModel::STATE_DAILY_DRAW, nullptr);
    EXPECT_EQ(controllerOf(2).ends, 0) << "replacing another mode's controller leaves the running one alone";

    model->setState(GameboardModel::STATE_DAILY_DRAW, true);

    EXPECT_EQ(controllerOf(2).ends, 1);
    EXPECT_FALSE(controllerOf(2).isActive());
    EXPECT_EQ(model->getCurrentController(), nullptr);
    EXPECT_EQ(model->getState(), GameboardModel::STATE_DAILY_DRAW);
    EXPECT_EQ(posted, (std::vector<int>{2, 7}));
}

TEST_F(GameboardModelTest, StatesOutsideTheModesAreIgnored)
{
    model->setState(GameboardModel::STATE_FEED_PLAYBACK, false);
    for (int state : {0, -1, 10}) {
        model->setState(static_cast<State>(state), false);
    }
    EXPECT_EQ(model->getState(), GameboardModel::STATE_FEED_PLAYBACK);
    EXPECT_TRUE(controllerOf(4).isActive());
    EXPECT_EQ(posted, std::vector<int>{4});
}

TEST_F(GameboardModelTest, ReplacingTheRunningControllerEndsItFirst)
{
    model->setState(GameboardModel::STATE_QUEUED_GUESS, false);
    // A reference of the test's own, since setController gives up the model's; without it the
    // counters below could be read from a freed object.
    engine::RefPtr<TestController> keep(&controllerOf(8));

    model->setController(GameboardModel::STATE_QUEUED_GUESS, engine::makeRef<TestController>());

    EXPECT_EQ(keep->ends, 1);
    EXPECT_FALSE(keep->isActive());
    EXPECT_EQ(keep->getGameboardModel(), nullptr);
    EXPECT_EQ(model->getCurrentController(), nullptr);
}

TEST_F(GameboardModelTest, DrawingModeAndFreeDrawAnnounceTheirChange)
{
    int modeChanges = 0;
    int freeDrawChanges = 0;
    auto& center = *engine::NotificationCenter::sharedNotificationCenter();
    // The checks run inside the handler, so they prove that the new value is already in place when
    // the notification goes out. A late assignment would show the old one here.
    center.addObserver(this, name::kDrawingModeChange, [&](void* payload) {
        EXPECT_EQ(payload, nullptr);
        EXPECT_EQ(model->getDrawingMode(), DrawingModeID::FREEDRAW_PIXEL);
        ++modeChanges;
    });
    center.addObserver(this, name::kFreeDrawChange, [&](void* payload) {
        EXPECT_EQ(payload, nullptr);
        EXPECT_TRUE(model->getFreeDraw());
        ++freeDrawChanges;
    });

    model->setDrawingMode(DrawingModeID::FREEDRAW_PIXEL);
    model->setFreeDraw(true);

    EXPECT_EQ(modeChanges, 1);
    EXPECT_EQ(freeDrawChanges, 1);
}

TEST(DrawingModeIDTest, TextsAndValuesBothWays)
{
    const struct {
        int mode;
        const char* text;
    } cases[] = {
        {1, "game"}, {2, "freedraw_normal"}, {3, "freedraw_pixel"}, {4, "freedraw_litebrite"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawingModeID::getModeID(c.text), c.mode) << c.text;
        EXPECT_EQ(DrawingModeID::getMode(c.mode), c.text);
    }
    for (const char* text : {"", "Game", "freedraw", "game "}) {
        EXPECT_EQ(DrawingModeID::getModeID(text), DrawingModeID::NONE) << text;
    }
    for (int mode : {0, -1, 5}) {
        EXPECT_EQ(DrawingModeID::getMode(mode), "") << mode;
    }
}

// --- Brushes map and rating

TEST_F(GameboardModelTest, TheBrushesMapListsTheCatalogueAndMarksOnlyKnownToolAndSize)
{
    registerTools({1, 3});
    model->setState(GameboardModel::STATE_FREE_DRAW, false);
    const std::map<int32_t, bool> noSizeUsed{{16, false}, {32, false}, {128, false}, {256, false}, {512, false}, {960, false}};
    const GameboardModel::BrushesMap unmarked{{1, noSizeUsed}, {3, noSizeUsed}};
    EXPECT_EQ(model->getBrushesMap(), unmarked);

    model->setCurrentTool(3);
    EXPECT_EQ(model->getBrushesMap(), unmarked) << "the size is still unknown after entering a drawing state";
    // Now tool 3 and size 128 are both known and 3/128 is marked. Selecting 7 marks 7/128 with the
    // size still in force, and size 0 marks nothing.
    model->setCurrentToolSize(128);
    model->setCurrentTool(7);
    model->setCurrentToolSize(0);

    GameboardModel::BrushesMap expected = unmarked;
    expected[3][128] = true;
    // Tool 7 is not in the catalogue, so its row holds just the one size used, not all six.
    expected[7][128] = true;
    EXPECT_EQ(model->getBrushesMap(), expected);

    model->clearBrushesMap();
    EXPECT_EQ(model->getBrushesMap(), unmarked);
}

struct RatingCase {
    const char* name;
    std::vector<int> tools;
    std::vector<std::pair<int, int>> used;
    int commands;
    float whiteCoverage;
    double expected;
};

void PrintTo(const RatingCase& c, std::ostream* out)
{
    *out << c.name;
}

// Takes WithParamInterface instead of TestWithParam, which would bring in a second ::testing::Test
// beside the one from GameboardModelTest.
class DrawingRatingTest : public GameboardModelTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(DrawingRatingTest, ScoresTheVarietyOfTheDrawing)
{
    const RatingCase& c = GetParam();
    registerTools(c.tools);
    model->setState(GameboardModel::STATE_MATCH_WORD_SELECT, false);
    for (const auto& brush : c.used) {
        // Selecting a tool marks it at once with the size still set. The typical case is ordered
        // for this: 1/128 comes before 2/128, and 2/256 before 3/256, so a change of tool marks a
        // brush that is listed anyway. With 1/16 before 2/128 the map would gain 2/16 as well.
        model->setCurrentTool(brush.first);
        model->setCurrentToolSize(brush.second);
    }
    DrawingRecorder& recorder = *model->getDrawingRecorder();
    recorder.startRecording();
    const DrawingCommand size(DrawingCommandType::PEN_SIZE);
    // The command term goes by the number of commands: 500 give c = 0.05, 2000 would give 0.2 and
    // are cut to 0.1. One command recorded repeatedly is enough.
    for (int i = 0; i < c.commands; ++i) {
        recorder.recordCommand(&size);
    }
    model->setWhiteCoverage(c.whiteCoverage);

    const double rating = model->calculateDrawingRating();

    EXPECT_FALSE(std::isnan(rating));
    EXPECT_NEAR(rating, c.expected, 1e-6);
}

// Worked out by hand from the rating's terms: a/5 + (1 - white)/5 + (cos((c + 1)pi) + 1)/4 + 2e.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingRatingTest,
    ::testing::Values(
        // Nothing drawn on a blank canvas: only the size term, (-1 / -1) / 10, counted twice.
        RatingCase{"blank", kSevenTools, {}, 0, 1.0f, 0.2},
        // Eight brushes of three tools (q1 = 7 / 6 = 1, a = 1), 500 commands (c = 0.05), 40% ink.
        RatingCase{"typical",
                   kSevenTools,
                   {{1, 16}, {1, 32}, {1, 128}, {2, 128}, {2, 256}, {3, 256}, {3, 512}, {3, 960}},
                   500,
                   0.6f,
                   0.2 + 0.08 + 0.0030779149},
        // The command term stops at c = 0.1.
        RatingCase{"many commands", kSevenTools, {{1, 16}}, 2000, 1.0f, 0.0122358709},
        // Two tools, nothing used: q1 = -1 / 1 would take the logarithm of a negative number.
        RatingCase{"two tools unused", {1, 2}, {}, 0, 1.0f, 0.2},
        // One tool: no divisor for the tool term.
        RatingCase{"one tool", {1}, {{1, 16}}, 0, 0.5f, 0.1},
        // A single used brush outside the catalogue: no divisor for the size term.
        RatingCase{"single entry", {}, {{5, 32}}, 0, 0.5f, 0.1}),
    [](const ::testing::TestParamInfo<RatingCase>& info) {
        std::string text = info.param.name;
        // A test name may not contain a space, so "many commands" becomes many_commands.
        for (char& ch : text) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return text;
    });

// --- Registry and end of life

TEST(GameboardModelRegistryTest, TheRegistrySlotMakesAnInitialisedModel)
{
    RecordingBridge host;
    Model* registry = Model::sharedModel();
    registry->addFactory(Model::SLOT_GAMEBOARD, [] { return GameboardModel::create(); });
    GameboardModel* model = registry->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->getDrawingRecorder(), nullptr);
    EXPECT_EQ(registry->get<GameboardModel>(Model::SLOT_GAMEBOARD), model);
    // Destroyed here because no fixture does it; otherwise the factory and the model would stay
    // for later tests.
    Model::destroy();
}

TEST_F(GameboardModelTest, AControllerThatOutlivesTheModelFindsNoModel)
{
    // An id that would show up in the chat call below if the survivor still read the old model.
    model->getOpponent().userId = "2002";
    model->setState(GameboardModel::STATE_MATCH_GUESS, false);
    engine::RefPtr<TestController> survivor(&controllerOf(2));
    // The engine holds the controller, as a schedule the controller never dropped would.
    engine::Director::sharedDirector()->getScheduler().scheduleUpdate(survivor.get(), 0, false);

    model.reset();

    EXPECT_FALSE(survivor->isActive());
    EXPECT_EQ(survivor->getGameboardModel(), nullptr);
    // Started again without a model, the survivor must still take the win and the chat request;
    // the chat opens with an empty id instead of 2002.
    survivor->start(false);
    survivor->onShowWin();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kShowChat);
    ASSERT_EQ(host.count("showChat"), 1u);
    EXPECT_EQ(host.last("showChat")->arguments[0], "");
    survivor->end();
}

} // namespace

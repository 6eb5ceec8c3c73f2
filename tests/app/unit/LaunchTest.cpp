/*
 * Launches a GameApplication against the recording host of AppTest and checks what the launch
 * leaves in the director, the view metrics and the model slots. The memory size the host reports
 * decides the content scale. The list of host operations is compared whole, so an extra or
 * reordered call at launch fails the test.
 */
#include "AppTest.h"

#include "app/GameApplication.h"
#include "app/GameView.h"
#include "gameboard/GameboardModel.h"
#include "model/FeedData.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/ViewMetrics.h"
#include "words/WordListModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class LaunchTest : public AppTest {};

TEST_F(LaunchTest, HighResolutionOnlyAbove401MiBOfDeviceMemory)
{
    // 420478976 is 401 * 1048576. That exact value already gets scale 2, while one byte less, or a
    // host reporting 0, stays at scale 1.
    const struct {
        double memory;
        float contentScale;
    } cases[] = {{0, 1}, {420478975.0, 1}, {420478976.0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.memory));
        window(640, 960);
        host.answer("getDeviceTotalMemory", c.memory);
        auto application = std::make_unique<GameApplication>();
        ASSERT_TRUE(application->applicationDidFinishLaunching());
        EXPECT_FLOAT_EQ(director().getContentScaleFactor(), c.contentScale);
        EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
        EXPECT_FALSE(director().isPaused());
        // The logical width is the window's pixels divided by the scale: 640 at scale 1, 320 at
        // scale 2.
        EXPECT_FLOAT_EQ(ViewMetrics::_size.width, 640 / c.contentScale);
        ASSERT_NE(GameView::existingView(), nullptr);
        EXPECT_FALSE(GameView::existingView()->getIsStarted()) << "the atlases are still to come";
        // The application must go before the next round makes another. The director is shared
        // between rounds, so its scale is put back to 1 by hand.
        application.reset();
        director().setContentScaleFactor(1);
    }
}

TEST_F(LaunchTest, LaunchingAsksTheHostOnlyForMemoryTheLoadingTextsAndTheLoadTimer)
{
    auto application = std::make_unique<GameApplication>();
    application->applicationDidFinishLaunching();
    EXPECT_EQ(host.operations(), (std::vector<std::string>{"getDeviceTotalMemory", "getLocalizedString",
                                                           "getLocalizedString", "beginPerformanceLog"}));
}

TEST_F(LaunchTest, ConstructingTheApplicationGivesEachModelItsSlot)
{
    auto application = std::make_unique<GameApplication>();
    Model* models = Model::sharedModel();
    // The typed get gives null when the slot holds a model of another type, so this also checks
    // the type test and not just the slot number.
    EXPECT_EQ(models->get<MatchData>(Model::SLOT_FEED), nullptr) << "slot 4 holds the feed";
    EXPECT_NE(models->get<FeedData>(Model::SLOT_FEED), nullptr);
    EXPECT_NE(models->get<GameboardModel>(Model::SLOT_GAMEBOARD), nullptr);
    EXPECT_NE(models->get<MatchData>(Model::SLOT_MATCH), nullptr);
    EXPECT_NE(models->get<WordListModel>(Model::SLOT_WORD_LIST), nullptr);
}

} // namespace

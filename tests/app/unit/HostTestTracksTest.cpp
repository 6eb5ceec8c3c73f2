// The host's getDrawTrack and getGuessTrack: the debug model's tracks in debug builds (the
// sanitizer build is one), nothing in release builds.

#include "AppTest.h"

#include "app/GameApplication.h"
#include "bridge/CSMBridgeAppToGame.h"
#include "records/DrawTrackGenerator.h"

#include <memory>

namespace {

class HostTestTracksTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        application = std::make_unique<GameApplication>();
    }
    void TearDown() override
    {
        application.reset();
        AppTest::TearDown();
    }

    std::unique_ptr<GameApplication> application;
};

TEST_F(HostTestTracksTest, TestTracksOnlyInDebugBuilds)
{
#ifdef QUILL_DEBUG_ROUTES
    EXPECT_EQ(CSMBridgeAppToGame::getDrawTrack(), DrawTrackGenerator::getDrawTrackVector());
#else
    EXPECT_TRUE(CSMBridgeAppToGame::getDrawTrack().empty());
    EXPECT_TRUE(CSMBridgeAppToGame::getGuessTrack(10).empty());
#endif
}

} // namespace

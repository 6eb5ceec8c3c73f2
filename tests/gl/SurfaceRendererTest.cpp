/*
 * Follows the application through launch, pause, loss of the GL context, resume and shutdown. The
 * application made by the factory and two notification observers write to one shared list, so the
 * test can compare the order of all events at once. The fixture works on a bare context of its own
 * because the test has to destroy and recreate it midway.
 */
#include "GLTestFixture.h"

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SurfaceRenderer.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>& events()
{
    // The renderer creates the application and the observers capture nothing, so the list is a
    // static that both can reach.
    static std::vector<std::string> list;
    return list;
}

class RecordingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        events().push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { events().push_back("background"); }
    void applicationWillEnterForeground() override { events().push_back("foreground"); }
};

class SurfaceRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives a test, so events of an earlier one are dropped here.
        events().clear();
        ASSERT_TRUE(context.create(32, 32)) << context.getError();
        NotificationCenter* center = NotificationCenter::sharedNotificationCenter();
        center->addObserver(this, kEventComeToBackground, [](void*) { events().push_back("posted background"); });
        center->addObserver(this, kEventComeToForeground, [](void*) { events().push_back("posted foreground"); });
    }
    void TearDown() override
    {
        NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        // The factory captures a local variable of the test by reference, so the shared renderer
        // must not keep it.
        SurfaceRenderer::shared().setApplicationFactory(nullptr);
        SurfaceRenderer::shared().shutdown();
        Director::destroy();
        ShaderCache::purge();
        // The context goes last, because GL objects can be deleted only while it is current.
        context.destroy();
    }
    platform::gl::HeadlessGLContext context;
};

} // namespace

TEST_F(SurfaceRendererTest, RunsTheApplicationOnceAndTellsItOfPauses)
{
    int made = 0;
    SurfaceRenderer& renderer = SurfaceRenderer::shared();
    renderer.setApplicationFactory([&made] {
        ++made;
        return std::make_unique<RecordingApplication>();
    });
    renderer.surfaceCreated(32, 32);
    ASSERT_NE(renderer.getApplication(), nullptr);
    EXPECT_EQ(Application::sharedApplication(), renderer.getApplication());
    renderer.pause();
    context.destroy();
    ASSERT_TRUE(context.create(32, 32));
    renderer.resume();
    // The second surface must find the existing application: the factory count stays at 1 and
    // "launched" appears once.
    renderer.surfaceCreated(32, 32);
    EXPECT_EQ(made, 1);
    // For each change the application hears of it before the observers do.
    const std::vector<std::string> expected = {"launched", "background", "posted background", "foreground",
                                               "posted foreground"};
    EXPECT_EQ(events(), expected);
    renderer.shutdown();
    EXPECT_EQ(Application::sharedApplication(), nullptr);
}

/*
 * Draws the loading scene and the blank screen in windows of three sizes and reads the pixels back
 * to check colour, cover and symmetry. Each picture is saved before its pixels are checked, so it
 * is there to look at when a check fails. Every size needs a fresh game, so each pass of a loop
 * ends with TearDown() and SetUp(); the last SetUp() is matched by the TearDown() that the test
 * framework calls itself.
 */
#include "GameShellTest.h"

#include "app/GameView.h"
#include "bridge/CSMBridgeAppToGame.h"

#include "platform/engine/Image.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"

#include <cstdlib>
#include <string>

namespace {

struct WindowCase {
    int width;
    int height;
};

// Three different shapes, not just scales of one: width to height is 2:3, 3:4 and 9:16.
const WindowCase kWindows[] = {{320, 480}, {768, 1024}, {1080, 1920}};

// Gives for example "320x480". It also goes into the screenshot's name, so the sizes do not
// overwrite each other.
std::string sizeName(const WindowCase& c)
{
    return std::to_string(c.width) + "x" + std::to_string(c.height);
}

bool isBlack(const Pixel& p)
{
    return p.r == 0 && p.g == 0 && p.b == 0;
}

class ScreenshotTest : public GameShellTest {};

TEST_F(ScreenshotTest, LoadingSceneFillsTheWindowInTheGameColour)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(sizeName(c));
        createSurface(c.width, c.height);
        // One frame is enough, and the start is not awaited, since the loading scene would then be
        // gone.
        frames(1);
        const engine::Image image = window();
        saveScreenshot(image, "loading-" + sizeName(c));
        for (const auto& at : {std::pair<int, int>{0, 0}, {c.width - 1, 0}, {0, c.height - 1},
                               {c.width - 1, c.height - 1}}) {
            const Pixel p = pixelAt(image, at.first, at.second);
            EXPECT_EQ(p.r, 0);
            EXPECT_EQ(p.g, 61);
            EXPECT_EQ(p.b, 103);
        }
        // The loading picture sits above the centre, so something else is drawn there.
        const Pixel picture = pixelAt(image, c.width / 2, c.height / 2 + c.height / 40);
        // Fails only if all three channels match the background. In the smallest window the point
        // is 160, 252, which is 12 pixels from the centre.
        EXPECT_FALSE(picture.r == 0 && picture.g == 61 && picture.b == 103);
        TearDown();
        SetUp();
    }
}

TEST_F(ScreenshotTest, BlankScreenBackgroundCoversTheWindowWithASymmetricGradient)
{
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(sizeName(c));
        createSurface(c.width, c.height);
        ASSERT_TRUE(runUntilStarted());
        CSMBridgeAppToGame::setGameURL("nothing");
        CSMBridgeAppToGame::gameWillAppear();
        frames(2);
        const engine::Image image = window();
        saveScreenshot(image, "blank-" + sizeName(c));
        // Tiles reach every edge: no pixel is left in the clear colour.
        int uncovered = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // A black pixel adds 1. Counting first gives a single failure with the total
                // instead of one for each pixel.
                uncovered += isBlack(pixelAt(image, x, y));
            }
        }
        EXPECT_EQ(uncovered, 0);

        // The gradient alone over white: mirrored about the centre, darkest at the sides.
        engine::Node* background = GameView::sharedView()->getBackgroundNode();
        // The tiles are the children at z-order -1000. With them hidden, the white layer added at
        // -1001 lies behind the gradient and shows through it.
        for (const auto& child : background->getChildren()) {
            if (child->getZOrder() == -1000) {
                child->setVisible(false);
            }
        }
        background->addChild(engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, float(c.width),
                                                        float(c.height)),
                             -1001);
        frames(1);
        const engine::Image gradient = window();
        saveScreenshot(gradient, "gradient-" + sizeName(c));
        const int y = c.height / 2;
        // Compares pixels from the edges inwards: at width 320, 0 goes with 319 and 159 with 160.
        // A difference of 2 is allowed for rounding.
        for (int x = 0; x < c.width / 2; ++x) {
            const Pixel left = pixelAt(gradient, x, y);
            const Pixel right = pixelAt(gradient, c.width - 1 - x, y);
            ASSERT_LE(std::abs(left.r - right.r), 2) << "x " << x;
        }
        EXPECT_LT(pixelAt(gradient, 0, y).r, pixelAt(gradient, c.width / 2, y).r);
        TearDown();
        SetUp();
    }
}

} // namespace

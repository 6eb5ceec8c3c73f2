/*
 * Draws colour layers, nine-slice panels and nested clips, then compares the window's pixels with
 * exact colours. A test builds its nodes, puts them in a scene, draws a frame and reads the window
 * back, so a change to a node shows only after another drawFrame. Window pixels count from the
 * bottom left, while the rows of a test picture count from its top: picture row 0 is looked up at
 * a panel's upper edge.
 */
#include "GLTestFixture.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

const RGBA kBlack{0, 0, 0, 255};

// Every window pixel: `inside(x, y)` ones have `color`, the rest are black.
void expectFill(const Image& shot, bool (*inside)(int x, int y), const RGBA& color)
{
    int wrong = 0;
    for (int y = 0; y < shot.getHeight(); ++y) {
        for (int x = 0; x < shot.getWidth(); ++x) {
            const RGBA want = inside(x, y) ? color : kBlack;
            // The count goes on past three although only the first three mismatches are reported,
            // so a wholly wrong window does not flood the log.
            if (!(pixelAt(shot, x, y) == want) && ++wrong <= 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << pixelAt(shot, x, y) << ", want "
                              << want;
            }
        }
    }
    if (wrong) {
        savePicture(shot, "actual");
    }
}

RGBA region(int x, int y)
{
    // A 6 x 6 picture: 2 x 2 corners of their own colours, edges grey, centre white.
    const int column = x < 2 ? 0 : (x < 4 ? 1 : 2);
    const int row = y < 2 ? 0 : (y < 4 ? 1 : 2);
    const RGBA table[3][3] = {{{255, 0, 0, 255}, {90, 90, 90, 255}, {0, 255, 0, 255}},
                              {{90, 90, 90, 255}, {255, 255, 255, 255}, {90, 90, 90, 255}},
                              {{0, 0, 255, 255}, {90, 90, 90, 255}, {255, 255, 0, 255}}};
    // The row comes first: region(4, 0) has column 2 and row 0, the green top-right corner, and
    // region(0, 5) is the blue bottom-left one.
    return table[row][column];
}

} // namespace

using ShapesTest = GLTestFixture;

TEST_F(ShapesTest, ColorLayerFillsExactlyItsBox)
{
    LayerColor* layer = LayerColor::create(color4B(0, 61, 103, 255), 10, 6);
    layer->setPosition(5, 4);
    runScene(layer);
    drawFrame();
    expectFill(window(), [](int x, int y) { return x >= 5 && x < 15 && y >= 4 && y < 10; }, RGBA{0, 61, 103, 255});

    // The same layer now covers the whole window at opacity 0, so a trace of it anywhere would
    // break the black fill.
    layer->changeWidthAndHeight(kWidth, kHeight);
    layer->setPosition(0, 0);
    layer->setOpacity(0);
    drawFrame();
    expectFill(window(), [](int, int) { return false; }, kBlack);
}

TEST_F(ShapesTest, NineSliceCornersStayUnscaled)
{
    Texture2D* texture = Texture2D::create();
    ASSERT_TRUE(texture->initWithImage(makeImage(6, 6, region)));
    // The second rectangle is the stretchable centre. It leaves 2 pixels on each side, so at 20 x
    // 10 the corners stay 2 x 2 and the centre grows to 16 x 6.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 6, 6)),
                                                              Rect(2, 2, 2, 2));
    ASSERT_NE(panel, nullptr);
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPreferredSize(Size(20, 10));
    runScene(panel);
    drawFrame();
    const Image shot = window();
    struct Probe {
        int x, y;
        RGBA color;
    } probes[] = {
        {0, 9, region(0, 0)},  {1, 8, region(1, 1)},  {18, 9, region(4, 0)}, {19, 8, region(5, 1)},
        {0, 0, region(0, 5)},  {1, 1, region(1, 4)},  {18, 0, region(4, 5)}, {19, 1, region(5, 4)},
        {10, 0, region(2, 5)}, {10, 9, region(2, 0)}, {0, 5, region(0, 2)},  {19, 5, region(5, 2)},
        {10, 5, region(3, 3)}, {20, 5, kBlack},        {10, 10, kBlack},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(pixelAt(shot, p.x, p.y), p.color) << "at " << p.x << "," << p.y;
    }

    // Narrower than both caps: they shrink in proportion, nothing spills out.
    panel->setPreferredSize(Size(2, 10));
    drawFrame();
    const Image narrow = window();
    // Two caps of 2 pixels need 4 but get 2, so each is halved to one column: red at x = 0, green
    // at x = 1.
    EXPECT_EQ(pixelAt(narrow, 0, 9), region(0, 0));
    EXPECT_EQ(pixelAt(narrow, 1, 9), region(5, 0));
    EXPECT_EQ(pixelAt(narrow, 2, 9), kBlack);

    // With no width at all the panel must draw nothing, not even its caps.
    panel->setPreferredSize(Size(0, 10));
    drawFrame();
    expectFill(window(), [](int, int) { return false; }, kBlack);
}

TEST_F(ShapesTest, NestedClipsCutToTheirIntersection)
{
    ClippingRectNode* outer = ClippingRectNode::create(Size(30, 25));
    outer->setPosition(10, 5);
    ClippingRectNode* inner = ClippingRectNode::create(Size(30, 10));
    inner->setPosition(20, 5); // (30..60, 10..20) in the window, beyond the outer clip's right side
    inner->addChild(LayerColor::create(color4B(255, 0, 0, 255), 200, 200));
    outer->addChild(inner);
    LayerColor* after = LayerColor::create(color4B(255, 0, 0, 255), 2, 2); // drawn after both clips end
    after->setPosition(0, 40);
    Node* root = Node::create();
    root->addChild(outer);
    root->addChild(after);
    runScene(root);
    drawFrame();
    // The outer clip spans (10..40, 5..30), so the inner one keeps only (30..40, 10..20). The
    // small square lies outside both clips and would vanish if either still applied after its node
    // was drawn.
    expectFill(
        window(),
        [](int x, int y) { return (x >= 30 && x < 40 && y >= 10 && y < 20) || (x < 2 && y >= 40 && y < 42); },
        RGBA{255, 0, 0, 255});
}

TEST_F(ShapesTest, NineSliceOfAQuarterTurnedFrameLooksLikeThePlainOne)
{
    // The 6 x 6 picture plainly at (0, 0) and stored a quarter turn clockwise at (8, 0).
    Texture2D* atlas = Texture2D::create();
    // Columns 6 and 7 are a transparent gap between the two pictures. In the turned copy the red
    // top-left corner moves to the top right: stored (5, 0) holds picture (0, 0).
    ASSERT_TRUE(atlas->initWithImage(makeImage(14, 6, [](int x, int y) {
        if (x < 6) {
            return region(x, y);
        }
        if (x >= 8) {
            // Stored (sx, sy) holds picture (sy, 5 - sx).
            return region(y, 5 - (x - 8));
        }
        return RGBA{0, 0, 0, 0};
    })));
    // Sampling single texels without smoothing keeps neighbouring colours and the gap out of both
    // panels, so the shots can be compared exactly.
    atlas->setAliasTexParameters();
    Image shots[2];
    // Held here: every frame drains the autorelease pool.
    const RefPtr<SpriteFrame> frames[2] = {SpriteFrame::create(atlas, Rect(0, 0, 6, 6)),
                                           SpriteFrame::create(atlas, Rect(8, 0, 6, 6), true)};
    for (int i = 0; i < 2; ++i) {
        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frames[i].get(), Rect(2, 2, 2, 2));
        panel->setAnchorPoint(Vec2(0, 0));
        panel->setPreferredSize(Size(20, 10));
        Scene* scene = Scene::create();
        scene->addChild(panel);
        Director::sharedDirector()->replaceScene(scene);
        drawFrame();
        shots[i] = window();
    }
    // Two empty windows would also be equal, so one known corner of the plain panel is checked
    // first.
    EXPECT_EQ(pixelAt(shots[0], 0, 9), region(0, 0));
    EXPECT_TRUE(imagesEqual(shots[0], shots[1], "rotated"));
}

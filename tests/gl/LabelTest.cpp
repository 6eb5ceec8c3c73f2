/*
 * Checks text at two levels: TextRenderer, which fills a coverage bitmap and runs here without the
 * GL fixture, and LabelTTF, whose texture is drawn in a scene and read back from the window.
 * Layout is judged by the box around the ink, not by exact pixels, so most limits leave a few
 * pixels for the shapes of the font's glyphs.
 */
#include "GLTestFixture.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"

using namespace engine;

namespace {

// Columns and rows of a coverage bitmap that have ink.
struct Ink {
    // The box starts inside out, so the first inked pixel sets all four limits. Without ink maxX
    // stays at -1, which is what any() tests.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    bool any() const { return maxX >= 0; }
};

Ink inkOf(const TextBitmap& bitmap)
{
    Ink ink;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // The bitmap has one byte per pixel and no padding between rows. Coverage of 127 or
            // less, such as a faint smoothed edge, does not count.
            if (bitmap.coverage[y * bitmap.width + x] > 127) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

TextBitmap render(const std::string& text, int width, TextHAlignment h = TextHAlignment::Left)
{
    TextBitmap bitmap;
    // Width 0 leaves the text unwrapped. The check is an EXPECT because GoogleTest's ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(TextRenderer::shared().render(text, QUILL_FONT_FILE, 16, width, 0, h, TextVAlignment::Top, bitmap));
    return bitmap;
}

class LabelTest : public GLTestFixture {
protected:
    void SetUp() override
    {
        // The base class creates the context and attaches the engine, so it has to run first.
        GLTestFixture::SetUp();
        LabelTTF::setDefaultFontFile(QUILL_FONT_FILE);
    }
};

} // namespace

TEST_F(LabelTest, TextureMatchesContentSizeAndHasInk)
{
    // No such font exists, so the label depends on the default file set in SetUp.
    LabelTTF* label = LabelTTF::create("Hello", "NoSuchFont.ttf", 16);
    ASSERT_NE(label, nullptr);
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::A8);
    EXPECT_EQ(label->getContentSize(), Size(float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    EXPECT_GT(label->getContentSize().width, 20);

    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(2, 2);
    runScene(label);
    drawFrame();
    const Image shot = window();
    int inked = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool lit = pixelAt(shot, x, y).r > 127;
            // The label's corner sits at (2, 2), and at content scale 1 it covers as many window
            // pixels as its texture has.
            const bool inBox = x >= 2 && x < 2 + texture->getPixelsWide() && y >= 2 && y < 2 + texture->getPixelsHigh();
            inked += lit && inBox;
            outside += lit && !inBox;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(outside, 0);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, RenderedAtTheContentScale)
{
    LabelTTF* single = LabelTTF::create("Ag", QUILL_FONT_FILE, 12);
    const int singleHeight = single->getTexture()->getPixelsHigh();
    Director::sharedDirector()->setContentScaleFactor(2);
    LabelTTF* doubled = LabelTTF::create("Ag", QUILL_FONT_FILE, 12);
    const Size size = doubled->getContentSize();
    // Glyph heights need not double exactly when rendered larger: for a single height of 15,
    // anything from 28 to 32 passes.
    EXPECT_NEAR(doubled->getTexture()->getPixelsHigh(), 2 * singleHeight, 2);
    EXPECT_EQ(size, Size(doubled->getTexture()->getPixelsWide() / 2.0f, doubled->getTexture()->getPixelsHigh() / 2.0f));
}

TEST(TextRendererTest, WrapsBetweenWordsAndAligns)
{
    const TextBitmap one = render("one two three", 0);
    const TextBitmap wrapped = render("one two three", 50);
    EXPECT_EQ(wrapped.width, 50);
    EXPECT_GE(wrapped.height, 2 * one.height) << "at least two lines";
    const Ink left = inkOf(wrapped);
    EXPECT_LE(left.minX, 2);
    EXPECT_LT(left.maxX, 50);

    const Ink right = inkOf(render("one", 60, TextHAlignment::Right));
    // The last column is 59, so at most three blank columns may follow the final letter.
    EXPECT_GE(right.maxX, 56);
    const Ink centre = inkOf(render("one", 60, TextHAlignment::Center));
    EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, 30, 3);

    // A word wider than the line is broken between its letters and stays inside.
    const TextBitmap longWord = render("abcdefghijklmnop", 30);
    EXPECT_GE(longWord.height, 3 * one.height);
    EXPECT_LT(inkOf(longWord).maxX, 30);
    // Explicit line breaks.
    EXPECT_EQ(render("a\nb\nc", 0).height, 3 * render("a", 0).height);
}

TEST(TextRendererTest, UnicodeAndBrokenInputDraw)
{
    // The first text is valid UTF-8. The others hold bytes that never occur in it, or stop in the
    // middle of a character, and must still leave visible ink.
    for (const char* text : {"\xc3\xa9t\xc3\xa9", "\xff\xfe", "caf\xc3", "\xe2\x82"}) {
        EXPECT_TRUE(inkOf(render(text, 0)).any()) << text;
    }
    TextBitmap bitmap;
    EXPECT_FALSE(TextRenderer::shared().render("x", "/no/such/font.ttf", 16, 0, 0, TextHAlignment::Left,
                                               TextVAlignment::Top, bitmap));
    // Absurd sizes are bounded rather than allocated.
    ASSERT_TRUE(TextRenderer::shared().render(std::string(20000, 'W'), QUILL_FONT_FILE, 100000, 1 << 30, 1 << 30,
                                              TextHAlignment::Left, TextVAlignment::Top, bitmap));
    // At one byte per pixel, the requested area of 2^30 by 2^30 would take 2^60 bytes.
    EXPECT_LE(bitmap.width, TextRenderer::kMaxSide);
    EXPECT_LE(bitmap.height, TextRenderer::kMaxSide);
}

/*
 * Renders scripted strokes to real pixels and checks the resulting pictures. The fixture starts a
 * headless engine before each test, and its render helper turns an encoded track into an RGBA
 * frame on one of two surface kinds. One test compares the tools' pictures with PNG references,
 * exactly or within a tolerance depending on the GL renderer's name. The others check
 * repeatability, the frames handed to a callback and the refusal of bad tracks.
 */
#include "HeadlessEngine.h"
#include "TrackRender.h"
#include "ToolTestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kGolden = std::string(QUILL_SOURCE_DIR) + "/tests/drawing/tools/golden/";

// The header is read first because it supplies the size of the pixel buffer: a 96 x 80 picture
// needs 96 * 80 * 4 = 30720 bytes. Asking for RGBA makes libpng convert other PNG layouts, so
// callers can step through pixels in fours.
bool readPng(const std::string& path, TrackRender::Frame& frame)
{
    png_image image;
    // libpng expects the structure to be zeroed, with only the version set, before the begin call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    frame.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which matches the buffer size set above.
    return png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr) != 0;
}

bool writePng(const std::string& path, const TrackRender::Frame& frame)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, frame.rgba.data(), 0, nullptr) != 0;
}

// Needs a current GL context, so the engine must be started first. glGetString returns null on an
// error, and a std::string must not be built from null.
std::string rendererName()
{
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text != nullptr ? text : "";
}

// A missing file gives an empty line. That differs from a renderer's non-empty name, so the
// comparison then falls back to the tolerance.
std::string recordedRenderer()
{
    std::ifstream in(kGolden + "renderer.txt");
    std::string line;
    std::getline(in, line);
    return line;
}

// Exactly equal on the renderer the references were made with; elsewhere close: no channel off
// by more than 2 and at most 0.1 % of the pixels different.
void expectLikeReference(const TrackRender::Frame& actual, const std::string& name, bool exact)
{
    const std::string path = kGolden + name + ".png";
    // In update mode the file written here is the one read back below, so the comparison then
    // covers only the PNG round trip.
    if (std::getenv("UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(writePng(path, actual)) << path;
    }
    TrackRender::Frame expected;
    ASSERT_TRUE(readPng(path, expected)) << "no reference " << path << " (UPDATE_GOLDEN=1 writes it)";
    // The sizes are asserted before the loop, which uses one index for both buffers.
    ASSERT_EQ(actual.width, expected.width) << name;
    ASSERT_EQ(actual.height, expected.height) << name;
    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
        bool same = true;
        for (int k = 0; k < 4; ++k) {
            // The bytes are promoted to int before the subtraction, so a negative difference
            // survives until abs.
            const int delta = std::abs(actual.rgba[i + k] - expected.rgba[i + k]);
            largest = std::max(largest, delta);
            same = same && delta == 0;
        }
        differing += same ? 0 : 1;
    }
    const std::size_t pixels = actual.rgba.size() / 4;
    // Multiplying by 1000 keeps the 0.1 % limit in whole numbers. Of 96 * 80 = 7680 pixels, 7 may
    // differ (7000 <= 7680) but 8 may not.
    const bool ok = exact ? differing == 0 : (largest <= 2 && differing * 1000 <= pixels);
    if (!ok) {
        // Goes to the build directory, so a failed run leaves the reference as it was.
        writePng(std::string(QUILL_BINARY_DIR) + "/" + name + "-actual.png", actual);
    }
    EXPECT_TRUE(ok) << name << ": " << differing << " of " << pixels << " pixels differ, by up to " << largest
                    << "; the picture drawn is " << QUILL_BINARY_DIR << "/" << name << "-actual.png";
}

// Each tool on a small canvas: two strokes crossing, in a translucent-looking colour.
const struct {
    // Becomes part of the reference's file name: "pencil" is compared with tool-pencil-cpu.png and
    // tool-pencil-fetch.png.
    const char* name;
    const char* script;
} kToolStrokes[] = {
    {"pencil", "tool 1\nsize 512\ncolor 0x2050C0\n"},
    {"highlighter", "tool 2\nsize 512\ncolor 0xE0A000\n"},
    {"brush", "tool 3\nsize 512\ncolor 0x803090\n"},
    {"pattern", "tool 4\nsize 512\ncolor 0x208040\n"},
    {"pixel", "tool 10\nsize 256\ncolor 0xC02020\n"},
    {"scatter", "tool 12\nsize 256\ncolor 0x406020\n"},
    // Last: leaving the peg board turns the canvas white again.
    {"pegs", "tool 11\nsize 128\ncolor 0x20C0C0\n"},
};

// Both strokes stay inside the 96 x 80 canvas: the largest x is 90 and the largest y is 74.
const char* const kCrossingStrokes = "down 8 12\nwait 16\nmove 30 20\nwait 16\nmove 50 34\nwait 16\nmove 70 50\n"
                                     "wait 16\nmove 88 70\nwait 16\nmove 90 74\nup\nwait 50\ndown 10 70\nwait 16\n"
                                     "move 30 58\nwait 16\nmove 50 44\nwait 16\nmove 72 26\nwait 16\nmove 86 10\nwait 16\n"
                                     "move 88 8\nup\n";

class RenderPictureTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test renders without an
    // engine.
    void SetUp() override { ASSERT_TRUE(engine.start(64, 64)) << engine.getError(); }

    // Uses a new renderer for each call. A failed render is recorded as a test failure, but the
    // picture is still returned.
    TrackRender::Frame render(const std::vector<unsigned char>& track, TrackRender::Surface surface, float fps = 60.0f)
    {
        TrackRender renderer;
        renderer.surface = surface;
        TrackRender::Frame picture;
        std::string error;
        EXPECT_TRUE(renderer.render(track, picture, error, fps)) << error;
        return picture;
    }

    HeadlessEngine engine;
};

// The size is set only once, so the strokes of all the tools land on one canvas in table order.
std::vector<unsigned char> everyTool()
{
    std::string script = "set size 96 80\n";
    for (const auto& stroke : kToolStrokes) {
        script += stroke.script;
        script += kCrossingStrokes;
    }
    return encodeScript(script);
}

} // namespace

TEST_F(RenderPictureTest, EachToolDrawsItsReferencePicture)
{
    const bool exact = rendererName() == recordedRenderer();
    if (std::getenv("UPDATE_GOLDEN") != nullptr) {
        // Later runs demand exact equality only under the renderer name stored here.
        std::ofstream(kGolden + "renderer.txt") << rendererName() << "\n";
    }
    for (const auto& stroke : kToolStrokes) {
        const auto track = encodeScript(std::string("set size 96 80\n") + stroke.script + kCrossingStrokes);
        expectLikeReference(render(track, TrackRender::Surface::Cpu), std::string("tool-") + stroke.name + "-cpu", exact);
        expectLikeReference(render(track, TrackRender::Surface::Fetch), std::string("tool-") + stroke.name + "-fetch",
                            exact);
    }
}

TEST_F(RenderPictureTest, SameTrackTwiceGivesTheSameCanvas)
{
    const auto track = everyTool();
    // Each surface kind is compared with itself, not with the other one.
    for (const auto surface : {TrackRender::Surface::Cpu, TrackRender::Surface::Fetch}) {
        const TrackRender::Frame first = render(track, surface);
        const TrackRender::Frame second = render(track, surface);
        // Also rules out two empty pictures passing as equal.
        ASSERT_EQ(first.rgba.size(), static_cast<std::size_t>(96 * 80 * 4));
        EXPECT_TRUE(first.rgba == second.rgba);
        // The peg board covers most of the canvas.
        std::size_t inked = 0;
        for (std::size_t i = 0; i < first.rgba.size(); i += 4) {
            // Counts pixels whose colour is not pure white; alpha is ignored.
            inked += (first.rgba[i] != 255 || first.rgba[i + 1] != 255 || first.rgba[i + 2] != 255) ? 1 : 0;
        }
        EXPECT_GT(inked, 96u * 80u / 2u);
    }
}

TEST_F(RenderPictureTest, FramesEndOnThePictureAndFollowTheTracksPace)
{
    const auto track = everyTool();
    TrackRender renderer;
    TrackRender::Frame picture;
    std::string error;
    std::vector<TrackRender::Frame> frames;
    long estimate = 0;
    ASSERT_TRUE(renderer.render(track, picture, error, 30.0f, [&](const TrackRender::Frame& frame, long index, long count) {
        // The index must equal the number of frames kept so far, so frames arrive from 0 without
        // gaps.
        EXPECT_EQ(index, static_cast<long>(frames.size()));
        frames.push_back(frame);
        estimate = count;
        return true;
    })) << error;
    DrawingParser parser;
    parser.setData(track);
    const double seconds = parser.getDrawingTimeInMS() / 1000.0;
    // The waits of one tool add up to 5 * 16 + 50 + 5 * 16 = 210 ms, so seven tools give 1.47 s.
    EXPECT_GT(seconds, 1.4);
    // One frame before anything is drawn, one per 1/30 s of the drawing, and the end picture.
    EXPECT_NEAR(static_cast<double>(frames.size()), seconds * 30.0 + 2.0, 2.0);
    EXPECT_NEAR(static_cast<double>(estimate), static_cast<double>(frames.size()), 2.0);
    EXPECT_TRUE(frames.back().rgba == picture.rgba);
    EXPECT_FALSE(frames.front().rgba == picture.rgba);
    // Rendering without a frame callback must end on the same picture, so watching the frames does
    // not affect the drawing.
    EXPECT_TRUE(render(track, TrackRender::Surface::Cpu, 30.0f).rgba == picture.rgba);
}

TEST_F(RenderPictureTest, InvalidAndOversizedTracksDrawNothing)
{
    TrackRender renderer;
    TrackRender::Frame picture;
    std::string error;
    std::vector<unsigned char> broken = everyTool();
    // XOR with a nonzero value always changes the byte, so the track is sure to differ from the
    // valid one.
    broken[broken.size() / 2] ^= 0x5A;
    EXPECT_FALSE(renderer.render(broken, picture, error));
    EXPECT_TRUE(renderer.getTrackWasInvalid());
    // The same renderer is used again, so this call must also clear the invalid flag that the
    // broken track set.
    EXPECT_FALSE(renderer.render(encodeScript("set size 60000 60000\ndown 1 1\nup\n"), picture, error));
    EXPECT_FALSE(renderer.getTrackWasInvalid());
    EXPECT_NE(error.find("4096"), std::string::npos) << error;
}

// quill-track render as its users run it, on a headless GL ES 2.0 context: long drawings draw,
// pauses no device writes are refused, the GIF's frames add up to the picture and its pace, frame
// folders are made as asked, and what will not look as drawn is warned about.

#include "support/ScratchDir.h"
#include "support/ToolRun.h"
#include "support/TrackBytes.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct Picture {
    int width = 0;
    int height = 0;
    Bytes rgba;
};

// Gives a 0 x 0 picture when the file is missing or is no PNG, so the caller's check of the width
// fails.
Picture readPng(const std::string& path)
{
    Picture picture;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        image.format = PNG_FORMAT_RGBA;
        picture.width = static_cast<int>(image.width);
        picture.height = static_cast<int>(image.height);
        picture.rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr);
    }
    return picture;
}

// What a GIF viewer shows at the end, with every frame's delay in hundredths of a second.
struct GifPlayback {
    Picture last;
    std::vector<int> delays;
    bool everyFrameHasItsPalette = true;
};

// Lays the frames over one canvas in order, so a frame that covers only part of it keeps what
// earlier frames left around it. A file that cannot be decoded is recorded as a test failure and
// gives an empty playback, so callers check the size before they index pixels.
GifPlayback playGif(const std::string& path)
{
    GifPlayback playback;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "cannot decode " << path;
        return playback;
    }
    playback.last = {gif->SWidth, gif->SHeight, Bytes(static_cast<std::size_t>(gif->SWidth) * gif->SHeight * 4, 0)};
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        playback.delays.push_back(control.DelayTime);
        const ColorMapObject* map = frame.ImageDesc.ColorMap;
        // Stays true only while each frame so far brought its own colour table. A frame without
        // one is still drawn, with the table shared by the whole file.
        playback.everyFrameHasItsPalette = playback.everyFrameHasItsPalette && map != nullptr;
        if (map == nullptr) {
            map = gif->SColorMap;
        }
        for (int y = 0; y < frame.ImageDesc.Height; ++y) {
            for (int x = 0; x < frame.ImageDesc.Width; ++x) {
                const GifColorType color = map->Colors[frame.RasterBits[y * frame.ImageDesc.Width + x]];
                // The frame's place on the canvas is added to its own coordinates. On a canvas 64
                // wide, the first pixel of a frame at Left 2, Top 1 starts at byte (1 * 64 + 0 +
                // 2) * 4 = 264.
                unsigned char* pixel =
                    &playback.last.rgba[(static_cast<std::size_t>(y + frame.ImageDesc.Top) * gif->SWidth + x +
                                         frame.ImageDesc.Left) * 4];
                pixel[0] = color.Red;
                pixel[1] = color.Green;
                pixel[2] = color.Blue;
                pixel[3] = 255;
            }
        }
    }
    DGifCloseFile(gif, &code);
    return playback;
}

class RenderCommandLineTest : public ::testing::Test {
protected:
    ToolRun run(const std::string& arguments) { return ToolRun::run(kTool, arguments, dir.path("")); }
    void write(const std::string& name, const std::string& text) { dir.write(name, Bytes(text.begin(), text.end())); }
    // Leaves the script in name.txt and the track under the bare name, ready for render. A failed
    // ASSERT here returns from this helper only; the calling test runs on.
    void encode(const std::string& name, const std::string& script, const char* options = "")
    {
        write(name + ".txt", script);
        const ToolRun result = run(std::string("encode ") + options + " " + name + ".txt -o " + name);
        ASSERT_EQ(result.status, 0) << result.err;
    }
    static std::string lastLine(const std::string& text)
    {
        // Trailing newlines are skipped first. For "a\nbcd\n" end is 4 and the newline before it
        // is at 1, so three characters are taken from 2. With no earlier newline, npos wraps round
        // and the text is taken from 0.
        const std::size_t end = text.find_last_not_of('\n');
        return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
    }

    const std::string kTool = QUILL_BINARY_DIR "/bin/quill-track";
    ScratchDir dir;
};

// A drawing of 21 minutes with a pause before every point, as long as a device lets a player
// pause; and a track whose single pause lasts hours, which no device writes.
TEST_F(RenderCommandLineTest, LongDrawingsDrawAndPausesNoDeviceWritesAreRefused)
{
    // 1400 waits of 900 ms make 1260 seconds, the 21 minutes. The remainders keep the points on
    // the 120 x 90 canvas: x runs from 10 to 109 and y from 10 to 73.
    std::string script = "set size 120 90\ndown 10 10\n";
    for (int i = 0; i < 1400; ++i) {
        script += "wait 900\nmove " + std::to_string(10 + i % 100) + " " + std::to_string(10 + i * 7 % 70) + "\n";
    }
    encode("long", script + "up\n");
    const ToolRun drawn = run("render long -o long.png");
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(readPng(dir.path("long.png")).width, 120);

    TrackBytes stream;
    stream.header(11, 3).u8(1).header(3, 3).s16(10).s16(10);
    // Delay code 2 takes three bytes, here 0x400000 ticks. At 16 ms each that is 67108864 ms, over
    // 18 hours, and the other three commands add the 48 ms that complete the number in the
    // message. verify accepts the track because its bytes are well formed; the refusal comes from
    // render.
    stream.header(6, 2).u16(0x4000).u8(0).s8(5).s8(5).header(4, 3);
    dir.write("hostile", stream.plainDrawing(R"("version":4,"width":50,"height":50)"));
    EXPECT_EQ(run("verify hostile").status, 0);
    const ToolRun refused = run("render hostile -o hostile.png");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.firstLine().rfind("hostile: the replay lasts 67108912 ms, longer than its ", 0), 0u) << refused.err;
}

TEST_F(RenderCommandLineTest, TheGifAddsUpToThePictureAndHoldsItsEnd)
{
    encode("strokes", "set size 64 48\ntool 1\nsize 256\ncolor 0x1F6FEB\ndown 5 5\nline 60 40\nup\nwait 500\n"
                      "tool 2\ncolor 0xFFD400\ndown 5 40\nline 60 8\nup\n");
    const ToolRun result = run("render strokes -o strokes.png --gif strokes.gif --fps 20");
    ASSERT_EQ(result.status, 0) << result.err;
    const Picture picture = readPng(dir.path("strokes.png"));
    const GifPlayback gif = playGif(dir.path("strokes.gif"));
    ASSERT_EQ(gif.last.width, picture.width);
    ASSERT_EQ(gif.last.rgba.size(), picture.rgba.size());
    EXPECT_TRUE(gif.everyFrameHasItsPalette);
    int inked = 0, exact = 0, far = 0;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(picture.rgba[i + c]) - int(gif.last.rgba[i + c])));
        }
        // far counts pixels with a colour channel more than 24 off, and none is allowed. exact is
        // counted among pixels that are not white, so a large white background cannot lift it.
        far += worst > 24;
        if (picture.rgba[i] != 255 || picture.rgba[i + 1] != 255 || picture.rgba[i + 2] != 255) {
            ++inked;
            exact += worst == 0;
        }
    }
    EXPECT_EQ(far, 0);
    // A picture of few colours keeps them: most inked pixels come out exactly.
    EXPECT_GT(inked, 100);
    EXPECT_GT(exact, inked / 2) << exact << " of " << inked;
    ASSERT_GE(gif.delays.size(), 3u);
    // Delays are in hundredths of a second: the last frame must stay for at least one second, and
    // at 20 frames a second a frame lasts 5.
    EXPECT_GE(gif.delays.back(), 100);
    EXPECT_GE(gif.delays[gif.delays.size() / 2], 5);
}

TEST_F(RenderCommandLineTest, FramesGoToTheFolderAskedForAndTheProgressEndsOnTheLast)
{
    ::umask(022);
    // The twelve pauses of 900 ms added below last 10.8 seconds, or 648 frames at 60 a second,
    // hence the bound of more than 600.
    std::string script = "set size 40 30\ndown 2 2\nline 38 28\nup\n";
    for (int i = 0; i < 12; ++i) {
        script += "wait 900\ndown 3 3\nup\n";
    }
    encode("drawing", script);
    const auto count = [&] {
        return static_cast<long>(std::distance(std::filesystem::directory_iterator(dir.path("made/for/frames")),
                                               std::filesystem::directory_iterator()));
    };
    ToolRun result = run("render drawing --frames=made/for/frames --fps 60");
    ASSERT_EQ(result.status, 0) << result.err;
    struct stat info {};
    for (const char* folder : {"made", "made/for", "made/for/frames"}) {
        ASSERT_EQ(::stat(dir.path(folder).c_str(), &info), 0) << folder;
        // The umask of 022 set at the start turns 0777 into 0755. Without it the result would
        // depend on the shell that starts the test.
        EXPECT_EQ(info.st_mode & 0777, 0755u) << folder;
    }
    const long frames = count();
    EXPECT_GT(frames, 600);
    EXPECT_EQ(lastLine(result.err), "render: 100% (frame " + std::to_string(frames) + " of " + std::to_string(frames) + ")");
    // Frames where nothing plays repeat the frame before byte for byte.
    EXPECT_EQ(dir.read("made/for/frames/frame-00200.png"), dir.read("made/for/frames/frame-00201.png"));
    // Again, into the folder that is there now.
    result = run("render drawing --frames made/for/frames");
    EXPECT_EQ(result.status, 0) << result.err;
    // An unchanged count means that the second run left no extra pictures beside those of the
    // first.
    EXPECT_EQ(count(), frames);
}

TEST_F(RenderCommandLineTest, WarnsAboutWhatWillNotLookAsDrawnAndWritesStandardOutput)
{
    TrackBytes stream;
    // The pen goes down at 10 20 and moves by 20 5 to 30 25. Counted from 0, that takes 31 columns
    // and 26 rows, the size named in the warning.
    stream.header(11, 3).u8(1).header(3, 3).s16(10).s16(20).header(6, 3).s8(20).s8(5).header(4, 3);
    dir.write("sizeless", stream.plainDrawing(R"("version":4)"));
    // Needs --unchecked, because the encoder otherwise refuses a tool that is not in the
    // catalogue.
    encode("unknown", "set size 40 30\ntool 5\ndown 3 3\nup\n", "--unchecked");
    encode("brush", "set size 40 30\ntool 3\ndown 3 3\nup\n");
    ::mkdir(dir.path("looks").c_str(), 0755);
    // The warning is compared as a whole line, so the path must be the resolved one, with no links
    // left in it.
    const std::string looks = std::filesystem::canonical(dir.path("looks")).string();
    // Each is drawn; the warning comes first on standard error.
    ToolRun::expectRows(kTool, dir.path(""), {
        {"render sizeless -o sizeless.png", "", 0,
         "warning: the track has no canvas size: drawn on 31 x 26, the extent of its strokes", true},
        {"render unknown -o unknown.png", "", 0, "warning: tool 5 is not in the catalogue: its strokes are not drawn", true},
        {"render brush --assets looks -o brush.png", "", 0,
         "warning: look image " + looks + "/default_texture.png of tool 3 not found: drawn as a checker pattern", true},
    });
    EXPECT_EQ(readPng(dir.path("sizeless.png")).width, 31);
    EXPECT_EQ(run("verify sizeless").status, 0);

    const ToolRun piped = run("render brush -o -");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.compare(0, 4, "\x89PNG"), 0);
    struct stat info {};
    EXPECT_NE(::stat(dir.path("-").c_str(), &info), 0);
}

} // namespace

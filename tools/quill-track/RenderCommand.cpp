/*
 * Takes one render from its options to its exit status. The track is read, checked and, when it
 * lacks a canvas size, given one; then the engine starts and TrackRender replays it. For frames or
 * a GIF, each replay frame passes through a sink that writes the PNG and feeds the GIF, while the
 * finished picture is written last, from the frame the render hands back. Progress and warnings go
 * to standard error, which leaves standard output free for a picture or a GIF.
 */
#include "RenderCommand.h"

#include "GifAnimation.h"
#include "HeadlessEngine.h"
#include "RenderWarnings.h"
#include "TrackMetaRewrite.h"
#include "TrackRender.h"
#include "TrackReport.h"

#include "ToolCommand.h"
#include "ToolFile.h"

#include "framework/CSMZlibUtil.h"
#include "framework/FileManager.h"
#include "platform/engine/Image.h"
#include "records/DrawingParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

// The limits and defaults named in this text are repeated in Options, readOptions and the
// constants below, so they have to be changed together.
const char* const kRenderHelp =
    "usage: quill-track render TRACK -o PICTURE.png [OPTIONS]\n"
    "       quill-track render TRACK --frames DIR [--fps N] [OPTIONS]\n"
    "       quill-track render TRACK --gif ANIMATION.gif [--fps N] [OPTIONS]\n"
    "\n"
    "Draws a drawing track through the game's tools and drawing surfaces on a headless GL ES 2.0\n"
    "context, at the track's canvas size, as the guessing player's device shows it when the\n"
    "replay has ended. The outputs may be combined. TRACK may be - for standard input, and -o\n"
    "or --gif may be - for standard output.\n"
    "\n"
    "  -o FILE            the finished picture: .png, or .jpg / .jpeg (- writes PNG)\n"
    "  --frames DIR       the replay at the track's own pace as DIR/frame-00000.png, ...;\n"
    "                     DIR and its parents are made when missing\n"
    "  --gif FILE         the replay as an animated GIF (at most 25 frames a second, a palette\n"
    "                     chosen for each frame, the end picture held for a second)\n"
    "  --fps N            frames a second of the replay (default 60, a device's rate; 1 to 240)\n"
    "  --surface cpu|fetch  the device surface to draw with: cpu (strokes rasterised on the CPU,\n"
    "                     default) or fetch (shaders reading the framebuffer)\n"
    "  --scale S          pixels per canvas pixel (default 1; at most 4096 pixels a side)\n"
    "  --assets DIR       where the looks' stamp and pattern images (PNG) are read from;\n"
    "                     images not found draw as a checker pattern, with a warning\n"
    "  --tools FILE       the host's tool configuration (JSON) with the brush looks and patterns\n"
    "                     the track's visual ids name; without it every look is the default one\n"
    "  --window WxH       size of the GL window (default 64x64); the picture does not depend on it\n"
    "\n"
    "A track without a canvas size is drawn on a canvas just holding its strokes. Strokes with a\n"
    "tool the catalogue lacks are not drawn, as on a device; render warns about them. Long\n"
    "replays print their progress on standard error.\n"
    "\n"
    "exit status: 0 drawn, 1 an invalid track (or a guessing track), 2 a usage, GL or I/O error\n";

namespace {

constexpr int kOk = 0;
constexpr int kInvalid = 1;
constexpr int kUsage = 2;
// Also the limit for a written PNG frame when it is read back for reuse.
constexpr std::size_t kMaxTrackFile = 64u * 1024u * 1024u;
constexpr std::size_t kMaxToolConfiguration = 4u * 1024u * 1024u;
constexpr float kMaxGifFps = 25.0f;
// Replays of more frames than this report their progress.
constexpr long kProgressFrames = 600;

int fail(const std::string& message)
{
    std::cerr << message << "\n";
    return kUsage;
}

int usage(const std::string& message)
{
    return ToolCommand::usageError("quill-track", "render", message);
}

// The whole text must be a number: strtof's end pointer has to move and to stop at the terminator,
// so an empty text and "30x" both fail. strtof also accepts "nan" and "inf", which the callers'
// range tests refuse.
bool parseNumber(const std::string& text, float& value)
{
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

// The extension is compared in lower case, so "a.PNG" passes; a path without a dot has an empty
// extension and is refused.
bool writablePicture(const std::string& path)
{
    if (ToolFile::isStandardStream(path)) {
        return true;
    }
    const std::size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "png" || extension == "jpg" || extension == "jpeg";
}

// Standard output has no extension to choose a format by, so it gets PNG through /dev/stdout.
bool writePicture(const std::string& path, const TrackRender::Frame& frame)
{
    const engine::Image image(frame.width, frame.height, frame.rgba);
    return ToolFile::isStandardStream(path) ? image.saveToPNG("/dev/stdout") : image.saveToFile(path);
}

// The initial values hold for options not given, and an empty picture, framesDir or gif means that
// output is not wanted. toolConfiguration holds the JSON text itself, not the name of its file.
struct Options {
    std::string track;
    std::string picture;
    std::string framesDir;
    std::string gif;
    float fps = 60.0f;
    float scale = 1.0f;
    TrackRender::Surface surface = TrackRender::Surface::Cpu;
    std::string assets;
    std::string toolConfiguration = "{}";
    int windowWidth = 64;
    int windowHeight = 64;
};

// False when an option is wrong; the message is printed.
bool readOptions(const CommandLine& line, Options& o)
{
    const std::vector<std::string>& operands = line.getOperands();
    if (operands.size() != 1) {
        usage(operands.empty() ? "no track named" : "render draws one track");
        return false;
    }
    o.track = operands[0];
    o.picture = line.get("-o");
    o.framesDir = line.get("--frames");
    o.gif = line.get("--gif");
    if (o.picture.empty() && o.framesDir.empty() && o.gif.empty()) {
        usage("no output named (-o, --frames or --gif)");
        return false;
    }
    if (!o.picture.empty() && !writablePicture(o.picture)) {
        usage(o.picture + ": pictures are written as .png, .jpg or .jpeg");
        return false;
    }
    if (ToolFile::isStandardStream(o.picture) && ToolFile::isStandardStream(o.gif)) {
        usage("-o and --gif cannot both write to standard output");
        return false;
    }
    if (ToolFile::isStandardStream(o.framesDir)) {
        usage("--frames names a folder, not standard output");
        return false;
    }
    // The range is tested as "not inside" rather than "outside" because every comparison with NaN
    // is false; this way NaN is refused too. --scale does the same.
    if (line.has("--fps") && (!parseNumber(line.get("--fps"), o.fps) || !(o.fps >= 1.0f && o.fps <= 240.0f))) {
        usage("--fps takes a number from 1 to 240");
        return false;
    }
    if (line.has("--scale") &&
        (!parseNumber(line.get("--scale"), o.scale) || !(o.scale > 0.0f && o.scale <= 64.0f))) {
        usage("--scale takes a number above 0 and at most 64");
        return false;
    }
    if (line.has("--surface")) {
        const std::string kind = line.get("--surface");
        if (kind != "cpu" && kind != "fetch") {
            usage("--surface is cpu or fetch");
            return false;
        }
        o.surface = kind == "fetch" ? TrackRender::Surface::Fetch : TrackRender::Surface::Cpu;
    }
    if (line.has("--assets")) {
        // Configured looks name their images by this path, so it is made absolute.
        const std::string folder = line.get("--assets");
        // realpath allocates its result, which is freed on both ways out. It is null for a path
        // that does not exist, and free accepts null.
        char* absolute = ::realpath(folder.c_str(), nullptr);
        if (absolute == nullptr || !ToolFile::isFolder(absolute)) {
            std::free(absolute);
            usage("--assets " + folder + ": no such folder");
            return false;
        }
        // The slash is needed because image names are appended directly to this path.
        o.assets = std::string(absolute) + "/";
        std::free(absolute);
    }
    if (line.has("--tools")) {
        std::string error;
        if (!ToolFile::readText(line.get("--tools"), kMaxToolConfiguration, o.toolConfiguration, error)) {
            std::cerr << error << "\n";
            return false;
        }
    }
    if (line.has("--window") &&
        (std::sscanf(line.get("--window").c_str(), "%dx%d", &o.windowWidth, &o.windowHeight) != 2 ||
         o.windowWidth < 1 || o.windowHeight < 1 || o.windowWidth > 4096 || o.windowHeight > 4096)) {
        usage("--window takes WIDTHxHEIGHT, each from 1 to 4096");
        return false;
    }
    return true;
}

// A track without a canvas size draws on a canvas just holding its strokes: the plain track with
// that size added to its meta.
bool giveCanvasSize(std::vector<unsigned char>& track, const TrackReport& report)
{
    double right = 0.0, bottom = 0.0;
    // The canvas starts at 0,0, so only the largest x and y matter; negative coordinates do not
    // widen it.
    for (const TrackReport::Line& line : report.lines) {
        for (const auto& operand : line.operands) {
            if (operand.first == "x") {
                right = std::max(right, operand.second);
            } else if (operand.first == "y") {
                bottom = std::max(bottom, operand.second);
            }
        }
    }
    // Floor plus one keeps the largest coordinate inside the canvas: 319.5 gives a width of 320,
    // and 320.0 gives 321. A track without coordinates gets 1 x 1, and kMaxSide caps both sides.
    const double width = std::min(std::floor(right) + 1.0, static_cast<double>(TrackRender::kMaxSide));
    const double height = std::min(std::floor(bottom) + 1.0, static_cast<double>(TrackRender::kMaxSide));
    std::vector<unsigned char> plain;
    // When the bytes do not inflate, they are taken to be a plain track already.
    if (!CSMZlibUtil::inflateData(track.data(), track.size(), plain, DrawingParser::kMaxPlainTrackSize)) {
        plain = track;
    }
    std::vector<unsigned char> sized;
    if (!TrackMetaRewrite::apply(plain,
                                 [&](rapidjson::Document& meta) {
                                     // Any old members go first, since rapidjson's AddMember does
                                     // not replace one of the same name. They can be present here,
                                     // for example as a width of 0.
                                     meta.RemoveMember("width");
                                     meta.RemoveMember("height");
                                     meta.AddMember("width", width, meta.GetAllocator());
                                     meta.AddMember("height", height, meta.GetAllocator());
                                 },
                                 sized)) {
        return false;
    }
    std::cerr << "warning: the track has no canvas size: drawn on " << width << " x " << height
              << ", the extent of its strokes\n";
    // The caller's track is replaced only once the rewrite has succeeded, and is plain from here
    // on.
    track.swap(sized);
    return true;
}

// Reports a long replay about every ten percent. `next` is the lowest percentage still to be
// reported: with 1000 frames, frame 100 prints 10% and moves it to 20.
class Progress {
public:
    void show(long index, long count)
    {
        // Leaving early for short replays also keeps a count of 0 out of the division below.
        if (count < kProgressFrames) {
            return;
        }
        const long percent = index * 100 / count;
        // The count is an estimate, so the index may reach or pass it; 100% is left to done(),
        // which is given the number of frames really shown.
        if (percent >= next && percent < 100 && index < count) {
            std::cerr << "render: " << percent << "% (frame " << index << " of about " << count << ")\n";
            next = percent + 10;
        }
    }
    void done(long frames)
    {
        if (frames >= kProgressFrames) {
            std::cerr << "render: 100% (frame " << frames << " of " << frames << ")\n";
        }
    }

private:
    long next = 10;
};

} // namespace

// The names must match those readOptions asks for.
CommandLine renderCommandLine()
{
    CommandLine line;
    line.option("-o").option("--frames").option("--gif").option("--fps").option("--surface").option("--scale");
    line.option("--assets").option("--tools").option("--window");
    return line;
}

// Checks that need no graphics come first, so wrong options or an invalid track end the command
// before a GL context is made. Outputs follow in the order frames and GIF, then the picture.
int renderCommand(const CommandLine& line)
{
    Options o;
    if (!readOptions(line, o)) {
        return kUsage;
    }
    std::vector<unsigned char> track;
    std::string error;
    if (!ToolFile::read(o.track, kMaxTrackFile, track, error, false)) {
        return fail(error);
    }
    const std::string name = ToolFile::displayName(o.track);
    const TrackReport report = TrackReport::of(track);
    if (!report.valid) {
        std::cerr << name << ": " << report.reason << "\n";
        return kInvalid;
    }
    if (report.kind == TrackReport::Kind::Guessing) {
        std::cerr << name << ": a guessing track: render draws drawing tracks\n";
        return kInvalid;
    }
    // Written with "not" so that a NaN size counts as missing too. One usable side is not enough:
    // both are then replaced by the strokes' extent.
    if (!(report.width >= 1.0 && report.height >= 1.0) && !giveCanvasSize(track, report)) {
        std::cerr << name << ": the track has no canvas size and its meta cannot take one\n";
        return kInvalid;
    }
    // Has to be set before the warnings are worked out, because they look the images up as
    // resources through FileManager.
    FileManager::setResourceRoot(o.assets);
    for (const std::string& warning : RenderWarnings::of(report, o.assets, o.toolConfiguration)) {
        std::cerr << "warning: " << warning << "\n";
    }
    if (!o.framesDir.empty() && !ToolFile::makeFolders(o.framesDir, error)) {
        return fail(error);
    }
    // Declared before the render and the GIF, so it is destroyed after them and the context
    // outlives whatever the render still holds.
    HeadlessEngine engine;
    if (!engine.start(o.windowWidth, o.windowHeight)) {
        return fail("render: no GL ES 2.0 context: " + engine.getError());
    }

    TrackRender render;
    render.surface = o.surface;
    render.scale = o.scale;
    render.assetPath = o.assets;
    render.toolConfiguration = o.toolConfiguration;
    GifAnimation gif;
    bool gifOpen = false;
    bool sinkFailed = false;
    Progress progress;
    long framesShown = 0;
    const bool animate = !o.framesDir.empty() || !o.gif.empty();
    // GIF players slow faster animations down: the GIF takes every n-th frame.
    const long gifEvery = o.fps > kMaxGifFps ? static_cast<long>(std::ceil(o.fps / kMaxGifFps)) : 1;
    // Frames that repeat the one before are written from the bytes of its file.
    std::vector<unsigned char> lastFrameFile;
    const auto writeFrame = [&](const TrackRender::Frame& frame, long index) {
        // Five digits is only the least width. Even a 19-digit index fits: 7 characters before it,
        // 4 after it and the terminator make 31.
        char file[32];
        std::snprintf(file, sizeof file, "/frame-%05ld.png", index);
        const std::string path = o.framesDir + file;
        std::string failure;
        // Reusing the file's bytes saves encoding the same picture again. It relies on each frame
        // coming through here in order, so that lastFrameFile belongs to the frame just before. A
        // new picture that cannot be read back counts as a failed write.
        const bool written = frame.unchanged && !lastFrameFile.empty()
                                 ? ToolFile::write(path, lastFrameFile, failure)
                                 : writePicture(path, frame) && ToolFile::read(path, kMaxTrackFile, lastFrameFile, failure);
        if (!written) {
            std::cerr << path << ": cannot write\n";
        }
        return written;
    };
    // True while the picture may differ from the last one given to the GIF; it starts true so that
    // the first frame is added, not held.
    bool gifStale = true;
    const auto sink = [&](const TrackRender::Frame& frame, long index, long count) {
        progress.show(index, count);
        framesShown = index + 1;
        if (!o.framesDir.empty() && !writeFrame(frame, index)) {
            sinkFailed = true;
            return false;
        }
        if (!o.gif.empty()) {
            // Opened at the first frame, because the frame carries the picture's size in pixels.
            if (!gifOpen) {
                gifOpen = gif.open(o.gif, frame.width, frame.height);
            }
            // Frames between the ones the GIF takes may have changed the picture.
            gifStale = gifStale || !frame.unchanged;
            // With gifEvery at 3, suppose frame 1 changes the picture and frames 2 and 3 repeat
            // it: gifStale carries the change on to frame 3, which is added. If frames 4 to 6
            // repeat it as well, frame 6 only lengthens the delay.
            if (gifOpen && !gifStale && index % gifEvery == 0) {
                // The time covered by one GIF step: at 60 frames a second gifEvery is ceil(60 /
                // 25) = 3, so a step lasts 3 / 60 = 0.05 seconds.
                gif.holdFrame(gifEvery / o.fps);
            } else if (!gifOpen || (index % gifEvery == 0 && !gif.addFrame(frame.rgba, gifEvery / o.fps))) {
                std::cerr << ToolFile::displayName(o.gif, true) << ": " << gif.getError() << "\n";
                sinkFailed = true;
                return false;
            }
            // Cleared only at frames the GIF takes; a change in a skipped frame must stay marked
            // until the next one taken.
            if (index % gifEvery == 0) {
                gifStale = false;
            }
        }
        return true;
    };
    TrackRender::Frame picture;
    // Both calls leave the finished picture in `picture` for -o; only an animated render also
    // passes its frames to the sink.
    const bool drawn = animate ? render.render(track, picture, error, o.fps, sink) : render.render(track, picture, error, o.fps);
    if (!drawn) {
        std::cerr << name << ": " << error << "\n";
        // Tells a fault in the track (1) from a failure to draw it (2).
        return render.getTrackWasInvalid() ? kInvalid : kUsage;
    }
    progress.done(framesShown);
    // After a sink failure the GIF is not closed here, and nothing more is printed, since the sink
    // has already given the reason. Otherwise close() must succeed, as it writes the last frame
    // and the trailer.
    if (sinkFailed || (gifOpen && !gif.close())) {
        if (!sinkFailed) {
            std::cerr << ToolFile::displayName(o.gif, true) << ": " << gif.getError() << "\n";
        }
        return kUsage;
    }
    // Reached only when the animation outputs have succeeded, so a failed frame or GIF leaves the
    // -o picture unwritten.
    if (!o.picture.empty() && !writePicture(o.picture, picture)) {
        std::cerr << ToolFile::displayName(o.picture, true) << ": cannot write\n";
        return kUsage;
    }
    return kOk;
}

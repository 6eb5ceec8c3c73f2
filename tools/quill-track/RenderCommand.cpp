#include "RenderCommand.h"

#include "GifAnimation.h"
#include "HeadlessEngine.h"
#include "TrackRender.h"
#include "framework/FileManager.h"
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

const char* const kRenderHelp =
    "usage: quill-track render TRACK -o PICTURE.png [OPTIONS]\n"
    "       quill-track render TRACK --frames DIR [--fps N] [OPTIONS]\n"
    "       quill-track render TRACK --gif ANIMATION.gif [--fps N] [OPTIONS]\n"
    "\n"
    "Draws a drawing track through the game's tools and drawing surfaces on a headless GL ES 2.0\n"
    "context, at the track's canvas size, as the guessing player's device shows it when the\n"
    "replay has ended. The outputs may be combined.\n"
    "\n"
    "  -o FILE            the finished picture (.png, or .jpg)\n"
    "  --frames DIR       the replay at the track's own pace as DIR/frame-00000.png, ...\n"
    "  --gif FILE         the replay as an animated GIF (at most 25 frames a second)\n"
    "  --fps N            frames a second of the replay (default 60, a device's rate; 1 to 240)\n"
    "  --surface cpu|fetch  the device surface to draw with: cpu (strokes rasterised on the CPU,\n"
    "                     default) or fetch (shaders reading the framebuffer)\n"
    "  --scale S          pixels per canvas pixel (default 1; at most 4096 pixels a side)\n"
    "  --assets DIR       where the looks' stamp and pattern images (PNG) are read from;\n"
    "                     images not found draw as a checker pattern\n"
    "  --tools FILE       the host's tool configuration (JSON) with the brush looks and patterns\n"
    "                     the track's visual ids name; without it every look is the default one\n"
    "  --window WxH       size of the GL window (default 64x64); the picture does not depend on it\n"
    "\n"
    "Long replays print their progress on standard error.\n"
    "\n"
    "exit status: 0 drawn, 1 an invalid track, 2 a usage, GL or I/O error\n";

namespace {

constexpr int kOk = 0;
constexpr int kInvalid = 1;
constexpr int kUsage = 2;
constexpr std::size_t kMaxTrackFile = 64u * 1024u * 1024u;
constexpr std::size_t kMaxToolConfiguration = 4u * 1024u * 1024u;
constexpr float kMaxGifFps = 25.0f;
// Replays of more frames than this report their progress.
constexpr long kProgressFrames = 600;

bool readTrack(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxTrackFile) {
        std::cerr << path << ": not a readable file of at most " << kMaxTrackFile << " bytes\n";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

bool parseNumber(const std::string& text, float& value)
{
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

bool writePicture(const std::string& path, const TrackRender::Frame& frame)
{
    return engine::Image(frame.width, frame.height, frame.rgba).saveToFile(path);
}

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

bool parseOptions(const std::vector<std::string>& args, Options& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "-o" && hasValue) {
            o.picture = args[++i];
        } else if (arg == "--frames" && hasValue) {
            o.framesDir = args[++i];
        } else if (arg == "--gif" && hasValue) {
            o.gif = args[++i];
        } else if (arg == "--fps" && hasValue) {
            if (!parseNumber(args[++i], o.fps) || !(o.fps >= 1.0f && o.fps <= 240.0f)) {
                std::cerr << "render: --fps takes a number from 1 to 240\n";
                return false;
            }
        } else if (arg == "--scale" && hasValue) {
            if (!parseNumber(args[++i], o.scale) || !(o.scale > 0.0f && o.scale <= 64.0f)) {
                std::cerr << "render: --scale takes a number above 0 and at most 64\n";
                return false;
            }
        } else if (arg == "--surface" && hasValue) {
            const std::string& kind = args[++i];
            if (kind != "cpu" && kind != "fetch") {
                std::cerr << "render: --surface is cpu or fetch\n";
                return false;
            }
            o.surface = kind == "fetch" ? TrackRender::Surface::Fetch : TrackRender::Surface::Cpu;
        } else if (arg == "--assets" && hasValue) {
            // Configured looks name their images by this path, so it is made absolute.
            char* absolute = ::realpath(args[++i].c_str(), nullptr);
            if (absolute == nullptr) {
                std::cerr << "render: " << args[i] << ": no such directory\n";
                return false;
            }
            o.assets = std::string(absolute) + "/";
            std::free(absolute);
        } else if (arg == "--tools" && hasValue) {
            std::ifstream in(args[++i]);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in || text.str().size() > kMaxToolConfiguration) {
                std::cerr << "render: " << args[i] << ": not a readable tool configuration\n";
                return false;
            }
            o.toolConfiguration = text.str();
        } else if (arg == "--window" && hasValue) {
            if (std::sscanf(args[++i].c_str(), "%dx%d", &o.windowWidth, &o.windowHeight) != 2 || o.windowWidth < 1 ||
                o.windowHeight < 1 || o.windowWidth > 4096 || o.windowHeight > 4096) {
                std::cerr << "render: --window takes WIDTHxHEIGHT, each from 1 to 4096\n";
                return false;
            }
        } else if (o.track.empty() && (arg.empty() || arg[0] != '-')) {
            o.track = arg;
        } else {
            std::cerr << "render: unexpected " << arg << "\n" << kRenderHelp;
            return false;
        }
    }
    if (o.track.empty() || (o.picture.empty() && o.framesDir.empty() && o.gif.empty())) {
        std::cerr << kRenderHelp;
        return false;
    }
    return true;
}

class Progress {
public:
    void show(long index, long count)
    {
        if (count < kProgressFrames) {
            return;
        }
        const long percent = index * 100 / count;
        if (percent >= next) {
            std::cerr << "render: " << percent << "% (frame " << index << " of about " << count << ")\n";
            next = percent + 10;
        }
    }

private:
    long next = 10;
};

} // namespace

int renderCommand(const std::vector<std::string>& args)
{
    Options o;
    if (!parseOptions(args, o)) {
        return kUsage;
    }
    std::vector<unsigned char> track;
    if (!readTrack(o.track, track)) {
        return kUsage;
    }
    if (!o.framesDir.empty() && !FileManager::createDirectory(o.framesDir)) {
        std::cerr << o.framesDir << ": cannot create the directory\n";
        return kUsage;
    }
    HeadlessEngine engine;
    if (!engine.start(o.windowWidth, o.windowHeight)) {
        std::cerr << "render: no GL ES 2.0 context: " << engine.getError() << "\n";
        return kUsage;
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
    const bool animate = !o.framesDir.empty() || !o.gif.empty();
    // GIF players slow faster animations down: the GIF takes every n-th frame.
    const long gifEvery = o.fps > kMaxGifFps ? static_cast<long>(std::ceil(o.fps / kMaxGifFps)) : 1;
    const auto sink = [&](const TrackRender::Frame& frame, long index, long count) {
        progress.show(index, count);
        if (!o.framesDir.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%05ld.png", index);
            if (!writePicture(o.framesDir + name, frame)) {
                std::cerr << o.framesDir << name << ": cannot write\n";
                sinkFailed = true;
                return false;
            }
        }
        if (!o.gif.empty()) {
            if (!gifOpen) {
                gifOpen = gif.open(o.gif, frame.width, frame.height);
            }
            if (!gifOpen || (index % gifEvery == 0 && !gif.addFrame(frame.rgba, gifEvery / o.fps))) {
                std::cerr << o.gif << ": " << gif.getError() << "\n";
                sinkFailed = true;
                return false;
            }
        }
        return true;
    };
    TrackRender::Frame picture;
    std::string error;
    const bool drawn = animate ? render.render(track, picture, error, o.fps, sink) : render.render(track, picture, error, o.fps);
    if (!drawn) {
        std::cerr << o.track << ": " << error << "\n";
        return render.getTrackWasInvalid() ? kInvalid : kUsage;
    }
    if (sinkFailed || (gifOpen && !gif.close())) {
        if (!sinkFailed) {
            std::cerr << o.gif << ": " << gif.getError() << "\n";
        }
        return kUsage;
    }
    if (!o.picture.empty() && !writePicture(o.picture, picture)) {
        std::cerr << o.picture << ": cannot write\n";
        return kUsage;
    }
    return kOk;
}

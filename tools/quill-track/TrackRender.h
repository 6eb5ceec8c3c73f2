// quill-track/TrackRender.h
#pragma once

// Draws a drawing track through the game's own drawing area, with its tools, on one of its GL ES
// drawing surfaces, as the guesser's device draws it: the picture at the end of the replay, and
// on request the replay as frames at the track's own pace, a Trash tearing the page for its
// second as on a device. Needs a current GL ES 2.0 context.
//
// The canvas is the track's own size times `scale`. Tracks come from other devices, so the
// picture's size is bounded (kMaxSide) and so is the work: a device pauses at most kMaxPauseMs
// between two commands, so a replay longer than its commands allow comes from no device and is
// refused, and a frame in which no command plays and the surface has nothing queued is not drawn
// again (its frame is the one before, marked `unchanged`). While the surface is behind (a flood
// of stamps), the track waits for it, so its queue stays bounded and the picture comes later. A
// track that does not read as valid draws nothing.

#include <functional>
#include <string>
#include <vector>

class GLDrawingSurface;

namespace engine {
struct Size;
}

class TrackRender {
public:
    enum class Surface { Cpu, Fetch };

    static constexpr int kMaxSide = 4096;
    // 62 ticks of 16 ms: the longest delay a recorder writes.
    static constexpr double kMaxPauseMs = 992.0;

    // RGBA, top row first.
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
        // The same picture as the frame before.
        bool unchanged = false;
    };

    Surface surface = Surface::Cpu;
    float scale = 1.0f;
    // Where the looks' images are read from (PNG); images that are not there draw as a checker.
    std::string assetPath;
    // The host's tool configuration (JSON text) with the looks and patterns visual ids name.
    std::string toolConfiguration = "{}";

    // Replays the whole track in frames of 1 / fps seconds of track time; `frameSink`, when set,
    // gets each frame (the first before anything is drawn, the last the end picture) with an
    // estimate of their number, and returns false to stop. `picture` is what shows at the end.
    // False with `error` set when the track is invalid or cannot be drawn.
    bool render(const std::vector<unsigned char>& track, Frame& picture, std::string& error, float fps = 60.0f,
                const std::function<bool(const Frame&, long index, long count)>& frameSink = {});

    // The surface of that kind at `size` points, autoreleased, as the render makes it; null with
    // `error` set when this context cannot have it.
    static GLDrawingSurface* createSurface(Surface kind, const engine::Size& size, std::string& error);

    // Whether the last failure was the track's (invalid) rather than the renderer's.
    bool getTrackWasInvalid() const { return trackInvalid; }

private:
    bool trackInvalid = false;
};

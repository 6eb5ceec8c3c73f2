// quill-track/TrackRender.h
#pragma once

// Draws a drawing track through the game's tools and one of its GL ES drawing surfaces, as the
// guesser's device draws it: the picture at the end of the replay, and on request the replay as
// frames at the track's own pace. Needs a current GL ES 2.0 context.
//
// The canvas is the track's own size times `scale`. Tracks come from other devices, so the
// picture's size and the number of frames are bounded (kMaxSide, kMaxFrames), and a track that
// does not read as valid draws nothing.

#include <functional>
#include <string>
#include <vector>

class TrackRender {
public:
    enum class Surface { Cpu, Fetch };

    static constexpr int kMaxSide = 4096;
    static constexpr long kMaxFrames = 10L * 60L * 60L;

    // RGBA, top row first.
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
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

    // Whether the last failure was the track's (invalid) rather than the renderer's.
    bool getTrackWasInvalid() const { return trackInvalid; }

private:
    bool trackInvalid = false;
};

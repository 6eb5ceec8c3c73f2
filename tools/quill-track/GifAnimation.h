// quill-track/GifAnimation.h
#pragma once

// Writes an animated GIF frame by frame, without holding the animation in memory: a frame equal
// to the one before only lengthens that one's delay, and each frame stores just the rectangle
// that changed, with a palette of its own chosen for that rectangle by giflib's quantizer (each
// palette colour then set to the exact mean of the pixels it stands for, so that a picture of
// few colours keeps them). The same frames always give the same file. The last frame is held a
// second longer before the animation starts again. GIF delays are in hundredths of a second;
// rounding errors are carried over, so the animation keeps the replay's pace. A path of "-"
// writes to standard output.

#include <gif_lib.h>

#include <string>
#include <vector>

class GifAnimation {
public:
    static constexpr double kLastFrameHold = 1.0;

    GifAnimation() = default;
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    bool open(const std::string& path, int width, int height);
    // RGBA, top row first, shown for `seconds`.
    bool addFrame(const std::vector<unsigned char>& rgba, double seconds);
    // The frame added last stays on show `seconds` longer (for frames known to be the same).
    void holdFrame(double seconds) { pendingSeconds += seconds; }
    // Writes the last frame and the trailer; false when anything could not be written.
    bool close();
    const std::string& getError() const { return error; }

private:
    bool writePending();
    bool fail(const char* what);

    GifFileType* file = nullptr;
    int width = 0;
    int height = 0;
    // RGBA of the picture on show, and of the frame waiting for its delay to be known.
    std::vector<unsigned char> written;
    std::vector<unsigned char> pending;
    bool hasWritten = false;
    bool hasPending = false;
    double pendingSeconds = 0.0;
    double shownSeconds = 0.0;
    long shownCentiseconds = 0;
    std::string error;
};

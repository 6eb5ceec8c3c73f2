// quill-track/GifAnimation.h
#pragma once

// Writes an animated GIF frame by frame, without holding the animation in memory: a frame equal
// to the one before only lengthens that one's delay, and each frame stores just the rectangle
// that changed. Colours map onto a fixed 6 x 6 x 6 cube, so the same frames always give the
// same file. GIF delays are in hundredths of a second; rounding errors are carried over, so the
// animation keeps the replay's pace.

#include <gif_lib.h>

#include <string>
#include <vector>

class GifAnimation {
public:
    GifAnimation() = default;
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    bool open(const std::string& path, int width, int height);
    // RGBA, top row first, shown for `seconds`.
    bool addFrame(const std::vector<unsigned char>& rgba, double seconds);
    // Writes the last frame and the trailer; false when anything could not be written.
    bool close();
    const std::string& getError() const { return error; }

private:
    bool writePending();
    bool fail(const char* what);

    GifFileType* file = nullptr;
    int width = 0;
    int height = 0;
    std::vector<GifByteType> written;
    std::vector<GifByteType> pending;
    bool hasWritten = false;
    bool hasPending = false;
    double pendingSeconds = 0.0;
    double shownSeconds = 0.0;
    long shownCentiseconds = 0;
    std::string error;
};

// records/ImageFilterTrackGenerator.h
#pragma once

// Turns a small RGB picture into a drawing track of short coloured dabs, recorded through a
// DrawingRecorder as the drawing area would, so every player of tracks can replay it. The
// commonest colour clears the canvas; every other pixel becomes one pencil dab in a random
// direction, the commonest colours first with the longest dabs.
//
// The pixels are plain data: 3 bytes per pixel (red, green, blue), rows from the top-left corner,
// no padding, `width` × `height` pixels, read and never kept beyond the call. A picture of at
// most kMaxSide × kMaxSide pixels is drawn; a larger one, an empty one or a missing buffer is
// refused without reading a byte and gives no track. Colours of equal count keep ascending colour
// order, so with the C library generator seeded alike (`srand48`) a picture makes the same track.

#include <vector>

class DrawingRecorder;

class ImageFilterTrackGenerator {
public:
    static constexpr int kMaxSide = 50;

    ImageFilterTrackGenerator();
    virtual ~ImageFilterTrackGenerator();
    ImageFilterTrackGenerator(const ImageFilterTrackGenerator&) = delete;
    ImageFilterTrackGenerator& operator=(const ImageFilterTrackGenerator&) = delete;

    // Records the picture's track; false (and an empty track) when the picture is refused.
    bool generateTrackFromData(const char* rgb, int width, int height);

    // The compressed track of the last picture, empty when there is none.
    const std::vector<unsigned char>& getTrackVector();
    const unsigned char* getTrackBuffer();

protected:
    virtual void createTrack();

private:
    DrawingRecorder* recorder;
    const char* data = nullptr;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> noTrack;
};

/*
 * Writes an animated GIF from full RGBA frames, storing for each only the rectangle that changed
 * and a palette of its own. open() must succeed first; addFrame() then holds one frame back until
 * a different one arrives, because only then is its duration known. writePending() encodes the
 * held frame against the last one written, and close() flushes the final frame and finishes the
 * file. Times are kept as running totals, so rounding does not build up.
 */
#include "GifAnimation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kPaletteSize = 256;

// The right and bottom edges are inclusive, hence the + 1: edges 3 and 3 are one pixel wide.
struct Rectangle {
    int left, top, right, bottom;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The pixels of `rect` as the quantizer takes them, one plane a colour.
struct Planes {
    std::vector<GifByteType> red, green, blue;
};

Planes planesOf(const std::vector<unsigned char>& rgba, int stride, const Rectangle& rect)
{
    Planes planes;
    const std::size_t count = static_cast<std::size_t>(rect.width()) * rect.height();
    planes.red.reserve(count);
    planes.green.reserve(count);
    planes.blue.reserve(count);
    for (int y = rect.top; y <= rect.bottom; ++y) {
        for (int x = rect.left; x <= rect.right; ++x) {
            // Alpha is dropped here, as the frames are written without transparency.
            const unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * stride + x) * 4];
            planes.red.push_back(pixel[0]);
            planes.green.push_back(pixel[1]);
            planes.blue.push_back(pixel[2]);
        }
    }
    return planes;
}

// The quantizer keeps five bits a colour; each palette entry becomes the mean of its pixels.
void refinePalette(const Planes& planes, const std::vector<GifByteType>& indices, GifColorType* palette)
{
    std::array<std::array<unsigned long long, 4>, kPaletteSize> sums{};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        auto& sum = sums[indices[i]];
        sum[0] += planes.red[i];
        sum[1] += planes.green[i];
        sum[2] += planes.blue[i];
        ++sum[3];
    }
    for (int i = 0; i < kPaletteSize; ++i) {
        const auto& sum = sums[static_cast<std::size_t>(i)];
        if (sum[3] > 0) {
            const auto mean = [&](int channel) {
                // Adding half the count rounds to nearest: values 10 and 11 sum to 21, and (21 +
                // 1) / 2 gives 11. Entries without pixels keep the quantizer's colour.
                return static_cast<GifByteType>((sum[static_cast<std::size_t>(channel)] + sum[3] / 2) / sum[3]);
            };
            palette[i] = {mean(0), mean(1), mean(2)};
        }
    }
}

} // namespace

// Only releases the file. A frame still held back is not written here, so close() must be called
// to keep it.
GifAnimation::~GifAnimation()
{
    if (file != nullptr) {
        int code = 0;
        EGifCloseFile(file, &code);
    }
}

bool GifAnimation::fail(const char* what)
{
    error = std::string(what) + ": " + GifErrorString(file != nullptr ? file->Error : 0);
    return false;
}

bool GifAnimation::open(const std::string& path, int frameWidth, int frameHeight)
{
    int code = 0;
    // Standard output is duplicated so that closing the GIF leaves the process's own descriptor
    // open.
    const int handle = path == "-" ? ::dup(STDOUT_FILENO) : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    file = handle >= 0 ? EGifOpenFileHandle(handle, &code) : nullptr;
    if (file == nullptr) {
        if (handle >= 0) {
            ::close(handle);
        }
        error = "cannot create the file" + (handle >= 0 ? std::string(": ") + GifErrorString(code) : "");
        return false;
    }
    width = frameWidth;
    height = frameHeight;
    // Every frame brings its own palette; the screen's is a grey ramp for viewers that show it.
    std::vector<GifColorType> colors(kPaletteSize);
    for (int i = 0; i < kPaletteSize; ++i) {
        const auto level = static_cast<GifByteType>(i);
        colors[static_cast<std::size_t>(i)] = {level, level, level};
    }
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, colors.data());
    // The extensions for looping and delays belong to GIF89a, so the version is set before the
    // header goes out with the screen.
    EGifSetGifVersion(file, true);
    const bool described = EGifPutScreenDesc(file, width, height, 8, 0, map) == GIF_OK;
    // giflib keeps its own copy of the map, so this one is freed whether or not the call
    // succeeded.
    GifFreeMapObject(map);
    if (!described) {
        return fail("cannot write the screen");
    }
    // Loop for ever.
    const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The last two bytes are the repeat count, low byte first, where zero means without end.
    const GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(file, sizeof netscape, netscape) != GIF_OK ||
        EGifPutExtensionBlock(file, sizeof loop, loop) != GIF_OK || EGifPutExtensionTrailer(file) != GIF_OK) {
        return fail("cannot write the loop");
    }
    return true;
}

bool GifAnimation::addFrame(const std::vector<unsigned char>& rgba, double seconds)
{
    if (file == nullptr || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "frame of the wrong size";
        return false;
    }
    // A repeated picture only lengthens the held frame: three equal frames of 0.1 seconds become
    // one of 0.3.
    if (hasPending && rgba == pending) {
        pendingSeconds += seconds;
        return true;
    }
    if (hasPending && !writePending()) {
        return false;
    }
    pending = rgba;
    pendingSeconds = seconds;
    hasPending = true;
    return true;
}

bool GifAnimation::writePending()
{
    // The changed rectangle against the picture on show (the whole picture at first).
    Rectangle rect{0, 0, width - 1, height - 1};
    if (hasWritten) {
        // Starts inside out, so the first changed pixel sets all four edges and a right edge still
        // at -1 means nothing changed.
        rect = {width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
                // Only the three colours are compared, so frames that differ in alpha alone reach
                // the case below.
                if (!std::equal(&pending[i], &pending[i] + 3, &written[i])) {
                    rect.left = std::min(rect.left, x);
                    rect.right = std::max(rect.right, x);
                    rect.top = std::min(rect.top, y);
                    rect.bottom = std::max(rect.bottom, y);
                }
            }
        }
        if (rect.right < 0) {
            // The delay still needs an image to carry it, so one pixel is written again with its
            // own colour.
            rect = {0, 0, 0, 0};
        }
    }
    const Planes planes = planesOf(pending, width, rect);
    std::vector<GifByteType> indices(planes.red.size());
    std::vector<GifColorType> palette(kPaletteSize, GifColorType{0, 0, 0});
    int paletteSize = kPaletteSize;
    if (GifQuantizeBuffer(static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()), &paletteSize,
                          const_cast<GifByteType*>(planes.red.data()), const_cast<GifByteType*>(planes.green.data()),
                          const_cast<GifByteType*>(planes.blue.data()), indices.data(), palette.data()) != GIF_OK) {
        error = "cannot choose a frame's colours";
        return false;
    }
    refinePalette(planes, indices, palette.data());

    shownSeconds += pendingSeconds;
    // The delay is the rounded total less what was already written. Frames of 1/30 second end at
    // 3, 7 and 10 hundredths, giving delays of 3, 4 and 3.
    const long until = std::lround(shownSeconds * 100.0);
    GraphicsControlBlock control;
    // Leaving the picture in place is what lets the next frame store only its changed rectangle.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // The field has 16 bits. Time cut off by the clamp is not lost, since the next frame measures
    // from the delay actually written.
    control.DelayTime = static_cast<int>(std::clamp(until - shownCentiseconds, 0L, 65535L));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    shownCentiseconds += control.DelayTime;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) {
        return fail("cannot write a frame's delay");
    }
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, palette.data());
    const bool described = map != nullptr &&
                           EGifPutImageDesc(file, rect.left, rect.top, rect.width(), rect.height(), false, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!described) {
        return fail("cannot write a frame");
    }
    for (int row = 0; row < rect.height(); ++row) {
        // The indices cover the rectangle alone, so rows are stepped by its width and not by the
        // picture's.
        if (EGifPutLine(file, &indices[static_cast<std::size_t>(row) * rect.width()], rect.width()) != GIF_OK) {
            return fail("cannot write a frame");
        }
    }
    // The frame just encoded becomes the one to compare with; the old buffer goes to pending, to
    // be overwritten by the next frame.
    written.swap(pending);
    hasWritten = true;
    hasPending = false;
    return true;
}

bool GifAnimation::close()
{
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    if (hasPending) {
        // The last frame is held longer before the animation starts again.
        pendingSeconds += kLastFrameHold;
        ok = writePending();
    }
    int code = 0;
    const bool closed = EGifCloseFile(file, &code) == GIF_OK;
    // Keeps the destructor from closing the file twice and makes a second close() return false.
    file = nullptr;
    // An error from writing the last frame is kept, as it came first.
    if (ok && !closed) {
        error = std::string("cannot finish the file: ") + GifErrorString(code);
    }
    return ok && closed;
}

#include "GifAnimation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLevels = 6;

GifByteType cubeIndex(const unsigned char* rgba)
{
    const auto level = [](unsigned char value) { return (value * (kLevels - 1) + 127) / 255; };
    return static_cast<GifByteType>((level(rgba[0]) * kLevels + level(rgba[1])) * kLevels + level(rgba[2]));
}

} // namespace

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
    const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    file = handle >= 0 ? EGifOpenFileHandle(handle, &code) : nullptr;
    if (file == nullptr) {
        if (handle >= 0) {
            ::close(handle);
        }
        error = "cannot create " + path + (handle >= 0 ? std::string(": ") + GifErrorString(code) : "");
        return false;
    }
    width = frameWidth;
    height = frameHeight;
    std::vector<GifColorType> colors(256);
    for (int i = 0; i < kLevels * kLevels * kLevels; ++i) {
        const auto value = [](int level) { return static_cast<GifByteType>(level * 255 / (kLevels - 1)); };
        colors[static_cast<std::size_t>(i)] = {value(i / (kLevels * kLevels)), value(i / kLevels % kLevels),
                                               value(i % kLevels)};
    }
    ColorMapObject* map = GifMakeMapObject(256, colors.data());
    EGifSetGifVersion(file, true);
    const bool described = EGifPutScreenDesc(file, width, height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!described) {
        return fail("cannot write the screen");
    }
    // Loop for ever.
    const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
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
    std::vector<GifByteType> indexed(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < indexed.size(); ++i) {
        indexed[i] = cubeIndex(&rgba[i * 4]);
    }
    if (hasPending && indexed == pending) {
        pendingSeconds += seconds;
        return true;
    }
    if (hasPending && !writePending()) {
        return false;
    }
    pending.swap(indexed);
    pendingSeconds = seconds;
    hasPending = true;
    return true;
}

bool GifAnimation::writePending()
{
    // The changed rectangle against the picture on show.
    int left = 0, top = 0, right = width - 1, bottom = height - 1;
    if (hasWritten) {
        left = width;
        top = height;
        right = -1;
        bottom = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (pending[i] != written[i]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (right < 0) {
            left = top = right = bottom = 0;
        }
    }
    shownSeconds += pendingSeconds;
    const long until = std::lround(shownSeconds * 100.0);
    GraphicsControlBlock control;
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(std::clamp(until - shownCentiseconds, 0L, 65535L));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    shownCentiseconds += control.DelayTime;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK) {
        return fail("cannot write a frame's delay");
    }
    const int w = right - left + 1;
    if (EGifPutImageDesc(file, left, top, w, bottom - top + 1, false, nullptr) != GIF_OK) {
        return fail("cannot write a frame");
    }
    for (int y = top; y <= bottom; ++y) {
        if (EGifPutLine(file, &pending[static_cast<std::size_t>(y) * width + left], w) != GIF_OK) {
            return fail("cannot write a frame");
        }
    }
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
        ok = writePending();
    }
    int code = 0;
    const bool closed = EGifCloseFile(file, &code) == GIF_OK;
    file = nullptr;
    if (ok && !closed) {
        error = std::string("cannot finish the file: ") + GifErrorString(code);
    }
    return ok && closed;
}

/*
 * Checks a raw RGB picture, then redraws it as pen strokes into a recorder that the object owns
 * for its whole life. generateTrackFromData clears the recorder, borrows the caller's pixels in
 * member fields and calls createTrack, which groups the pixels by colour and draws each group
 * through a GeneratorPen. The getters read the result from the recorder; a width of 0 tells them
 * that there is no picture and so no track.
 */
#include "records/ImageFilterTrackGenerator.h"

#include "drawing/DrawingToolSize.h"
#include "framework/PM_PRNG.h"
#include "records/DrawingRecorder.h"
#include "records/GeneratorPen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

constexpr float kDabSeconds = 1.0f / 150.0f;
constexpr int kPencil = 1;

struct ColorGroup {
    std::uint32_t color;
    std::vector<int> pixels;
};

} // namespace

ImageFilterTrackGenerator::ImageFilterTrackGenerator() : recorder(new DrawingRecorder()) {}

ImageFilterTrackGenerator::~ImageFilterTrackGenerator()
{
    delete recorder;
}

bool ImageFilterTrackGenerator::generateTrackFromData(const char* rgb, int pictureWidth, int pictureHeight)
{
    recorder->reset();
    // The side limit also bounds the pixel loop: at most 50 × 50 = 2500 indices, so width * height
    // cannot overflow.
    if (!rgb || pictureWidth < 1 || pictureHeight < 1 || pictureWidth > kMaxSide || pictureHeight > kMaxSide) {
        data = nullptr;
        width = 0;
        height = 0;
        return false;
    }
    recorder->startRecording();
    data = rgb;
    width = pictureWidth;
    height = pictureHeight;
    createTrack();
    // The buffer belongs to the caller, so the pointer is dropped, while width stays set to tell
    // the getters that a track exists.
    data = nullptr;
    return true;
}

const std::vector<unsigned char>& ImageFilterTrackGenerator::getTrackVector()
{
    return width > 0 ? recorder->getDrawingForSubmit() : noTrack;
}

const unsigned char* ImageFilterTrackGenerator::getTrackBuffer()
{
    const std::vector<unsigned char>& track = getTrackVector();
    return track.empty() ? nullptr : track.data();
}

void ImageFilterTrackGenerator::createTrack()
{
    PM_PRNG::rand31pmc_seedi(static_cast<std::uint32_t>(lrand48()));
    const float cellWidth = GeneratorPen::kCanvasWidth / static_cast<float>(width);
    const float cellHeight = GeneratorPen::kCanvasHeight / static_cast<float>(height);
    GeneratorPen pen(*recorder);
    pen.referenceCanvas();
    pen.tool(kPencil);
    pen.size(DrawingToolSize::getNormalizedSize(1));

    std::map<std::uint32_t, std::vector<int>> byColor;
    // Read as unsigned, since a plain char may be signed and a red of 200 would turn negative
    // before the shift.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (int k = 0; k < width * height; ++k) {
        const std::uint32_t color = (static_cast<std::uint32_t>(bytes[3 * k]) << 16) |
                                    (static_cast<std::uint32_t>(bytes[3 * k + 1]) << 8) | bytes[3 * k + 2];
        byColor[color].push_back(k);
    }
    std::vector<ColorGroup> groups;
    groups.reserve(byColor.size());
    for (auto& entry : byColor) {
        groups.push_back({entry.first, std::move(entry.second)});
    }
    // Equal counts keep ascending colour order, so a picture always makes the same track.
    std::sort(groups.begin(), groups.end(), [](const ColorGroup& a, const ColorGroup& b) {
        return a.pixels.size() != b.pixels.size() ? a.pixels.size() > b.pixels.size() : a.color < b.color;
    });

    long jitter = 40;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const ColorGroup& group = groups[i];
        // Groups come largest first, so the reach can only shrink: 25 pixels give 25 / 10 * 10 +
        // 20 = 40, 12 give 30, and fewer than 10 give 20.
        jitter = std::min<long>(jitter, static_cast<long>(group.pixels.size() / 10 * 10 + 20));
        if (i == 0) {
            // The cleared canvas already shows the commonest colour.
            pen.clear(group.color);
            continue;
        }
        pen.color(group.color);
        for (int k : group.pixels) {
            const int row = k / width;
            const int column = k - row * width;
            const float x = cellWidth * static_cast<float>(column);
            const float y = cellHeight * static_cast<float>(row);
            pen.down(x, y);
            recorder->update(kDabSeconds);
            // Two statements fix which number serves x and which y; as call arguments their order
            // would be unspecified. With jitter 40 the remainder is 0 to 79, so the offset runs
            // from -40 to 39.
            const long r1 = lrand48();
            const long r2 = lrand48();
            pen.move(x + static_cast<float>(r1 % (2 * jitter) - jitter), y + static_cast<float>(r2 % (2 * jitter) - jitter));
            pen.up();
            recorder->update(kDabSeconds);
        }
    }
    recorder->stopRecording();
}

/*
 * Turns a PNG into a track by way of a small RGB thumbnail, and checks the text of the seed. On
 * failure the caller's track or seed keeps its old value.
 */
#include "ImageEncode.h"

#include "ToolFile.h"

#include "bridge/ImageThumbnail.h"
#include "records/ImageFilterTrackGenerator.h"

#include <cerrno>
#include <cstdlib>

bool ImageEncode::encode(const std::string& picture, long seed, std::vector<unsigned char>& track, std::string& error)
{
    if (ToolFile::isStandardStream(picture)) {
        error = "--from-image reads a picture file, not standard input";
        return false;
    }
    if (ToolFile::isFolder(picture)) {
        error = picture + ": is a folder, not a file";
        return false;
    }
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    const int side = ImageFilterTrackGenerator::kMaxSide;
    if (!ImageThumbnail::read(picture, side, side, rgb, width, height)) {
        error = picture + ": not a PNG picture that can be read";
        return false;
    }
    // Seeding must come just before generating: the generator's state is shared by the whole
    // process, so earlier draws would change the track.
    srand48(seed);
    ImageFilterTrackGenerator generator;
    if (!generator.generateTrackFromData(reinterpret_cast<const char*>(rgb.data()), width, height) ||
        generator.getTrackVector().empty()) {
        error = picture + ": the picture gave no track";
        return false;
    }
    track = generator.getTrackVector();
    return true;
}

bool ImageEncode::parseSeed(const std::string& text, long& seed)
{
    // Allowing digits only refuses the signs and spaces strtoll would accept. Ten digits suffice
    // for 2147483647; 9999999999 still fits a long long and fails the range test below.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) {
        return false;
    }
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || value > 2147483647LL) {
        return false;
    }
    seed = static_cast<long>(value);
    return true;
}

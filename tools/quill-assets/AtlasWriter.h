// tools/quill-assets/AtlasWriter.h
#pragma once

// Writes one atlas: the packed texture as PNG and the property list that names each frame's
// rectangle in it (the "frames" dictionary with "frame", "offset", "rotated", "sourceSize",
// and "metadata" with the texture's file name and size).

#include "AtlasPacker.h"
#include "FramePainter.h"

#include <string>
#include <vector>

struct AtlasEntry {
    std::string frameName; // the full frame name, family prefix included
    Picture picture;
};

class AtlasWriter {
public:
    // Writes `<directory>/<baseName>.png` and `<directory>/<baseName>.plist`; false with
    // `error` set when a file cannot be written.
    static bool write(const std::string& directory, const std::string& baseName,
                      const std::vector<AtlasEntry>& entries, std::string& error);
};

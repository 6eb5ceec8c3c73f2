// quill-track/RenderWarnings.h
#pragma once

// What a render of a valid drawing track will not draw as the drawer saw it, found before the
// replay from the track's commands and the looks given: strokes with a tool the catalogue lacks
// (a device draws nothing for them) and look images that are not under the asset path (a device
// without them draws a checker pattern). One line each, every tool and image named once.

#include "TrackReport.h"

#include <string>
#include <vector>

class RenderWarnings {
public:
    // `assetPath` and `toolConfiguration` as the render uses them; the resource root must be set.
    static std::vector<std::string> of(const TrackReport& report, const std::string& assetPath,
                                       const std::string& toolConfiguration);
};

// quill-track/TrackMetaRewrite.h
#pragma once

// A plain track (drawing or guessing) rebuilt with its meta JSON changed and its command stream
// left byte for byte as it was, so that the stored checksum, which covers only the stream, still
// describes it. For the tool's own checks and renders; never for tracks sent to a device.

#include <rapidjson/document.h>

#include <functional>
#include <vector>

class TrackMetaRewrite {
public:
    // False when the track does not start with a whole meta command holding a JSON object, or
    // the changed meta would not fit its 16-bit length.
    static bool apply(const std::vector<unsigned char>& plain, const std::function<void(rapidjson::Document&)>& change,
                      std::vector<unsigned char>& out);
};

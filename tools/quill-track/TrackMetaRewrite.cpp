/*
 * Takes the meta command apart, lets the caller edit its JSON as a DOM, and puts the track
 * together again: the two opening bytes as they were, a new length, the new JSON with its closing
 * zero, then the bytes after the old meta. `out` is written only once every check has passed.
 */
#include "TrackMetaRewrite.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

bool TrackMetaRewrite::apply(const std::vector<unsigned char>& plain,
                             const std::function<void(rapidjson::Document&)>& change, std::vector<unsigned char>& out)
{
    if (plain.size() < 4) {
        return false;
    }
    // Big-endian, and it counts the zero after the JSON: bytes 0x01 0x2C give 300, so 299 bytes
    // are parsed and the stream starts at 304.
    const std::size_t length = (static_cast<std::size_t>(plain[2]) << 8) | plain[3];
    const std::size_t end = 4 + length;
    rapidjson::Document meta;
    if (length == 0 || end > plain.size() ||
        meta.Parse(reinterpret_cast<const char*>(plain.data() + 4), length - 1).HasParseError() || !meta.IsObject()) {
        return false;
    }
    change(meta);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    meta.Accept(writer);
    const std::size_t newLength = text.GetSize() + 1;
    if (newLength > 0xFFFF) {
        return false;
    }
    out.assign(plain.begin(), plain.begin() + 2);
    out.push_back(static_cast<unsigned char>(newLength >> 8));
    out.push_back(static_cast<unsigned char>(newLength & 0xFF));
    out.insert(out.end(), text.GetString(), text.GetString() + text.GetSize());
    out.push_back(0);
    out.insert(out.end(), plain.begin() + static_cast<std::ptrdiff_t>(end), plain.end());
    return true;
}

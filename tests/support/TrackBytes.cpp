/*
 * Assembles track data byte by byte, high byte first. The appending methods add to one buffer and
 * return the object, so calls can be chained; plain() then puts a meta word and a JSON text in
 * front of that buffer. gzip() and gunzip() work on whole byte vectors and throw when zlib does
 * not reach the end of the stream.
 */
#include "TrackBytes.h"

#include "records/TrackFormat.h"

#include <zlib.h>

#include <stdexcept>

TrackBytes& TrackBytes::header(int opcode, int delayCode, bool lengthFlag)
{
    // Opcode 3 with the flag and delay code 2 gives 0x60 | 0x10 | 0x02 = 0x72, appended as 00 72.
    return u16((static_cast<unsigned>(opcode) << 5) | (lengthFlag ? 0x10u : 0u) | (static_cast<unsigned>(delayCode) & 0x0F));
}

TrackBytes& TrackBytes::u8(unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    return *this;
}

TrackBytes& TrackBytes::u16(unsigned value)
{
    // u8() keeps the low eight bits, so 0x1234 becomes 12 34 without a mask.
    return u8(value >> 8).u8(value);
}

TrackBytes& TrackBytes::u32(std::uint32_t value)
{
    return u16(value >> 16).u16(value & 0xFFFF);
}

TrackBytes& TrackBytes::text(const std::string& value)
{
    bytes.insert(bytes.end(), value.begin(), value.end());
    return *this;
}

TrackBytes& TrackBytes::raw(const Bytes& value)
{
    bytes.insert(bytes.end(), value.begin(), value.end());
    return *this;
}

std::uint32_t TrackBytes::crc() const
{
    uLong value = crc32(0L, Z_NULL, 0);
    value = crc32(value, bytes.data(), static_cast<uInt>(bytes.size()));
    // The integrity text enters the checksum but is not appended to the bytes.
    value = crc32(value, TrackFormat::integrityText(), static_cast<uInt>(TrackFormat::kIntegrityTextSize));
    return static_cast<std::uint32_t>(value);
}

TrackBytes::Bytes TrackBytes::plain(unsigned metaWord, const std::string& members, bool withCrc) const
{
    std::string json = "{" + members;
    if (withCrc) {
        // The checksum covers the buffer and not the JSON, so writing it here does not change it.
        json += (members.empty() ? "" : ",") + std::string("\"crc\":") + std::to_string(crc());
    }
    json += "}";
    TrackBytes track;
    // The length includes the closing zero byte: "{}" is stored as 3.
    track.u16(metaWord).u16(static_cast<unsigned>(json.size() + 1)).text(json).u8(0).raw(bytes);
    return track.bytes;
}

TrackBytes::Bytes TrackBytes::gzip(const Bytes& plain)
{
    z_stream stream{};
    // 31 is zlib's largest window, 15, plus 16 for a gzip wrapper.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound() gives room enough for a single Z_FINISH call to complete.
    Bytes out(deflateBound(&stream, plain.size()));
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    return out;
}

TrackBytes::Bytes TrackBytes::gunzip(const Bytes& compressed)
{
    z_stream stream{};
    if (inflateInit2(&stream, 31) != Z_OK) {
        throw std::runtime_error("inflateInit2");
    }
    Bytes out;
    unsigned char chunk[16384];
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    int result = Z_OK;
    // Truncated input ends the loop with Z_BUF_ERROR once inflate() can make no progress, and so
    // throws below.
    while (result == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("inflate");
    }
    return out;
}

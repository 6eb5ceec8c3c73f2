// support/TrackBytes.h
#pragma once

// Hand-made drawing and guessing tracks for tests, written from the byte layout of the format
// (not through the recorders), so that readers are checked against bytes they did not write.
//
//     TrackBytes track;
//     track.header(3, 3).s16(10).s16(20);           // Pen Down (10, 20), no delay
//     auto plain = track.plainDrawing(R"("version":4)");   // meta with a matching "crc"
//     auto gz = TrackBytes::gzip(plain);

#include <cstdint>
#include <string>
#include <vector>

class TrackBytes {
public:
    using Bytes = std::vector<unsigned char>;

    // A header word with the opcode, the length flag and the delay code; no delay bytes.
    TrackBytes& header(int opcode, int delayCode, bool lengthFlag = false);
    TrackBytes& u8(unsigned value);
    TrackBytes& s8(int value) { return u8(static_cast<unsigned>(value) & 0xFF); }
    TrackBytes& u16(unsigned value);
    TrackBytes& s16(int value) { return u16(static_cast<unsigned>(value) & 0xFFFF); }
    TrackBytes& u32(std::uint32_t value);
    TrackBytes& text(const std::string& bytes);
    TrackBytes& raw(const Bytes& bytes);

    const Bytes& stream() const { return bytes; }

    // The meta command (header word `metaWord`) holding "{" members "}", then the stream.
    // With `withCrc`, a "crc" member matching the stream is added to the members.
    Bytes plain(unsigned metaWord, const std::string& members, bool withCrc = true) const;
    Bytes plainDrawing(const std::string& members, bool withCrc = true) const { return plain(0x0203, members, withCrc); }
    Bytes plainGuessing(const std::string& members, bool withCrc = true) const { return plain(0x0143, members, withCrc); }

    // CRC-32 of the stream followed by the integrity text, as a reader computes it.
    std::uint32_t crc() const;
    static Bytes gzip(const Bytes& plain);
    static Bytes gunzip(const Bytes& compressed);

private:
    Bytes bytes;
};

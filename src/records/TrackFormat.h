// records/TrackFormat.h
#pragma once

// The framing that drawing and guessing tracks share: the 16-bit header word with its delay
// codes and length flag, the meta command that carries the JSON header, and the CRC-32 that
// covers the command stream followed by the build's integrity text.
//
// Everything here reads bytes that may come from another device: reads stay inside the data,
// a length that runs past the end leaves the cursor past the end (so the caller sees a command
// cut short), and numbers from a JSON header are converted only when they are finite and fit.

#include "records/ByteArray.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

class CSMJsonObject;

class TrackFormat {
public:
    // Bits of the header word below the opcode.
    static constexpr unsigned kLengthFlag = 0x10;
    static constexpr unsigned kDelayCodeMask = 0x0F;
    static constexpr int kOpcodeShift = 5;
    // Delay code 3: no delay bytes follow the header word.
    static constexpr unsigned kNoDelayCode = 3;
    static constexpr std::uint32_t kTickMs = 16;
    // The longest text a meta or JSON command can carry (its 16-bit length includes the zero byte).
    static constexpr std::size_t kMaxJsonTextLength = 65534;

    // The 36 characters of the integrity text and its terminating zero byte.
    static const unsigned char* integrityText();
    static constexpr std::size_t kIntegrityTextSize = 37;

    // CRC-32 (the CRC of zlib and gzip) over `size` bytes followed by the integrity text.
    static std::uint32_t checksum(const unsigned char* data, std::size_t size);
    // The same checksum of the bytes after the first `headSize` of `size` bytes, from the plain
    // CRC-32 of all `size` bytes (as gzip stores it): only the head and the integrity text are read.
    static std::uint32_t checksumAfter(std::uint32_t plainCrc, const unsigned char* data, std::size_t headSize,
                                       std::size_t size);

    struct Header {
        int opcode = 0;
        std::uint32_t delay = 0;
        std::uint16_t payloadLength = 0;
        // False for the delay codes 4 to 15, which make a track invalid.
        bool validDelay = true;
    };

    // Big-endian reads at the cursor, as ByteArray's own (0 past the valid bytes, the cursor
    // always advancing), but without a call per byte where the bytes are all there: the
    // readers spend most of their time here.
    static std::uint8_t readU8(ByteArray& in)
    {
        const int at = in.getPosition();
        if (at < in.getSize()) {
            in.setPosition(at + 1);
            return in.getBuffer()[at];
        }
        return in.readUnsignedByte();
    }
    static std::uint16_t readU16(ByteArray& in)
    {
        const int at = in.getPosition();
        if (at < in.getSize() - 1) {
            const unsigned char* bytes = in.getBuffer() + at;
            in.setPosition(at + 2);
            return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
        }
        return in.readUnsignedShort();
    }
    static std::uint32_t readU32(ByteArray& in)
    {
        const int at = in.getPosition();
        if (at < in.getSize() - 3) {
            const unsigned char* bytes = in.getBuffer() + at;
            in.setPosition(at + 4);
            return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3];
        }
        return in.readUnsignedInt();
    }

    // Reads a header word, its delay and, with the length flag, the operand length.
    // `noDelayTicks` is what delay code 3 counts: 1 in drawing tracks, 0 in guessing tracks.
    // Inline: it runs once per command. The header is decoded from one pointer with one bounds
    // check and the cursor moves once; near the end of the data it is decoded from a copy padded
    // with zeros, so the bytes past the end read as 0 and the cursor passes the end by the same
    // count as ByteArray's own reads would.
    static Header readHeader(ByteArray& in, std::uint32_t noDelayTicks)
    {
        const int at = in.getPosition();
        const int available = in.getSize() - at;
        unsigned char tail[kLongestHeader] = {};
        const unsigned char* bytes = tail;
        if (available >= kLongestHeader) {
            bytes = in.getBuffer() + at;
        } else if (available > 0) {
            std::memcpy(tail, in.getBuffer() + at, static_cast<std::size_t>(available));
        }
        Header header;
        const std::int64_t end = std::int64_t(at) + decodeHeader(bytes, noDelayTicks, header);
        // The cursor saturates as ByteArray's does.
        in.setPosition(end < INT_MAX ? static_cast<int>(end) : INT_MAX);
        return header;
    }

    // Reads a 16-bit length N and N bytes of JSON object text (terminated by a zero byte or not).
    // Returns the parsed object, or null when the N bytes run past the end of the data.
    static std::shared_ptr<CSMJsonObject> readJsonObject(ByteArray& in);
    // Reads the same layout and returns the text up to its first zero byte (empty when cut short;
    // `complete` tells the two apart).
    static std::string readJsonText(ByteArray& in, bool& complete);
    // Skips `count` bytes; a count past the end leaves the cursor past the end.
    static void skip(ByteArray& in, std::size_t count);
    // True when a read ran past the valid bytes.
    static bool overran(const ByteArray& in) { return in.getPosition() > in.getSize(); }

    // Writes N = text length + 1, the text and a zero byte; false (nothing written) when too long.
    static bool writeJsonText(ByteArray& out, const std::string& text);
    // Writes the meta command: `headerWord` (the track's meta opcode, no delay) and the text as
    // writeJsonText lays it out; false (nothing written) when the text is too long.
    static bool writeMetaCommand(ByteArray& out, std::uint16_t headerWord, const std::string& text);
    // Stamps `meta` with the "crc" of `stream`, then makes `out` the meta command followed by the
    // stream; false (`out` left empty) when the meta text is too long for its command.
    static bool writeTrack(CSMJsonObject& meta, std::uint16_t metaHeaderWord, const ByteArray& stream, ByteArray& out);
    // True when `meta` has the "version" `version` and a "crc" that is 0, absent (peers rely on
    // both skipping the check) or the checksum of the track's bytes from `streamStart` on. Given
    // `trackCrc`, the plain CRC-32 of all the track's bytes, the checksum is derived from it.
    static bool acceptsMeta(const CSMJsonObject* meta, int version, const ByteArray& track, std::uint32_t streamStart,
                            std::optional<std::uint32_t> trackCrc = std::nullopt);

    // Adds a frame's milliseconds to `remainder` with single-precision arithmetic and truncation,
    // and returns the whole 16 ms ticks taken out of it (a negative or NaN frame adds nothing).
    static std::uint32_t takeTicks(std::uint32_t& remainder, float seconds);

    // Checked conversions of JSON numbers; false when not finite or out of range.
    static bool toInt(double value, int& out);
    static bool toUnsigned32(double value, std::uint32_t& out);

private:
    // The header word, three delay bytes and the operand length.
    static constexpr int kLongestHeader = 7;

    // Decodes the header at `bytes` (kLongestHeader bytes readable) and returns its size.
    static int decodeHeader(const unsigned char* bytes, std::uint32_t noDelayTicks, Header& header)
    {
        const unsigned word = (unsigned(bytes[0]) << 8) | bytes[1];
        // The opcode is the word taken as signed, so a word with bit 15 set gives a negative opcode.
        header.opcode = static_cast<std::int16_t>(word) >> kOpcodeShift;
        int size = 2;
        switch (word & kDelayCodeMask) {
        case 0:
            header.delay = bytes[2];
            size = 3;
            break;
        case 1:
            header.delay = (unsigned(bytes[2]) << 8) | bytes[3];
            size = 4;
            break;
        case 2:
            header.delay = (unsigned(bytes[2]) << 16) | (unsigned(bytes[3]) << 8) | bytes[4];
            size = 5;
            break;
        case kNoDelayCode:
            header.delay = noDelayTicks;
            break;
        default:
            header.validDelay = false;
            return size;
        }
        if (word & kLengthFlag) {
            header.payloadLength = static_cast<std::uint16_t>((unsigned(bytes[size]) << 8) | bytes[size + 1]);
            size += 2;
        }
        return size;
    }
};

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

#include <cstddef>
#include <cstdint>
#include <memory>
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

    struct Header {
        int opcode = 0;
        std::uint32_t delay = 0;
        std::uint16_t payloadLength = 0;
        // False for the delay codes 4 to 15, which make a track invalid.
        bool validDelay = true;
    };
    // Reads a header word, its delay and, with the length flag, the operand length.
    // `noDelayTicks` is what delay code 3 counts: 1 in drawing tracks, 0 in guessing tracks.
    static Header readHeader(ByteArray& in, std::uint32_t noDelayTicks);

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

    // Reads a 16-bit length N and N bytes of JSON object text (terminated by a zero byte or not).
    // Returns the parsed object, or null when the N bytes run past the end of the data.
    static std::shared_ptr<CSMJsonObject> readJsonObject(ByteArray& in);
    // Reads the same layout and returns the text up to its first zero byte (empty when cut short;
    // `complete` tells the two apart).
    static std::string readJsonText(ByteArray& in, bool& complete);
    // Skips `count` bytes; a count past the end leaves the cursor past the end.
    static void skip(ByteArray& in, std::size_t count);
    // True when a read ran past the valid bytes.
    static bool overran(const ByteArray& in);

    // Writes N = text length + 1, the text and a zero byte; false (nothing written) when too long.
    static bool writeJsonText(ByteArray& out, const std::string& text);

    // Adds a frame's milliseconds to `remainder` with single-precision arithmetic and truncation,
    // and returns the whole 16 ms ticks taken out of it (a negative or NaN frame adds nothing).
    static std::uint32_t takeTicks(std::uint32_t& remainder, float seconds);

    // Checked conversions of JSON numbers; false when not finite or out of range.
    static bool toInt(double value, int& out);
    static bool toUnsigned32(double value, std::uint32_t& out);
};

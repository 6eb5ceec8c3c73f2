// records/TrackFormat.h
#pragma once

// The framing that drawing and guessing tracks share: the 16-bit header word with its delay
// codes and length flag, the meta command that carries the JSON header, and the CRC-32 that
// covers the command stream followed by the build's integrity text.
//
// Everything here reads bytes that may come from another device: reads stay inside the data,
// a length that runs past the end leaves the cursor past the end (so the caller sees a command
// cut short), and numbers from a JSON header are converted only when they are finite and fit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ByteArray;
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

/*
 * Computes and checks the CRC that ties a track's header to its command stream, and moves JSON
 * text in and out of length-prefixed commands. writeTrack hashes the stream, stores the result in
 * the header and puts the header first; acceptsMeta compares that stored number with a fresh or
 * derived checksum. On short data the readers leave the cursor past the last byte, which overran
 * detects. The methods keep no state between calls.
 */
#include "records/TrackFormat.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "records/TrackIntegrityText.h"

#include <zlib.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace {
constexpr char kIntegrityText[] = QUILL_TRACK_INTEGRITY_TEXT;
static_assert(sizeof(kIntegrityText) == TrackFormat::kIntegrityTextSize,
              "the integrity text must be 36 characters and its zero byte");
} // namespace

const unsigned char* TrackFormat::integrityText()
{
    return reinterpret_cast<const unsigned char*>(kIntegrityText);
}

std::uint32_t TrackFormat::checksum(const unsigned char* data, std::size_t size)
{
    // zlib's CRC-32 is the standard one (the CRC of gzip and PNG) and several times faster
    // than a byte-table loop; large sizes go in chunks that fit its 32-bit length.
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const uInt chunk = size > 0x40000000u ? 0x40000000u : static_cast<uInt>(size);
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    // The size counts the terminating zero byte, so that is hashed too. Empty data skips the loop
    // and gives the CRC of this text alone.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(kIntegrityText), static_cast<uInt>(kIntegrityTextSize));
    return static_cast<std::uint32_t>(crc);
}

std::uint32_t TrackFormat::checksumAfter(std::uint32_t plainCrc, const unsigned char* data, std::size_t headSize,
                                         std::size_t size)
{
    // CRC-32 is linear: crc(head + tail) = crc(head) shifted over the tail's length, xor crc(tail),
    // and zlib's combine with a zero second CRC is exactly that shift.
    uLong head = crc32(0L, Z_NULL, 0);
    // The head goes to zlib in one call, so headSize must fit 32 bits, and it must not exceed
    // size. For a head of 10 bytes in 100, the shift covers the remaining 90.
    head = crc32(head, data, static_cast<uInt>(headSize));
    const uLong tail = plainCrc ^ crc32_combine(head, 0L, static_cast<z_off_t>(size - headSize));
    return static_cast<std::uint32_t>(
        crc32(tail, reinterpret_cast<const Bytef*>(kIntegrityText), static_cast<uInt>(kIntegrityTextSize)));
}

void TrackFormat::skip(ByteArray& in, std::size_t count)
{
    const std::int64_t target = static_cast<std::int64_t>(in.getPosition()) + static_cast<std::int64_t>(count);
    const std::int64_t end = in.getSize();
    // Past the end, one byte beyond is enough to mark the command as cut short.
    in.setPosition(static_cast<int>(target > end ? end + 1 : target));
}

std::string TrackFormat::readJsonText(ByteArray& in, bool& complete)
{
    const std::size_t length = readU16(in);
    const std::int64_t start = in.getPosition();
    complete = !overran(in) && start + static_cast<std::int64_t>(length) <= in.getSize();
    if (!complete) {
        skip(in, length);
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(in.getBuffer() + start);
    // The text stops at its first zero byte, yet the skip below consumes the whole length, so the
    // cursor lands on the next command whatever follows that zero.
    const void* zero = std::memchr(text, 0, length);
    const std::size_t textLength = zero ? static_cast<const char*>(zero) - text : length;
    std::string result(text, textLength);
    skip(in, length);
    return result;
}

std::shared_ptr<CSMJsonObject> TrackFormat::readJsonObject(ByteArray& in)
{
    bool complete = false;
    const std::string text = readJsonText(in, complete);
    if (!complete) {
        return nullptr;
    }
    return CSMJson::parseJsonStringWithRootObject(text);
}

bool TrackFormat::writeJsonText(ByteArray& out, const std::string& text)
{
    if (text.size() > kMaxJsonTextLength) {
        return false;
    }
    // The prefix counts the zero byte: "abc" is stored with length 4, and the longest text gives
    // 65535, the most 16 bits hold.
    out.writeShort(static_cast<unsigned short>(text.size() + 1));
    out.writeBytes(text.data(), static_cast<int>(text.size()));
    out.writeByte(0);
    return true;
}

bool TrackFormat::writeMetaCommand(ByteArray& out, std::uint16_t headerWord, const std::string& text)
{
    // Checked here as well as in writeJsonText, because by then the header word would already be
    // in the output.
    if (text.size() > kMaxJsonTextLength) {
        return false;
    }
    out.writeShort(headerWord);
    return writeJsonText(out, text);
}

bool TrackFormat::writeTrack(CSMJsonObject& meta, std::uint16_t metaHeaderWord, const ByteArray& stream, ByteArray& out)
{
    // The CRC must be in meta before its text is made, and a double holds any 32-bit integer
    // exactly. stream and out must be different objects, since out is cleared before the stream is
    // appended.
    const std::uint32_t crc = checksum(stream.getBuffer(), static_cast<std::size_t>(stream.getSize()));
    meta.addValue("crc", static_cast<double>(crc));
    out.clear();
    if (!writeMetaCommand(out, metaHeaderWord, meta.getJsonString())) {
        return false;
    }
    out.append(stream);
    return true;
}

bool TrackFormat::acceptsMeta(const CSMJsonObject* meta, int version, const ByteArray& track, std::uint32_t streamStart,
                              std::optional<std::uint32_t> trackCrc)
{
    int storedVersion = 0;
    if (!meta || !toInt(meta->getNumber("version"), storedVersion) || storedVersion != version) {
        return false;
    }
    std::uint32_t storedCrc = 0;
    if (!toUnsigned32(meta->getNumber("crc"), storedCrc)) {
        return false;
    }
    if (storedCrc == 0) {
        return true;
    }
    const std::size_t streamSize = static_cast<std::size_t>(track.getSize()) - streamStart;
    if (trackCrc) {
        return checksumAfter(*trackCrc, track.getBuffer(), streamStart, static_cast<std::size_t>(track.getSize())) == storedCrc;
    }
    return checksum(track.getBuffer() + streamStart, streamSize) == storedCrc;
}

bool TrackFormat::toInt(double value, int& out)
{
    // The cast truncates toward zero, so anything strictly between INT_MIN - 1 and INT_MAX + 1
    // fits: 2147483647.9 becomes 2147483647, while 2147483648 is refused.
    if (!std::isfinite(value) || value <= static_cast<double>(INT_MIN) - 1.0 ||
        value >= static_cast<double>(INT_MAX) + 1.0) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool TrackFormat::toUnsigned32(double value, std::uint32_t& out)
{
    if (!std::isfinite(value) || value <= -1.0 || value >= 4294967296.0) {
        return false;
    }
    out = static_cast<std::uint32_t>(value);
    return true;
}

std::uint32_t TrackFormat::takeTicks(std::uint32_t& remainder, float seconds)
{
    const float total = static_cast<float>(remainder) + seconds * 1000.0f;
    // Written as a negated comparison so that NaN fails it as well; the remainder is then left as
    // it was.
    if (!(total >= 0.0f)) {
        return 0;
    }
    std::uint32_t ms = total >= 4294967040.0f ? 4294967040u : static_cast<std::uint32_t>(total);
    std::uint32_t ticks = 0;
    // With 10 ms left over and a frame of 0.0333 s, 43.3 truncates to 43: 2 ticks come out and 11
    // ms remain. Up to 15 ms there is no whole tick to take.
    if (ms > 15) {
        ticks = ms / kTickMs;
        ms %= kTickMs;
    }
    remainder = ms;
    return ticks;
}

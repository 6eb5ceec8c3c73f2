#include "framework/CSMZlibUtil.h"

#include "framework/CSMGzipDeflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// Window bits 31: a 32 KiB window with the gzip wrapper; inflation then refuses zlib and raw streams.
constexpr int kGzipWindowBits = 31;
constexpr std::size_t kFirstOutputBytes = 16384;
// The trailer's size is believed up to this many times the input (tracks pack about 4:1); beyond
// that the buffer grows as output arrives, so a damaged trailer cannot make a large allocation.
constexpr std::size_t kMaxHintRatio = 16;
constexpr std::size_t kGzipTrailerBytes = 8;
constexpr uInt kMaxChunk = std::numeric_limits<uInt>::max();

// Hands zlib the next piece of the input: its counters are 32-bit, the input need not be.
void feedInput(z_stream& stream, const unsigned char*& next, std::size_t& left)
{
    if (stream.avail_in == 0 && left > 0) {
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(left, kMaxChunk));
        stream.next_in = const_cast<unsigned char*>(next);
        stream.avail_in = chunk;
        next += chunk;
        left -= chunk;
    }
}

// The first output buffer: the size the gzip trailer announces, so that a well-formed stream
// inflates in one pass. The trailer is untrusted, so the guess is bounded by the input's size
// and by the cap.
std::size_t firstOutputSize(const unsigned char* input, std::size_t inputLength, std::size_t maxOutput)
{
    std::size_t guess = kFirstOutputBytes;
    if (inputLength >= kGzipTrailerBytes) {
        const unsigned char* size = input + inputLength - 4;
        guess = std::size_t(size[0]) | (std::size_t(size[1]) << 8) | (std::size_t(size[2]) << 16)
            | (std::size_t(size[3]) << 24);
    }
    if (inputLength <= std::numeric_limits<std::size_t>::max() / kMaxHintRatio) {
        guess = std::min(guess, std::max(inputLength * kMaxHintRatio, kFirstOutputBytes));
    }
    return std::min(guess, maxOutput);
}

template <typename Byte>
bool inflateInto(const void* input, std::size_t inputLength, std::vector<Byte>& output, std::size_t maxOutput,
                 std::uint32_t* crc = nullptr)
{
    if (input == nullptr || inputLength == 0) {
        return false;
    }
    z_stream stream = {};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        return false;
    }
    const unsigned char* nextInput = static_cast<const unsigned char*>(input);
    std::size_t inputLeft = inputLength;

    std::vector<Byte> buffer;
    buffer.resize(firstOutputSize(nextInput, inputLength, maxOutput));
    std::size_t produced = 0;
    // Where output goes once the buffer has reached the cap: any byte landing here means the
    // stream is larger than allowed, while a stream that ends exactly at the cap still succeeds.
    unsigned char overflowProbe = 0;
    bool ok = false;
    for (;;) {
        const bool atCap = produced == buffer.size() && buffer.size() == maxOutput;
        if (produced == buffer.size() && !atCap) {
            const std::size_t doubled = std::max(buffer.size(), kFirstOutputBytes / 2) * 2;
            buffer.resize(buffer.size() <= maxOutput / 2 ? std::min(doubled, maxOutput) : maxOutput);
        }
        const std::size_t room = atCap ? 1 : std::min<std::size_t>(buffer.size() - produced, kMaxChunk);
        stream.next_out = atCap ? &overflowProbe : reinterpret_cast<unsigned char*>(buffer.data() + produced);
        stream.avail_out = static_cast<uInt>(room);
        feedInput(stream, nextInput, inputLeft);
        const uInt inputBefore = stream.avail_in;
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t written = room - stream.avail_out;
        if (atCap && written > 0) {
            break;
        }
        produced += written;
        if (result == Z_STREAM_END) {
            ok = true;
            break;
        }
        // No progress at all: the input ended before the stream did.
        if ((result != Z_OK && result != Z_BUF_ERROR) || (written == 0 && stream.avail_in == inputBefore)) {
            break;
        }
    }
    inflateEnd(&stream);
    if (!ok) {
        return false;
    }
    buffer.resize(produced);
    // A lying trailer may overshoot the guess; give back the memory when that was by far.
    if (buffer.capacity() / 2 > produced) {
        buffer.shrink_to_fit();
    }
    output.swap(buffer);
    if (crc) {
        // With the gzip wrapper zlib keeps the running CRC-32 of the output here.
        *crc = static_cast<std::uint32_t>(stream.adler);
    }
    return true;
}

} // namespace

bool CSMZlibUtil::inflateData(const void* input, std::size_t inputLength, std::vector<char>& output,
                              std::size_t maxOutput)
{
    return inflateInto(input, inputLength, output, maxOutput);
}

bool CSMZlibUtil::inflateData(const void* input, std::size_t inputLength, std::vector<unsigned char>& output,
                              std::size_t maxOutput)
{
    return inflateInto(input, inputLength, output, maxOutput);
}

bool CSMZlibUtil::inflateData(const void* input, std::size_t inputLength, std::vector<unsigned char>& output,
                              std::size_t maxOutput, std::uint32_t& crc)
{
    return inflateInto(input, inputLength, output, maxOutput, &crc);
}

bool CSMZlibUtil::deflateData(const void* input, std::size_t inputLength, std::vector<char>& output, int level)
{
    std::vector<unsigned char> packed;
    if (!deflateData(input, inputLength, packed, level)) {
        return false;
    }
    output.assign(packed.begin(), packed.end());
    return true;
}

bool CSMZlibUtil::deflateData(const void* input, std::size_t inputLength, std::vector<unsigned char>& output,
                              int level)
{
    CSMGzipDeflater deflater;
    if (!deflater.begin(inputLength, level) || !deflater.write(input, inputLength) || !deflater.finish()) {
        return false;
    }
    output = deflater.takeOutput();
    return true;
}

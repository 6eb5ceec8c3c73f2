/*
 * Turns pieces of input into one gzip member by driving zlib's `deflate` over a growing buffer.
 * `begin` opens the stream and sizes the buffer; `write` and `finish` then both go through `run`,
 * which loops until its piece is taken in or the member is ended. `produced` counts the valid
 * bytes at the front of `output`, and what follows them is spare room until the end of the stream
 * cuts the buffer to size.
 */
#include "framework/CSMGzipDeflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int kGzipWindowBits = 31;
constexpr int kMemoryLevel = 9;
constexpr std::size_t kFirstOutputBytes = 16384;
constexpr uInt kMaxChunk = std::numeric_limits<uInt>::max();

} // namespace

CSMGzipDeflater::CSMGzipDeflater() = default;

CSMGzipDeflater::~CSMGzipDeflater()
{
    reset();
}

bool CSMGzipDeflater::begin(std::size_t expectedInput, int level)
{
    reset();
    if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION) {
        return false;
    }
    auto made = std::make_unique<z_stream>();
    if (deflateInit2(made.get(), level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    std::size_t size = kFirstOutputBytes;
    // `uLong` is 32 bits wide on some platforms, so a larger size gets no estimate: the output
    // then starts at 16384 bytes and grows by doubling.
    if (expectedInput <= kMaxChunk) {
        size = std::max<std::size_t>(size, deflateBound(made.get(), static_cast<uLong>(expectedInput)));
    }
    // Stored only after `deflateInit2` succeeded, so `reset` never ends a stream that was not set
    // up.
    stream = std::move(made);
    output.resize(size);
    return true;
}

bool CSMGzipDeflater::write(const void* input, std::size_t length)
{
    if (!stream || (input == nullptr && length > 0)) {
        fail();
        return false;
    }
    return length == 0 || run(static_cast<const unsigned char*>(input), length, false);
}

bool CSMGzipDeflater::finish()
{
    if (!stream) {
        fail();
        return false;
    }
    return run(nullptr, 0, true);
}

std::vector<unsigned char> CSMGzipDeflater::takeOutput()
{
    std::vector<unsigned char> taken;
    taken.swap(output);
    produced = 0;
    return taken;
}

void CSMGzipDeflater::reset()
{
    if (stream) {
        deflateEnd(stream.get());
        stream.reset();
    }
    output.clear();
    produced = 0;
}

// Beyond what `reset` does, this asks for the buffer's memory back; `reset` alone keeps the
// capacity for the next member.
void CSMGzipDeflater::fail()
{
    reset();
    output.shrink_to_fit();
}

bool CSMGzipDeflater::run(const unsigned char* input, std::size_t length, bool finishing)
{
    const unsigned char* next = input;
    std::size_t left = length;
    for (;;) {
        if (produced == output.size()) {
            if (output.size() > std::numeric_limits<std::size_t>::max() / 2) {
                fail();
                return false;
            }
            output.resize(output.size() * 2);
        }
        const std::size_t room = std::min<std::size_t>(output.size() - produced, kMaxChunk);
        // Set again on each pass, because growing the output may have moved it.
        stream->next_out = output.data() + produced;
        stream->avail_out = static_cast<uInt>(room);
        // zlib's counters are 32-bit, the piece need not be.
        if (stream->avail_in == 0 && left > 0) {
            const uInt chunk = static_cast<uInt>(std::min<std::size_t>(left, kMaxChunk));
            stream->next_in = const_cast<unsigned char*>(next);
            stream->avail_in = chunk;
            next += chunk;
            left -= chunk;
        }
        const uInt inputBefore = stream->avail_in;
        const int result = deflate(stream.get(), finishing ? Z_FINISH : Z_NO_FLUSH);
        const std::size_t written = room - stream->avail_out;
        produced += written;
        if (result == Z_STREAM_END) {
            deflateEnd(stream.get());
            stream.reset();
            output.resize(produced);
            return true;
        }
        // `Z_BUF_ERROR` is not fatal: it only says that this call could make no progress.
        if (result != Z_OK && result != Z_BUF_ERROR) {
            fail();
            return false;
        }
        // Without flushing zlib keeps what it cannot match yet; the piece is done once all of it
        // has gone in and the output still had room.
        if (!finishing && left == 0 && stream->avail_in == 0 && stream->avail_out > 0) {
            return true;
        }
        // Nothing read, nothing written and room to spare: another pass would go the same way, so
        // this ends what would be an endless loop.
        if (written == 0 && stream->avail_in == inputBefore && stream->avail_out > 0) {
            fail();
            return false;
        }
    }
}

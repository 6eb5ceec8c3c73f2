// framework/CSMZlibUtil.h
#pragma once

// gzip compression and inflation of memory buffers (zlib with a gzip wrapper: window bits 31,
// memory level 9, default strategy). Drawing tracks are compressed with `deflateData` and read
// back with `inflateData`.
//
// Inflation takes untrusted input (tracks from another device): it accepts gzip streams only,
// never produces more than `maxOutput` bytes nor allocates past that cap, and reports a damaged,
// truncated or oversized stream as false. Only the first gzip member is read; bytes after it are
// ignored. On failure the output container is left untouched. Stateless; safe from any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

class CSMZlibUtil {
public:
    // Large enough for any legitimate blob; callers that know a tighter bound pass it.
    static constexpr std::size_t kDefaultMaxOutput = 16u * 1024u * 1024u;
    // zlib's Z_DEFAULT_COMPRESSION (level 6).
    static constexpr int kDefaultLevel = -1;

    static bool inflateData(const void* input, std::size_t inputLength, std::vector<char>& output,
                            std::size_t maxOutput = kDefaultMaxOutput);
    static bool inflateData(const void* input, std::size_t inputLength, std::vector<unsigned char>& output,
                            std::size_t maxOutput = kDefaultMaxOutput);
    // The same, and gives the CRC-32 of the inflated bytes: zlib computes it while inflating to
    // check the gzip trailer, so a reader that checks a CRC of its own can derive it from this one
    // instead of reading every byte again. `crc` is set only on success.
    static bool inflateData(const void* input, std::size_t inputLength, std::vector<unsigned char>& output,
                            std::size_t maxOutput, std::uint32_t& crc);

    // Compresses the whole input into one gzip member; `level` is -1 or 0 to 9.
    static bool deflateData(const void* input, std::size_t inputLength, std::vector<char>& output,
                            int level = kDefaultLevel);
    static bool deflateData(const void* input, std::size_t inputLength, std::vector<unsigned char>& output,
                            int level = kDefaultLevel);
};

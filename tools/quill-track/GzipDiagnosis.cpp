/*
 * Runs zlib over a whole gzip stream and throws the output away, keeping only how the stream ended
 * and how many bytes came out; reason() later turns those two into words.
 */
#include "GzipDiagnosis.h"

#include <zlib.h>

#include <algorithm>

GzipDiagnosis GzipDiagnosis::of(const std::vector<unsigned char>& bytes, std::size_t maxOutput)
{
    GzipDiagnosis diagnosis;
    diagnosis.maxOutput = maxOutput;
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header. If the setup fails, the answer
    // stays at the default, Damaged with 0 bytes.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return diagnosis;
    }
    stream.next_in = const_cast<Bytef*>(bytes.data());
    unsigned char chunk[16384];
    std::size_t fed = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (stream.avail_in == 0 && fed < bytes.size()) {
            // avail_in is a uInt, so the input goes in by pieces of at most 1 MiB; inflate moves
            // next_in on by itself.
            const std::size_t part = std::min<std::size_t>(bytes.size() - fed, 1u << 20);
            stream.avail_in = static_cast<uInt>(part);
            fed += part;
        }
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        diagnosis.inflatedBytes += sizeof chunk - stream.avail_out;
        if (diagnosis.inflatedBytes > maxOutput) {
            diagnosis.outcome = Outcome::TooLarge;
            inflateEnd(&stream);
            return diagnosis;
        }
        // Z_BUF_ERROR means no progress was possible. With all input fed, the data ended early;
        // empty input ends here too.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && fed == bytes.size()) {
            diagnosis.outcome = Outcome::Truncated;
        }
    }
    if (status == Z_STREAM_END) {
        diagnosis.outcome = Outcome::Complete;
    } else if (status != Z_BUF_ERROR) {
        diagnosis.outcome = Outcome::Damaged;
    }
    inflateEnd(&stream);
    return diagnosis;
}

std::string GzipDiagnosis::reason() const
{
    const std::string inflated = std::to_string(inflatedBytes) + " bytes";
    switch (outcome) {
    case Outcome::Complete: return "";
    case Outcome::Truncated: return "truncated gzip stream: the data ends after " + inflated + " inflate";
    case Outcome::TooLarge:
        return "the gzip stream inflates to more than the " + std::to_string(maxOutput) + " bytes a reader accepts";
    default: return "damaged gzip stream: it stops inflating after " + inflated;
    }
}

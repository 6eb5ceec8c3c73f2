// quill-track/GzipDiagnosis.h
#pragma once

// Why a gzip track does not inflate, in words a support engineer can act on: cut short (and how
// many bytes inflate before the data ends), damaged, or inflating past what a reader accepts.
// Inflates at most `maxOutput` bytes, in a fixed buffer; any input gives an answer.

#include <cstddef>
#include <string>
#include <vector>

class GzipDiagnosis {
public:
    enum class Outcome { Complete, Truncated, Damaged, TooLarge };

    static bool looksLikeGzip(const std::vector<unsigned char>& bytes)
    {
        return bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
    }

    static GzipDiagnosis of(const std::vector<unsigned char>& bytes, std::size_t maxOutput);

    Outcome outcome = Outcome::Damaged;
    std::size_t inflatedBytes = 0;
    std::string reason() const;

private:
    std::size_t maxOutput = 0;
};

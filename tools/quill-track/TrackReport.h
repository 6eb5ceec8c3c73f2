// quill-track/TrackReport.h
#pragma once

// What a track file holds, found by the game's own readers: which kind of track it is, its
// header (and which keys it has), whether it is valid (and why not, in specific words: a gzip
// stream cut short, a plain track truncated at a byte, a checksum that fails on intact data),
// its commands with their moments and operands, and whether its checksum holds. Any input,
// however broken, gives a report; nothing here throws for bad bytes.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct TrackReport {
    enum class Kind { Unknown, Drawing, Guessing };
    enum class Checksum { Holds, Fails, NotStored, Unreadable };

    struct Line {
        double timeMs = 0.0;
        // The command's name, e.g. "Pen Down".
        std::string name;
        // Its numeric operands by name, in order (x, y, size, color, toolId, ...).
        std::vector<std::pair<std::string, double>> operands;
        // The text operand of a Visual Id.
        std::string visualId;
        bool hasVisualId = false;
        // As dump prints it: "Pen Down 10 20".
        std::string text;
    };

    Kind kind = Kind::Unknown;
    bool gzip = false;
    bool valid = false;
    // Why the track is invalid; empty when valid.
    std::string reason;
    double version = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::string word;
    double wordId = 0.0;
    std::string locale;
    std::string category;
    double categoryId = 0.0;
    // The keys the header has, so that absent values are told from zeros.
    std::set<std::string> metaKeys;
    std::map<std::string, int> commandsByType;
    double durationMs = 0.0;
    std::size_t streamBytes = 0;
    Checksum checksum = Checksum::Unreadable;
    std::vector<Line> lines;

    static TrackReport of(const std::vector<unsigned char>& file);
    static const char* kindName(Kind kind);
    static const char* checksumName(Checksum checksum);
    bool has(const char* key) const { return metaKeys.count(key) > 0; }
};

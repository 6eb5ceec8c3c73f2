// quill-track/TrackReport.h
#pragma once

// What a track file holds, found by the game's own readers: which kind of track it is, its
// header, whether it is valid (and why not), its commands with their moments, and whether its
// checksum holds. Any input, however broken, gives a report; nothing here throws for bad bytes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TrackReport {
    enum class Kind { Unknown, Drawing, Guessing };
    enum class Checksum { Holds, Fails, NotStored, Unreadable };

    struct Line {
        double timeMs = 0.0;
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
    std::map<std::string, int> commandsByType;
    double durationMs = 0.0;
    std::size_t streamBytes = 0;
    Checksum checksum = Checksum::Unreadable;
    std::vector<Line> lines;

    static TrackReport of(const std::vector<unsigned char>& file);
    static const char* kindName(Kind kind);
    static const char* checksumName(Checksum checksum);
};

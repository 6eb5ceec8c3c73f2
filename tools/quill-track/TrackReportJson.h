// quill-track/TrackReportJson.h
#pragma once

// The JSON forms of a track report, one object on one line each, for scripts: `info` (the
// header, counts and checks), `verify` (valid or the reason) and `dump` (every command with its
// moment and operands). Every object starts with "file". Ids and sizes are integers where they
// are whole numbers; a header key the track lacks is null, and so is "reason" of a valid track.

#include "TrackReport.h"

#include <string>

class TrackReportJson {
public:
    static std::string info(const std::string& file, const TrackReport& report);
    static std::string verify(const std::string& file, const TrackReport& report);
    static std::string dump(const std::string& file, const TrackReport& report);
    // A file that could not be read: {"file": ..., "error": ...}.
    static std::string unreadable(const std::string& file, const std::string& error);
};

// common/ToolVersion.h
#pragma once

// What every tool's --version prints: its name and the build's version on the first line, then
// fingerprints of the build settings that every device and database must share (the track
// integrity text, the word row-check text). Two builds whose lines agree exchange tracks and read
// each other's word databases; the texts themselves are never shown.

#include <string>

class ToolVersion {
public:
    static std::string text(const char* toolName);
};

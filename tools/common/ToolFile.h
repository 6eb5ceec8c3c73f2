// common/ToolFile.h
#pragma once

// The files a tool's command line names. "-" is standard input when read and standard output when
// written, never a file of that name. Reading refuses, each in its own words after the name: a
// file that cannot be opened (with the system's reason), a folder, an empty file (unless the
// caller takes empty input as data), and a file larger than the caller's limit, which is never
// read into memory whole.

#include <cstddef>
#include <string>
#include <vector>

class ToolFile {
public:
    static bool isStandardStream(const std::string& path) { return path == "-"; }
    // What messages call the file: "standard input" or "standard output" for "-", else the path.
    static std::string displayName(const std::string& path, bool output = false);

    // False with `error` as "NAME: reason".
    static bool read(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                     std::string& error, bool refuseEmpty = true);
    static bool readText(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);
    // Writes all of `bytes`, replacing the file; false with `error` as "NAME: reason".
    static bool write(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);
    // Whether the path names an existing folder.
    static bool isFolder(const std::string& path);
    // Makes the folder and any missing parents (mode 0755 before the umask); an existing folder
    // is fine. False with `error` as "NAME: reason".
    static bool makeFolders(const std::string& path, std::string& error);
};

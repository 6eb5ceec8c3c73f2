// framework/FileManager.h
#pragma once

// Whole-file reads and writes (plain or gzip-compressed) and the paths of the application's
// files. Paths are byte strings. Reads report failure as false and leave their output untouched;
// an empty or missing file is a failure. Compressed files are inflated by CSMZlibUtil with its
// bounds.
//
// Where files live is the engine's file utilities' business: a resource is found on its search
// paths and the writable directory is its writable path. `setResourceRoot` (the application's
// own resources) and `setWritablePath` (the writable directory, ending with its separator) set
// a root of this class's own instead, for tools that run without the engine's set-up; configure
// them once, before any other use.

#include "framework/CSMZlibUtil.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

class FileManager {
public:
    // The base directory of a file name. Every kind except RESOURCE is the writable directory.
    enum FilePath {
        RESOURCE = 0,
        DOCUMENTS = 1,
        CACHE = 2,
        TEMPORARY = 3,
    };

    static void setResourceRoot(const std::string& directory);
    static void setWritablePath(const std::string& directory);
    static const std::string& getWritablePath();

    static bool loadFile(const std::string& path, std::vector<char>& data);
    static bool loadFile(const std::string& path, std::vector<unsigned char>& data);
    // `mode` is the stdio open mode ("rb", "r").
    static bool loadFile(const std::string& path, std::istringstream& stream, const char* mode = "rb");

    static bool loadZippedFile(const std::string& path, std::vector<char>& data,
                               std::size_t maxOutput = CSMZlibUtil::kDefaultMaxOutput);
    static bool loadZippedFile(const std::string& path, std::vector<unsigned char>& data,
                               std::size_t maxOutput = CSMZlibUtil::kDefaultMaxOutput);
    static bool loadZippedFile(const std::string& path, std::istringstream& stream,
                               std::size_t maxOutput = CSMZlibUtil::kDefaultMaxOutput);

    // Creates or truncates the file and writes the bytes; true when all of them were written.
    // A path that cannot be opened writes nothing.
    static bool writeDataToFile(const std::string& path, const void* bytes, std::size_t length);
    static bool writeDataToFile(const std::string& path, const std::vector<char>& data);

    // True when the file can be opened for reading.
    static bool checkFileExist(const std::string& path);
    // Size in bytes; 0 when the file cannot be opened (as for an empty file).
    static int getFileSize(const std::string& path);
    static bool deleteFile(const std::string& path);
    // Creates the directory for this user only (mode 0700); the process umask is left alone.
    static bool createDirectory(const std::string& path);
    // Removes an empty directory.
    static bool removeDirectory(const std::string& path);

    // RESOURCE: the resource root joined with `name` (an absolute name stays as it is); the
    // other kinds: the writable directory followed directly by `name`; any other value leaves
    // `out` unchanged. Then the last ".gz" of `out` is dropped when it starts after the first
    // character of the file name, which maps a packed resource to its unpacked copy. Always true.
    static bool getFileFullPath(const std::string& name, FilePath kind, std::string& out);
};

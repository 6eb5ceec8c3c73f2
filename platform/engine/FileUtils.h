// platform/engine/FileUtils.h
#pragma once

// Where files are: the resource roots searched for a relative name, in order, and the
// writable directory the game keeps its own files in. A relative name never climbs out of its
// root: a name with a ".." part is not resolved against the roots. Absolute paths are taken
// as they are.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* sharedFileUtils();

    void setSearchPaths(const std::vector<std::string>& roots);
    void addSearchPath(const std::string& root);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    // The first root holding the file; empty when none does (or the name is unsafe).
    std::string fullPathForFilename(const std::string& filename) const;
    // The path of `filename` next to the file `relativeTo` (atlas textures beside their plist).
    std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeTo) const;
    bool isFileExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;

    // The whole file, or false when it cannot be read or is larger than `maxBytes`.
    bool getFileData(const std::string& path, std::vector<unsigned char>& out,
                     std::size_t maxBytes = 64u << 20) const;
    bool getStringFromFile(const std::string& path, std::string& out, std::size_t maxBytes = 64u << 20) const;

    // Ends with '/'. Set by the platform; the working directory until then.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath; }

private:
    FileUtils();

    std::vector<std::string> searchPaths;
    std::string writablePath;
};

} // namespace engine

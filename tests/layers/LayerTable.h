// layers/LayerTable.h
#pragma once

// The layer table of cmake/Layers.cmake, read from that file, and the check of one source file's
// includes against it. A folder may include its own files and what the folders on its row may
// include; a file of a folder outside the table, a quoted include that names no folder of it and
// EGL outside platform/gl are faults as well. An angled include counts when it names a folder of
// the table; other angled includes are the system's. Paths are relative to the repository root.

#include <map>
#include <set>
#include <string>
#include <vector>

struct LayerFault {
    std::string file;
    int line = 0;
    std::string include;
    std::string reason;
};

class LayerTable {
public:
    // Reads the rows of the QUILL_LAYERS list; throws when a row names a folder that is not a
    // row further down (the table would run up or round).
    static LayerTable parse(const std::string& cmakeText);

    // The table's folder that holds a repository path ("src/bridge/natives/X.cpp" is
    // "bridge/natives", "platform/gl/Y.h" is "platform/gl"); empty when none does.
    std::string folderOfFile(const std::string& path) const;
    // The folder an include names ("records/ByteArray.h" is "records"); empty when none.
    std::string folderOfInclude(const std::string& include) const;
    bool mayInclude(const std::string& from, const std::string& to) const;

    // `exists` tells whether a repository path is a file, to resolve includes relative to the
    // including file's own directory.
    template <typename Exists>
    std::vector<LayerFault> check(const std::string& path, const std::string& text, Exists exists) const;

    const std::vector<std::string>& folders() const { return order; }

private:
    std::vector<std::string> order;
    std::map<std::string, std::set<std::string>> allowed;
};

struct IncludeLine {
    int line = 0;
    std::string target;
    bool angled = false;
};

// The #include lines of a source text, outside block comments.
std::vector<IncludeLine> includeLines(const std::string& text);
// "a/b/../c.h" as "a/c.h"; empty when it climbs above the start.
std::string normalisePath(const std::string& path);

template <typename Exists>
std::vector<LayerFault> LayerTable::check(const std::string& path, const std::string& text, Exists exists) const
{
    std::vector<LayerFault> faults;
    const std::string from = folderOfFile(path);
    if (from.empty()) {
        faults.push_back({path, 0, "", "its folder is not a row of the layer table (cmake/Layers.cmake)"});
        return faults;
    }
    const std::string directory = path.substr(0, path.rfind('/') + 1);
    for (const IncludeLine& include : includeLines(text)) {
        if (include.target.rfind("EGL/", 0) == 0 && from != "platform/gl") {
            faults.push_back({path, include.line, include.target, "only platform/gl includes EGL"});
            continue;
        }
        const std::string local = include.angled ? std::string() : normalisePath(directory + include.target);
        const std::string to = !local.empty() && exists(local) ? folderOfFile(local) : folderOfInclude(include.target);
        if (include.angled && to.empty()) {
            continue;
        }
        if (to.empty()) {
            faults.push_back({path, include.line, include.target, "names no folder of the layer table"});
        } else if (!mayInclude(from, to)) {
            faults.push_back({path, include.line, include.target, from + " may not include " + to});
        }
    }
    return faults;
}

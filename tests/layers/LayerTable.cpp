/*
 * Expands the rows of a CMake list into the set of folders each folder may reach, and supplies the
 * text helpers that a check of include lines needs. Parsing follows links once, so a later
 * permission question is a single set lookup. File paths and include targets are mapped to a
 * folder by the same longest-prefix search over the row names. The include scanner and the path
 * normaliser use no table state and work on plain strings.
 */
#include "LayerTable.h"

#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// The longest folder of `folders` that `path` starts with, followed by a slash.
std::string longestPrefix(const std::vector<std::string>& folders, const std::string& path)
{
    std::string best;
    for (const std::string& folder : folders) {
        // The slash test keeps "app" from claiming "apple/X.h", and the length test lets
        // "bridge/natives" win over "bridge" whatever the order of the rows.
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/' &&
            folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

} // namespace

LayerTable LayerTable::parse(const std::string& cmakeText)
{
    const std::size_t start = cmakeText.find("set(QUILL_LAYERS");
    // When the list is missing, this search starts at npos and finds nothing either, so the test
    // below covers both failures.
    const std::size_t end = cmakeText.find(')', start);
    if (start == std::string::npos || end == std::string::npos) {
        throw std::runtime_error("no set(QUILL_LAYERS ...) in the table");
    }
    const std::string rows = cmakeText.substr(start, end - start);
    const std::regex row("\"([^\":]+):([^\"]*)\"");
    std::vector<std::pair<std::string, std::vector<std::string>>> table;
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it) {
        table.emplace_back((*it)[1].str(), words((*it)[2].str()));
    }

    LayerTable result;
    // From the bottom row up, so that each row's links are known when it is reached.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        // A folder reaches itself and whatever its links reach. "app: records", "records: bridge"
        // and "bridge:" give {bridge}, then {records, bridge}, then {app, records, bridge}.
        std::set<std::string> reach{it->first};
        for (const std::string& link : it->second) {
            const auto below = result.allowed.find(link);
            if (below == result.allowed.end()) {
                throw std::runtime_error(it->first + " links " + link + ", which is not a row below it");
            }
            reach.insert(below->second.begin(), below->second.end());
        }
        // Stored only after its links are resolved, so a row that links to itself is refused too.
        result.allowed[it->first] = reach;
    }
    for (const auto& entry : table) {
        result.order.push_back(entry.first);
    }
    return result;
}

std::string LayerTable::folderOfFile(const std::string& path) const
{
    if (path.rfind("src/", 0) == 0) {
        return longestPrefix(order, path.substr(4));
    }
    if (path.rfind("platform/", 0) == 0) {
        return longestPrefix(order, path);
    }
    return std::string();
}

std::string LayerTable::folderOfInclude(const std::string& include) const
{
    return longestPrefix(order, include);
}

bool LayerTable::mayInclude(const std::string& from, const std::string& to) const
{
    const auto row = allowed.find(from);
    return row != allowed.end() && row->second.count(to) != 0;
}

std::vector<IncludeLine> includeLines(const std::string& text)
{
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<IncludeLine> out;
    std::istringstream in(text);
    bool inComment = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before lines inside a comment are skipped, so reported numbers match the file.
        ++number;
        if (inComment) {
            const std::size_t close = line.find("*/");
            if (close == std::string::npos) {
                continue;
            }
            inComment = false;
            line.erase(0, close + 2);
        }
        std::smatch match;
        if (std::regex_search(line, match, include)) {
            out.push_back({number, match[2].str(), match[1].str() == "<"});
        }
        // Looked for after the include match, so an include ahead of a comment opening on the same
        // line still counts.
        const std::size_t open = line.rfind("/*");
        if (open != std::string::npos && line.find("*/", open) == std::string::npos) {
            inComment = true;
        }
    }
    return out;
}

std::string normalisePath(const std::string& path)
{
    std::vector<std::string> parts;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '/');) {
        // "src/records/../app/Shell.h" drops "records" here and ends as "src/app/Shell.h".
        if (part == "..") {
            if (parts.empty()) {
                return std::string();
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : "/") + part;
    }
    return out;
}

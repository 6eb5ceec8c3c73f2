/*
 * Reads and writes whole files or the standard streams for command-line tools, and creates folder
 * paths. Failures come back as false with a message that starts with the display name or path, and
 * system errors add the text for errno. Opened files are held by an owning pointer that closes
 * them on every early return, while stdin and stdout are used through plain pointers and stay
 * open.
 */
#include "ToolFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    // unique_ptr doesn't call its deleter for a null pointer, so a File that was never opened
    // needs no check here.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string reason(const std::string& name, const char* what, int code)
{
    return name + ": " + what + ": " + std::strerror(code);
}

} // namespace

std::string ToolFile::displayName(const std::string& path, bool output)
{
    if (isStandardStream(path)) {
        return output ? "standard output" : "standard input";
    }
    return path;
}

bool ToolFile::isFolder(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as one. A path that cannot be
    // examined gives false, the same as a missing one.
    return !isStandardStream(path) && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ToolFile::read(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                    std::string& error, bool refuseEmpty)
{
    const std::string name = displayName(path);
    bytes.clear();
    File opened;
    std::FILE* in = stdin;
    if (!isStandardStream(path)) {
        if (isFolder(path)) {
            error = name + ": is a folder, not a file";
            return false;
        }
        opened.reset(std::fopen(path.c_str(), "rb"));
        if (!opened) {
            error = reason(name, "cannot open", errno);
            return false;
        }
        in = opened.get();
    }
    // Read in chunks up to one byte past the limit, so that no size reported by the system (a
    // pipe has none) is trusted.
    unsigned char chunk[65536];
    std::size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
        // The check comes before the insert, so bytes never grows past the limit, and input of
        // exactly maxBytes passes. With a limit of 100000, a first chunk of 65536 is kept; a
        // second of 40000 would make 105536 and is refused.
        if (bytes.size() + count > maxBytes) {
            error = name + ": larger than " + std::to_string(maxBytes) + " bytes";
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    // fread returns 0 both at the end of the input and on an error; ferror tells them apart, so a
    // partly read file isn't returned as complete.
    if (std::ferror(in)) {
        error = reason(name, "read error", errno);
        bytes.clear();
        return false;
    }
    if (bytes.empty() && refuseEmpty) {
        error = name + ": empty " + (isStandardStream(path) ? "input" : "file");
        return false;
    }
    return true;
}

bool ToolFile::readText(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error)
{
    std::vector<unsigned char> bytes;
    if (!read(path, maxBytes, bytes, error)) {
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool ToolFile::write(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error)
{
    const std::string name = displayName(path, true);
    File opened;
    std::FILE* out = stdout;
    if (!isStandardStream(path)) {
        opened.reset(std::fopen(path.c_str(), "wb"));
        if (!opened) {
            error = reason(name, "cannot write", errno);
            return false;
        }
        out = opened.get();
    }
    // The flush makes buffered data reach the system here, where a failure can still be reported.
    // An empty vector passes, since 0 bytes written equals its size.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    if (!written) {
        error = reason(name, "cannot write", errno);
        return false;
    }
    // Closing can report a late write error, which the deleter would drop, so the result is
    // checked here. release() gives up ownership first; otherwise the file would be closed twice.
    if (opened && std::fclose(opened.release()) != 0) {
        error = reason(name, "cannot write", errno);
        return false;
    }
    return true;
}

bool ToolFile::makeFolders(const std::string& path, std::string& error)
{
    if (path.empty() || isStandardStream(path)) {
        error = displayName(path, true) + ": not a folder name";
        return false;
    }
    // Starting at 1 skips the slash of an absolute path. "/a/b" is handled as "/a", then "/a/b":
    // the last search finds no slash, so substr takes the whole path and the loop ends.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is accepted because another process may create the folder between the check and
        // mkdir. It also lets through a plain file of that name, which the check after the loop
        // catches when it is the last part.
        if (!isFolder(part) && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = reason(part, "cannot create the folder", errno);
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    if (!isFolder(path)) {
        error = path + ": exists and is not a folder";
        return false;
    }
    return true;
}

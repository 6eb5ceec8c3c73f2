/*
 * Resolves resource names to paths and reads whole files under a size cap. Relative names are
 * checked for ".." parts before being joined to a directory. Failed resolution gives an empty
 * string, failed reading gives false. Non-empty roots are stored with a trailing slash so that
 * names can be appended directly.
 */
#include "platform/engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

// An empty path stays empty, because a lone slash would turn it into the filesystem root.
std::string withSlash(const std::string& path)
{
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

// Compares whole path components, so "a/../b" is caught while "a..b/c" passes.
bool climbsOut(const std::string& name)
{
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") {
            return true;
        }
    }
    return false;
}

template <class Container>
bool readFile(const std::string& path, Container& out, std::size_t maxBytes)
{
    std::error_code error;
    // The error_code overloads report trouble without throwing; missing files and directories stop
    // here.
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is tested again because the file may have grown since it was measured; on this
    // failure `out` keeps what was read.
    return !in.bad() && out.size() <= maxBytes;
}

} // namespace

FileUtils* FileUtils::sharedFileUtils()
{
    static FileUtils utils;
    return &utils;
}

FileUtils::FileUtils() : writablePath("./") {}

void FileUtils::setSearchPaths(const std::vector<std::string>& roots)
{
    searchPaths.clear();
    for (const std::string& root : roots) {
        addSearchPath(root);
    }
}

void FileUtils::addSearchPath(const std::string& root)
{
    searchPaths.push_back(withSlash(root));
}

bool FileUtils::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isFileExist(const std::string& path) const
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) {
        return std::string();
    }
    if (isAbsolutePath(filename)) {
        // Returned without checking that the file exists, unlike a relative name.
        return filename;
    }
    if (climbsOut(filename)) {
        return std::string();
    }
    for (const std::string& root : searchPaths) {
        // With roots "a/" and "b/", "x.png" is tried as "a/x.png" and then "b/x.png", so earlier
        // roots override later ones.
        const std::string candidate = root + filename;
        if (isFileExist(candidate)) {
            return candidate;
        }
    }
    return std::string();
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeTo) const
{
    if (isAbsolutePath(filename)) {
        return filename;
    }
    if (climbsOut(filename)) {
        return std::string();
    }
    const std::string::size_type slash = relativeTo.rfind('/');
    // Keeps the directory with its slash: "a.png" relative to "ui/a.plist" gives "ui/a.png". With
    // no slash the name stands alone, and existence is not checked.
    return (slash == std::string::npos ? std::string() : relativeTo.substr(0, slash + 1)) + filename;
}

bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes) const
{
    return readFile(path, out, maxBytes);
}

bool FileUtils::getStringFromFile(const std::string& path, std::string& out, std::size_t maxBytes) const
{
    return readFile(path, out, maxBytes);
}

void FileUtils::setWritablePath(const std::string& path)
{
    // An empty path is replaced by "." first, since withSlash would leave it without a slash.
    writablePath = withSlash(path.empty() ? std::string(".") : path);
}

} // namespace engine

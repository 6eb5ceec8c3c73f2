/*
 * Loads, writes and removes files by path, and turns names into full paths from two process-wide
 * directories, both empty until set. The loaders share one whole-file reader, with inflation added
 * for zipped files, and fill a local buffer first, so the caller's data changes only on success.
 * While a directory is empty, the engine's file utilities supply the writable path or look up the
 * resource, so the setters belong before the first path is resolved.
 */
#include "framework/FileManager.h"

#include "platform/engine/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>

namespace {

// Built on first use, so it can also be set during static initialisation.
std::string& resourceRoot()
{
    static std::string root;
    return root;
}

std::string& writablePath()
{
    static std::string path;
    return path;
}

// unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads until the end rather than trusting a size taken beforehand: the file may change
// while it is read, and some files cannot seek.
template <typename Byte>
bool readWholeFile(const std::string& path, const char* mode, std::vector<Byte>& out)
{
    File file(std::fopen(path.c_str(), mode));
    if (!file) {
        return false;
    }
    std::vector<Byte> bytes;
    std::size_t used = 0;
    bytes.resize(16384);
    for (;;) {
        used += std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
        // A short read means the end or an error; a full buffer may have more behind it, so it
        // doubles. A file of exactly 16384 bytes takes a second read, which returns 0.
        if (used < bytes.size()) {
            break;
        }
        bytes.resize(bytes.size() * 2);
    }
    // An empty file counts as a failure, like a read error, and leaves `out` as it was.
    if (std::ferror(file.get()) || used == 0) {
        return false;
    }
    bytes.resize(used);
    out.swap(bytes);
    return true;
}

template <typename Byte>
bool readZippedFile(const std::string& path, std::vector<Byte>& out, std::size_t maxOutput)
{
    // `maxOutput` bounds the inflated bytes only; the packed file is read whole whatever its size.
    std::vector<unsigned char> packed;
    return readWholeFile(path, "rb", packed) && CSMZlibUtil::inflateData(packed.data(), packed.size(), out, maxOutput);
}

} // namespace

void FileManager::setResourceRoot(const std::string& directory)
{
    resourceRoot() = directory;
}

void FileManager::setWritablePath(const std::string& directory)
{
    writablePath() = directory;
}

const std::string& FileManager::getWritablePath()
{
    // The result refers to the stored string, so a later `setWritablePath` changes what the caller
    // sees.
    const std::string& own = writablePath();
    return own.empty() ? engine::FileUtils::sharedFileUtils()->getWritablePath() : own;
}

bool FileManager::loadFile(const std::string& path, std::vector<char>& data)
{
    return readWholeFile(path, "rb", data);
}

bool FileManager::loadFile(const std::string& path, std::vector<unsigned char>& data)
{
    return readWholeFile(path, "rb", data);
}

bool FileManager::loadFile(const std::string& path, std::istringstream& stream, const char* mode)
{
    std::vector<char> bytes;
    if (!readWholeFile(path, mode, bytes)) {
        return false;
    }
    stream.str(std::string(bytes.begin(), bytes.end()));
    // `str` replaces the text but keeps the state flags; without this a stream once read to its
    // end would refuse to read the new text.
    stream.clear();
    return true;
}

bool FileManager::loadZippedFile(const std::string& path, std::vector<char>& data, std::size_t maxOutput)
{
    return readZippedFile(path, data, maxOutput);
}

bool FileManager::loadZippedFile(const std::string& path, std::vector<unsigned char>& data, std::size_t maxOutput)
{
    return readZippedFile(path, data, maxOutput);
}

bool FileManager::loadZippedFile(const std::string& path, std::istringstream& stream, std::size_t maxOutput)
{
    std::vector<char> bytes;
    if (!readZippedFile(path, bytes, maxOutput)) {
        return false;
    }
    stream.str(std::string(bytes.begin(), bytes.end()));
    stream.clear();
    return true;
}

bool FileManager::writeDataToFile(const std::string& path, const void* bytes, std::size_t length)
{
    // Null is accepted with length 0, which creates an empty file.
    if (bytes == nullptr && length > 0) {
        return false;
    }
    // Opening with "wb" empties an existing file at once, so a write that fails later does not
    // bring the old content back.
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const bool written = length == 0 || std::fwrite(bytes, 1, length, file.get()) == length;
    // fclose writes out what is still buffered, so its result counts too. It stands first in the
    // condition so that the file is closed even after a short write, and `release` keeps the
    // deleter from closing it again.
    return std::fclose(file.release()) == 0 && written;
}

bool FileManager::writeDataToFile(const std::string& path, const std::vector<char>& data)
{
    return writeDataToFile(path, data.data(), data.size());
}

bool FileManager::checkFileExist(const std::string& path)
{
    // Tests whether the file can be opened for reading, so one without read permission counts as
    // absent.
    return File(std::fopen(path.c_str(), "rb")) != nullptr;
}

// Gives 0 for a file that cannot be opened or measured, the same as for an empty one, and caps
// larger sizes at INT_MAX.
int FileManager::getFileSize(const std::string& path)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return 0;
    }
    const long size = std::ftell(file.get());
    if (size < 0) {
        return 0;
    }
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

bool FileManager::deleteFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool FileManager::createDirectory(const std::string& path)
{
    // Mode 0700 gives access to the owner alone. Parents are not created, and a directory that
    // already exists gives false.
    return ::mkdir(path.c_str(), 0700) == 0;
}

bool FileManager::removeDirectory(const std::string& path)
{
    // rmdir removes empty directories only.
    return ::rmdir(path.c_str()) == 0;
}

bool FileManager::getFileFullPath(const std::string& name, FilePath kind, std::string& out)
{
    switch (kind) {
    case RESOURCE: {
        const std::string& root = resourceRoot();
        if (!name.empty() && name[0] == '/') {
            out = name;
        } else if (root.empty()) {
            const std::string found = engine::FileUtils::sharedFileUtils()->fullPathForFilename(name);
            // When the engine finds nothing, the bare name is kept as the path.
            out = found.empty() ? name : found;
        } else if (root.back() == '/') {
            out = root + name;
        } else {
            out = root + "/" + name;
        }
        break;
    }
    case DOCUMENTS:
    case CACHE:
    case TEMPORARY:
        // No separator is added, so the writable path has to end in a slash itself.
        out = getWritablePath() + name;
        break;
    default:
        break;
    }
    const std::size_t slash = out.rfind('/');
    const std::size_t gz = out.rfind(".gz");
    // The ".gz" must start after the file name's first character, so ".gz" alone stays a name.
    const std::size_t firstAllowed = (slash == std::string::npos) ? 1 : slash + 2;
    // For "/a/b.gz" `slash` is 2, so `firstAllowed` and `gz` are both 4 and the result is "/a/b";
    // for "/a/.gz" `gz` is 3 and the name stays.
    if (gz != std::string::npos && gz >= firstAllowed) {
        out.erase(gz, 3);
    }
    return true;
}

/*
 * Turns a database name from the command line into a path SQLite can open, and cleans up
 * afterwards. Opening sets `name` and `path`; only a standard stream goes through makeTemporary,
 * which sets the `temporary` flag that publish and the destructor act on. Call publish once the
 * database is completely written, and keep the object alive for as long as its path is in use.
 */
#include "DatabaseFile.h"

#include "ToolFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMaxDatabase = 1024u * 1024u * 1024u;

} // namespace

DatabaseFile::~DatabaseFile()
{
    if (temporary) {
        std::remove(path.c_str());
        // WordDatabaseBuilder::build works in this neighbouring file, so one left by an
        // interrupted build goes too.
        std::remove((path + ".partial").c_str());
    }
}

bool DatabaseFile::makeTemporary(std::string& error)
{
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/quill-words-XXXXXX";
    const int handle = ::mkstemp(pattern.data());
    if (handle < 0) {
        error = ToolFile::displayName(name) + ": cannot make a temporary file: " + std::strerror(errno);
        return false;
    }
    ::close(handle);
    // mkstemp has replaced the X's in place and created the file, which stays, closed, to hold the
    // name.
    path = pattern;
    temporary = true;
    return true;
}

bool DatabaseFile::openForReading(const std::string& fileName, std::string& error)
{
    name = fileName;
    if (!ToolFile::isStandardStream(name)) {
        path = name;
        return true;
    }
    std::vector<unsigned char> bytes;
    // Standard input is read first, so a failed read creates no temporary file.
    return ToolFile::read(name, kMaxDatabase, bytes, error) && makeTemporary(error) &&
           ToolFile::write(path, bytes, error);
}

bool DatabaseFile::openForWriting(const std::string& fileName, std::string& error)
{
    name = fileName;
    if (!ToolFile::isStandardStream(name)) {
        path = name;
        return true;
    }
    return makeTemporary(error);
}

bool DatabaseFile::publish(std::string& error) const
{
    if (!temporary || !ToolFile::isStandardStream(name)) {
        return true;
    }
    std::vector<unsigned char> bytes;
    return ToolFile::read(path, kMaxDatabase, bytes, error) && ToolFile::write(name, bytes, error);
}

// quill-words/DatabaseFile.h
#pragma once

// A database named on the command line. A path is used as it is; "-" is standard input or output,
// which SQLite cannot open, so it goes through a temporary file of this process (made private,
// removed with the object): standard input is copied into it before reading, and a database
// built into it is copied to standard output by `publish`.

#include <string>

class DatabaseFile {
public:
    DatabaseFile() = default;
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    // False with `error` as "NAME: reason".
    bool openForReading(const std::string& name, std::string& error);
    bool openForWriting(const std::string& name, std::string& error);
    // After writing: standard output gets the database; a path has it already.
    bool publish(std::string& error) const;

    const std::string& getPath() const { return path; }

private:
    bool makeTemporary(std::string& error);

    std::string name;
    std::string path;
    bool temporary = false;
};

// support/ScratchDir.h
#pragma once

// A fresh, empty directory of a test's own under the system's temporary directory, removed with
// everything in it when the object goes away. Tests run in parallel processes, so each gets a
// unique name.

#include "support/FileContents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quill-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a scratch directory";
        }
        root = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The path of `name` inside the directory.
    std::string path(const std::string& name) const { return (root / name).string(); }
    // The directory with a trailing separator, as a writable path is configured.
    std::string prefix() const { return root.string() + "/"; }

    void write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<unsigned char> read(const std::string& name) const
    {
        return readFileBytes(path(name));
    }

private:
    std::filesystem::path root;
};

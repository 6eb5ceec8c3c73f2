/*
 * Reads whole files as text or bytes through one shared opener; an existing but empty file gives
 * an empty result and does not throw.
 */
#include "support/FileContents.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::ifstream openOrThrow(const std::string& path)
{
    // Binary mode keeps line ends and byte counts as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return in;
}

} // namespace

std::string readTextFile(const std::string& path)
{
    std::ifstream in = openOrThrow(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> readFileBytes(const std::string& path)
{
    std::ifstream in = openOrThrow(path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

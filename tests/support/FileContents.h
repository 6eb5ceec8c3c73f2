// support/FileContents.h
#pragma once

// Whole files read for tests. A file that cannot be opened throws, so that a missing fixture
// fails the test that needs it instead of reading as empty.

#include <string>
#include <vector>

std::string readTextFile(const std::string& path);
std::vector<unsigned char> readFileBytes(const std::string& path);

// words/md5.h
#pragma once

#include <string>

// The MD5 message digest of RFC 1321, as the word database's row check needs it.
// Takes the text as bytes and returns the digest as 32 lowercase hexadecimal digits.
// MD5 is not collision resistant; the row check only detects casual edits.
std::string md5(const std::string& text);

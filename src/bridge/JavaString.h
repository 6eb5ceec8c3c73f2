// bridge/JavaString.h
#pragma once

// Strings across JNI. The core's strings are UTF-8 and Java's are UTF-16; JNI's own "UTF"
// functions speak modified UTF-8, which mangles characters outside the BMP and NUL, so the
// conversion goes through UTF-16 explicitly. Invalid UTF-8 and unpaired surrogates become
// U+FFFD; embedded NULs survive; a null Java string reads as "".

#include <jni.h>

#include <string>

namespace flarion {

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

// A new local Java string, or null with a Java exception pending when it cannot be made.
jstring newJavaString(JNIEnv* env, const std::string& text);
std::string readJavaString(JNIEnv* env, jstring text);

} // namespace flarion

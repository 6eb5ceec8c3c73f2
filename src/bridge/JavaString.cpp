/*
 * Converts text between UTF-8 and UTF-16 and moves it in and out of Java strings. Both directions
 * repair bad input before encoding it, so neither the library nor Java meets a malformed sequence.
 */
#include "bridge/JavaString.h"

#include <utf8.h>

#include <iterator>

namespace flarion {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::u16string utf8ToUtf16(const std::string& text)
{
    std::string valid;
    valid.reserve(text.size());
    // Must come before utf8to16, which throws on invalid input.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), kReplacement);
    std::u16string units;
    // Enough room in every case, since UTF-16 never needs more units than UTF-8 needs bytes.
    units.reserve(valid.size());
    utf8::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string utf16ToUtf8(const std::u16string& text)
{
    // Java strings may hold unpaired surrogates, which UTF-8 cannot carry.
    std::string bytes;
    bytes.reserve(text.size());
    auto out = std::back_inserter(bytes);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        char32_t codePoint = unit;
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Joins a pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of `i` keeps the low half from being read again as unpaired.
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Also reached by a high surrogate at the very end of the text. utf8::append would
            // throw on a bare surrogate.
            codePoint = kReplacement;
        }
        out = utf8::append(codePoint, out);
    }
    return bytes;
}

jstring newJavaString(JNIEnv* env, const std::string& text)
{
    const std::u16string units = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
    // The length is passed explicitly, so the text needs no terminator and a NUL inside it does
    // not cut it short.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string readJavaString(JNIEnv* env, jstring text)
{
    if (!text) {
        return std::string();
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    if (length > 0) {
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    }
    return utf16ToUtf8(units);
}

} // namespace flarion

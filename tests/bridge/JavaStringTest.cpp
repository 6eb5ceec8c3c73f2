#include "bridge/JavaString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using flarion::utf16ToUtf8;
using flarion::utf8ToUtf16;

TEST(JavaStringTest, ValidTextRoundTripsThroughUtf16)
{
    const std::string cases[] = {
        "",
        "plain",
        "\xC3\x9F",                      // ß
        "\xE6\x97\xA5\xE6\x9C\xAC",      // 日本
        "\xF0\x9F\x98\x80",              // U+1F600, a surrogate pair in Java
        std::string("a\0b", 3),          // an embedded NUL
        "\xEF\xBF\xBF\xF4\x8F\xBF\xBF",  // U+FFFF and U+10FFFF
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    }
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(utf8ToUtf16(std::string("a\0b", 3)).size(), 3u);
}

TEST(JavaStringTest, InvalidUtf8BecomesReplacementCharacters)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFFz", u"a\uFFFDz"},     // a byte that never starts a sequence
        {"ab\xC3", u"ab\uFFFD"},     // a sequence cut short at the end
        {"\xE6\x97z", u"\uFFFDz"},   // a sequence cut short by an ASCII byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    }
}

TEST(JavaStringTest, ModifiedUtf8FormsAreNotTakenForCharacters)
{
    // What JNI's own functions would produce for NUL and for U+1F600: neither may come out as
    // the character, nor as a surrogate half.
    const std::string forms[] = {"\xC0\x80", "\xED\xA0\xBD\xED\xB8\x80"};
    for (const std::string& form : forms) {
        const std::u16string converted = utf8ToUtf16(form);
        EXPECT_NE(converted.find(u'\uFFFD'), std::u16string::npos);
        for (char16_t unit : converted) {
            EXPECT_NE(unit, 0);
            EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF);
        }
    }
}

TEST(JavaStringTest, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', 0xD83D}), "a" + replacement);
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDE00, u'b'}), replacement + "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xDE00, 0xD83D}), replacement + replacement);
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD83D, u'x', 0xDE00}), replacement + "x" + replacement);
}

} // namespace

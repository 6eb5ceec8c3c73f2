#include "words/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DigestCase {
    std::string input;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
TEST(Md5Test, MatchesTheRfc1321TestSuite)
{
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const DigestCase& c : cases) {
        EXPECT_EQ(md5(c.input), c.digest) << '"' << c.input << '"';
    }
}

// Lengths around the 56- and 64-byte padding boundaries, where a second padding block is needed.
TEST(Md5Test, PadsAtTheBlockBoundaries)
{
    const std::pair<size_t, const char*> cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(md5(std::string(c.first, 'a')), c.second) << c.first << " bytes";
    }
}

TEST(Md5Test, HashesBytesBeyondAscii)
{
    // Digests from an independent implementation: "Käse" in UTF-8, and bytes with a zero and 0xff.
    EXPECT_EQ(md5("K\xc3\xa4se"), "889f9fcced62320cb2bb284aaf7e93f2");
    EXPECT_EQ(md5(std::string("a\0b\xff", 4)), "0dd4df5b5be53b9566c53387ec9a7bac");
}

} // namespace

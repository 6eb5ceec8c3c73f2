// Only lengths and the alphabet are checked; the values themselves are never printed.

#include "bridge/HashSalts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares against explicit ASCII ranges, so the result does not depend on the locale. Empty text
// passes, which is why the length is checked separately.
bool lettersAndDigitsOnly(const char* text)
{
    for (const char* c = text; *c; ++c) {
        const bool letter = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z');
        const bool digit = *c >= '0' && *c <= '9';
        if (!letter && !digit) {
            return false;
        }
    }
    return true;
}

TEST(HashSaltsTest, EachSaltHasItsLengthAndOnlyLettersAndDigits)
{
    struct Case {
        const char* name;
        const char* salt;
        std::size_t length;
    };
    const Case cases[] = {
        {"queue", flarion::queueHashSalt(), 82},
        {"request header", flarion::requestHeaderHashSalt(), 86},
        {"response header", flarion::responseHeaderHashSalt(), 91},
    };
    for (const Case& c : cases) {
        // A failure is labelled with the name of the case, and strlen leaves just two numbers to
        // print.
        EXPECT_EQ(std::strlen(c.salt), c.length) << c.name;
        EXPECT_TRUE(lettersAndDigitsOnly(c.salt)) << c.name;
    }
}

} // namespace

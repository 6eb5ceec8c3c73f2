#include "records/TrackFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The meta command's 16-bit length counts the zero byte, so 65534 characters are the most it holds.
TEST(TrackFormatTest, MetaCommandHoldsTextUpToItsLengthField)
{
    struct Case {
        std::size_t textLength;
        bool fits;
    };
    for (const Case c : {Case{0, true}, Case{65534, true}, Case{65535, false}, Case{70000, false}}) {
        SCOPED_TRACE(c.textLength);
        ByteArray out(16);
        const std::string text(c.textLength, 'x');
        EXPECT_EQ(TrackFormat::writeMetaCommand(out, 0x0203, text), c.fits);
        if (!c.fits) {
            EXPECT_EQ(out.getSize(), 0);
            continue;
        }
        ASSERT_EQ(static_cast<std::size_t>(out.getSize()), 4 + c.textLength + 1);
        const unsigned char* bytes = out.getBuffer();
        EXPECT_EQ((bytes[0] << 8) | bytes[1], 0x0203);
        EXPECT_EQ(static_cast<std::size_t>((bytes[2] << 8) | bytes[3]), c.textLength + 1);
        EXPECT_EQ(bytes[out.getSize() - 1], 0);
    }
}

} // namespace

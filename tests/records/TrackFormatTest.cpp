#include "records/TrackFormat.h"

#include "framework/CSMZlibUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

// A gzip track's stream checksum is derived from the CRC that inflating it gave: it must equal the
// checksum read from the bytes themselves wherever the stream starts, and must not hold for another
// track's CRC.
TEST(TrackFormatTest, ChecksumDerivedFromTheInflatedCrcMatchesTheDirectOne)
{
    std::vector<unsigned char> plain(5000);
    std::uint32_t state = 12345;
    for (unsigned char& byte : plain) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    std::vector<unsigned char> packed;
    ASSERT_TRUE(CSMZlibUtil::deflateData(plain.data(), plain.size(), packed));
    std::vector<unsigned char> back;
    std::uint32_t crc = 0;
    ASSERT_TRUE(CSMZlibUtil::inflateData(packed.data(), packed.size(), back, plain.size(), crc));
    ASSERT_EQ(back, plain);
    for (const std::size_t head : {std::size_t(0), std::size_t(1), std::size_t(63), std::size_t(4999), std::size_t(5000)}) {
        SCOPED_TRACE(head);
        const std::uint32_t direct = TrackFormat::checksum(plain.data() + head, plain.size() - head);
        EXPECT_EQ(TrackFormat::checksumAfter(crc, plain.data(), head, plain.size()), direct);
        EXPECT_NE(TrackFormat::checksumAfter(crc ^ 1u, plain.data(), head, plain.size()), direct);
    }
}

} // namespace

// The tracks' checksum is Boost's crc_optimal configured as the standard CRC-32 (the CRC of
// zlib, gzip and PNG), computed over the stream and then over a fixed text.
#include <boost/crc.hpp>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using StandardCrc32 = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0xFFFFFFFF, true, true>;

TEST(CrcTest, StandardCheckValue)
{
    const std::string text = "123456789";
    StandardCrc32 crc;
    crc.process_bytes(text.data(), text.size());
    EXPECT_EQ(crc.checksum(), 0xCBF43926u);

    boost::crc_32_type shorthand;
    shorthand.process_bytes(text.data(), text.size());
    EXPECT_EQ(shorthand.checksum(), 0xCBF43926u);
}

TEST(CrcTest, PiecewiseEqualsZlibOverTheWhole)
{
    std::mt19937 random(5);
    for (std::size_t size : {0u, 1u, 37u, 4096u, 150001u}) {
        std::vector<unsigned char> bytes(size);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(random());
        }
        const std::size_t split = size / 3;
        StandardCrc32 crc;
        crc.process_bytes(bytes.data(), split);
        crc.process_bytes(bytes.data() + split, size - split);
        const uLong whole = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(size));
        EXPECT_EQ(crc.checksum(), static_cast<std::uint32_t>(whole)) << "size " << size;
    }
}

} // namespace

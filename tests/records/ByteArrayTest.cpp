/*
 * Pins down a growable byte buffer in which reads and writes share one cursor. A write puts its
 * bytes at the cursor and makes the position behind them the new size, while a read moves the
 * cursor and leaves the size alone. Filling the buffer leaves the cursor at the end, so a test has
 * to set the position back before it can read the same bytes. Size, capacity and position are
 * separate values: the position may lie beyond the other two, and the next write then has to grow
 * the block.
 */
#include "records/ByteArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the valid bytes from the start up to the size. The cursor plays no part, and spare
// capacity is left out.
Bytes contents(const ByteArray& array)
{
    return Bytes(array.getBuffer(), array.getBuffer() + array.getSize());
}

TEST(ByteArrayTest, WritesAreBigEndian)
{
    // The 2 + 4 + 1 + 4 = 11 bytes do not fit into 4, so the block also grows between these
    // writes.
    ByteArray array(4);
    array.writeShort(0x1234);
    array.writeInt(-2);
    array.writeByte(0x80);
    array.writeInt(0x0A0B0C0D);
    EXPECT_EQ(contents(array), Bytes({0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE, 0x80, 0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(array.getPosition(), 11);
}

TEST(ByteArrayTest, ReadsDecideSignedness)
{
    // Equal bit patterns are read once signed and once unsigned: 0x80 is -128 or 128, and 0xFFFE
    // is -2 or 65534.
    const Bytes bytes = {0x80, 0x80, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE};
    ByteArray array(0);
    array.setData(bytes);
    // setData leaves the cursor behind the data, where reads would give only zeros.
    array.setPosition(0);
    EXPECT_EQ(array.readByte(), -128);
    EXPECT_EQ(array.readUnsignedByte(), 128);
    EXPECT_EQ(array.readShort(), -2);
    EXPECT_EQ(array.readUnsignedShort(), 65534);
    EXPECT_EQ(array.readInt(), -2);
    EXPECT_EQ(array.readUnsignedInt(), 0xFFFFFFFEu);
    EXPECT_EQ(array.getPosition(), 14);
}

// Whatever is written reads back, through a mix of sizes and signs.
TEST(ByteArrayTest, RandomValuesRoundTrip)
{
    // The fixed seed repeats the same values in every run. Three writes take 1 + 2 + 4 = 7 bytes,
    // so most multi-byte values start at unaligned offsets.
    std::mt19937 random(11);
    std::vector<std::uint32_t> values(5000);
    ByteArray array(16);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = random();
        switch (i % 3) {
        case 0: array.writeByte(static_cast<unsigned char>(values[i])); break;
        case 1: array.writeShort(static_cast<unsigned short>(values[i])); break;
        default: array.writeInt(static_cast<int>(values[i])); break;
        }
    }
    array.setPosition(0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        switch (i % 3) {
        // The full 32-bit value was kept, so it is narrowed here just as the write narrowed it.
        case 0: ASSERT_EQ(array.readByte(), static_cast<std::int8_t>(values[i])); break;
        case 1: ASSERT_EQ(array.readShort(), static_cast<std::int16_t>(values[i])); break;
        default: ASSERT_EQ(array.readUnsignedInt(), values[i]); break;
        }
    }
    // The reads must end exactly at the last byte written; a wrong width in a write or a read
    // would leave a difference.
    EXPECT_EQ(array.getPosition(), array.getSize());
}

TEST(ByteArrayTest, WriteAfterRewindTruncates)
{
    ByteArray array(32);
    for (int i = 0; i < 10; ++i) {
        array.writeByte(static_cast<unsigned char>(i));
    }
    array.setPosition(4);
    // The write at position 4 ends at 5, which becomes the size, so the old bytes 5 to 9 are
    // dropped.
    array.writeByte(0xAA);
    EXPECT_EQ(array.getSize(), 5);
    EXPECT_EQ(contents(array), Bytes({0, 1, 2, 3, 0xAA}));
}

TEST(ByteArrayTest, GrowsInLargeSteps)
{
    struct Case {
        int capacity;
        int written;     // bytes written one write at a time
        int atOnce;      // then this many in one write
        int expected;
    };
    // Growth adds 16384 or the length of the write, whichever is larger, and only when the room is
    // too small. With capacity 10, one byte too many gives 10 + 16384 = 16394. A write of 20000
    // gives 10 + 20000 = 20010: the whole length is added, not just the shortfall of 19990. In the
    // last row 16394 bytes fill the grown block exactly, and one more adds a second step.
    const Case cases[] = {
        {10, 10, 0, 10},          // fits exactly
        {10, 11, 0, 16394},       // one step of 16 KiB
        {10, 0, 11, 16394},
        {10, 0, 20000, 20010},    // a larger need grows by the need
        {0, 1, 0, 16384},
        {10, 16394, 1, 32778},
    };
    for (const Case& c : cases) {
        ByteArray array(c.capacity);
        for (int i = 0; i < c.written; ++i) {
            array.writeByte(static_cast<unsigned char>(i));
        }
        const Bytes block(static_cast<std::size_t>(c.atOnce), 0x5A);
        // In rows where atOnce is 0 this must change nothing, neither size nor capacity.
        array.writeBytes(block.data(), c.atOnce);
        EXPECT_EQ(array.getCapacity(), c.expected) << c.capacity << " + " << c.written << " + " << c.atOnce;
        EXPECT_EQ(array.getSize(), c.written + c.atOnce);
        EXPECT_EQ(array.getRemaining(), c.expected - c.written - c.atOnce);
        for (int i = 0; i < c.written; ++i) {
            // Bytes written before the block grew must survive the move.
            ASSERT_EQ(array.getBuffer()[i], static_cast<unsigned char>(i));
        }
    }
}

// The room behind the cursor is taken from the cursor as it is now, not as the last write
// left it: moving past the valid bytes and writing must grow the block, not write outside it.
TEST(ByteArrayTest, WriteAfterMovingThePositionStaysInsideTheBlock)
{
    ByteArray array(8);
    array.writeInt(0x01020304);
    array.readInt();
    array.readInt(); // past the valid bytes, and now past the block of 8
    EXPECT_EQ(array.getPosition(), 12);
    // The cursor is 4 past the block of 8, but the room is reported as 0 and not as -4.
    EXPECT_EQ(array.getRemaining(), 0);
    array.writeInt(0x0A0B0C0D);
    EXPECT_GE(array.getCapacity(), 16);
    // The write covers bytes 12 to 15. The skipped bytes 4 to 11 become valid and must be zero.
    EXPECT_EQ(contents(array), Bytes({1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0x0B, 0x0C, 0x0D}));

    ByteArray far(16);
    // One 16 KiB step would reach only 16400, so growth must count the distance to the cursor as
    // well as the byte to write.
    far.setPosition(100000);
    far.writeByte(7);
    EXPECT_EQ(far.getSize(), 100001);
    EXPECT_GE(far.getCapacity(), 100001);
    EXPECT_EQ(far.getBuffer()[100000], 7);
    EXPECT_EQ(far.getBuffer()[99999], 0);
}

TEST(ByteArrayTest, ReadsPastTheEndGiveZerosAndStillAdvance)
{
    ByteArray array(64);
    array.setData(Bytes({0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(array.getPosition(), 3);
    EXPECT_EQ(array.readUnsignedByte(), 0); // not rewound: already at the end
    EXPECT_EQ(array.getPosition(), 4);

    array.setPosition(1);
    // Two bytes are left, CD and EF. They fill the high end of the value and zeros take the place
    // of the rest.
    EXPECT_EQ(array.readUnsignedInt(), 0xCDEF0000u);
    EXPECT_EQ(array.getPosition(), 5);

    array.setPosition(2);
    // Filled with ones so that the test can tell zeros written by readBytes from bytes it left
    // untouched.
    unsigned char out[6] = {1, 1, 1, 1, 1, 1};
    array.readBytes(out, 6);
    EXPECT_EQ(Bytes(out, out + 6), Bytes({0xEF, 0, 0, 0, 0, 0}));
    EXPECT_EQ(array.getPosition(), 8);
    array.readBytes(out, 0);
    EXPECT_EQ(array.getPosition(), 8);

    // Far past the block, and up to the cursor's limit, where it stays.
    array.setPosition(2147483645);
    EXPECT_EQ(array.readUnsignedInt(), 0u);
    EXPECT_EQ(array.getPosition(), 2147483647);
    EXPECT_EQ(array.readShort(), 0);
    EXPECT_EQ(array.getPosition(), 2147483647);
    EXPECT_EQ(array.getSize(), 3);

    array.setPosition(-5);
    // A negative position becomes 0.
    EXPECT_EQ(array.getPosition(), 0);
    EXPECT_EQ(array.readUnsignedByte(), 0xAB);
}

TEST(ByteArrayTest, GrowthPastTheCursorLimitThrows)
{
    ByteArray array(4);
    array.setPosition(2147483647);
    // The end of this write would be one above the largest int. The exception must come before any
    // member changes, so size and capacity are checked afterwards.
    EXPECT_THROW(array.writeByte(1), std::bad_alloc);
    EXPECT_EQ(array.getSize(), 0);
    EXPECT_EQ(array.getCapacity(), 4);
}

TEST(ByteArrayTest, ClearKeepsTheBlock)
{
    ByteArray array(100);
    array.writeInt(5);
    array.clear();
    EXPECT_EQ(array.getSize(), 0);
    EXPECT_EQ(array.getPosition(), 0);
    EXPECT_EQ(array.getCapacity(), 100);
    EXPECT_EQ(array.getRemaining(), 100);
}

TEST(ByteArrayTest, AppendCopiesBehindTheLastValidByte)
{
    ByteArray array(4);
    array.setData(Bytes({1, 2, 3}));
    array.setPosition(1);
    ByteArray other(2);
    other.setData(Bytes({7, 8, 9, 10}));
    other.setPosition(0);

    array.append(other);
    EXPECT_EQ(contents(array), Bytes({1, 2, 3, 7, 8, 9, 10}));
    EXPECT_EQ(array.getPosition(), 5); // the cursor moves by the count, wherever it was
    EXPECT_EQ(array.getCapacity(), 4 + 16384);

    // Source and target are the same array with its cursor at 5, yet all 7 bytes are copied:
    // append ignores where the source's cursor stands. The position moves to 5 + 7 = 12 while the
    // size becomes 14.
    array.append(array);
    EXPECT_EQ(contents(array), Bytes({1, 2, 3, 7, 8, 9, 10, 1, 2, 3, 7, 8, 9, 10}));
    EXPECT_EQ(array.getPosition(), 12);

    ByteArray empty(8);
    array.append(empty);
    EXPECT_EQ(array.getSize(), 14);

    // The source grows the block even when it is this array and must move.
    ByteArray self(4);
    self.setData(Bytes({4, 5, 6, 7}));
    self.append(self);
    EXPECT_EQ(contents(self), Bytes({4, 5, 6, 7, 4, 5, 6, 7}));
}

TEST(ByteArrayTest, CopyContentsAndClone)
{
    ByteArray source(4);
    source.setData(Bytes({1, 2, 3, 4, 5, 6}));
    source.setPosition(2);

    ByteArray target(2);
    target.setData(Bytes({9, 9}));
    target.copyContents(source);
    EXPECT_EQ(contents(target), contents(source));
    // The cursor is copied along with the bytes, so the next read returns the third byte.
    EXPECT_EQ(target.getPosition(), 2);
    EXPECT_EQ(target.readUnsignedByte(), 3);

    ByteArray empty(50);
    // An empty source leaves the target as it was, whereas a clone of an empty array is empty.
    target.copyContents(empty);
    EXPECT_EQ(contents(target), contents(source));

    const std::unique_ptr<ByteArray> copy = source.clone();
    EXPECT_EQ(copy->getCapacity(), source.getCapacity());
    EXPECT_EQ(contents(*copy), contents(source));
    EXPECT_EQ(copy->getPosition(), 2);
    // Written at the copied position 2, this cuts the copy to 3 bytes; the source must keep its 6.
    copy->writeByte(0);
    EXPECT_EQ(source.getSize(), 6); // never shared

    const std::unique_ptr<ByteArray> emptyCopy = empty.clone();
    EXPECT_EQ(emptyCopy->getSize(), 0);
    EXPECT_EQ(emptyCopy->getCapacity(), 50);
}

TEST(ByteArrayTest, SetDataReplacesOrIgnoresNothing)
{
    ByteArray array(8);
    array.setData(Bytes({1, 2, 3, 4}));
    // An empty vector, a null pointer with length 0 and a negative length are each ignored, and
    // the old bytes stay.
    array.setData(Bytes());
    array.setData(nullptr, 0);
    array.setData("xy", -1);
    EXPECT_EQ(contents(array), Bytes({1, 2, 3, 4}));

    const unsigned char raw[] = {5, 6, 7, 8, 9};
    array.setData(raw, 5);
    EXPECT_EQ(contents(array), Bytes({5, 6, 7, 8, 9}));
    EXPECT_EQ(array.getPosition(), 5);

    // Lengths of zero or less write nothing and do not cut the array at the cursor.
    array.writeBytes(raw, 0);
    array.writeBytes(nullptr, -3);
    EXPECT_EQ(array.getSize(), 5);
}

} // namespace

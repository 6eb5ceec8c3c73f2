/*
 * Keeps a growable block of bytes with one cursor, position, shared by reads and writes; numbers
 * are stored highest byte first. Reads past length give zeros and still move the cursor. The write
 * methods pass through store(), which makes room and then sets length to the cursor, so a write in
 * the middle drops the bytes behind it. append() instead adds at length, wherever the cursor is. A
 * block that cannot grow enough is reported by std::bad_alloc.
 */
#include "records/ByteArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::int64_t kGrowthStep = 16384;
constexpr std::int64_t kMaxBytes = std::numeric_limits<int>::max();

} // namespace

ByteArray::ByteArray(int initialCapacity)
{
    if (initialCapacity > 0) {
        data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(initialCapacity)));
        if (data == nullptr) {
            throw std::bad_alloc();
        }
        capacity = initialCapacity;
    }
}

ByteArray::~ByteArray()
{
    std::free(data);
}

int ByteArray::getRemaining() const
{
    // Counts to the end of the block, not of the valid bytes: capacity 100 and position 4 give 96
    // even when length is 10.
    return std::max(capacity - position, 0);
}

void ByteArray::clear()
{
    // The block and its capacity are kept for reuse.
    length = 0;
    position = 0;
}

std::uint8_t ByteArray::byteAt(std::int64_t index) const
{
    return index < length ? data[index] : 0;
}

void ByteArray::advance(int count)
{
    // Added in 64 bits and capped, so repeated reads past the end cannot overflow the cursor.
    position = static_cast<int>(std::min<std::int64_t>(std::int64_t(position) + count, kMaxBytes));
}

std::int8_t ByteArray::readByte()
{
    return static_cast<std::int8_t>(readUnsignedByte());
}

std::uint8_t ByteArray::readUnsignedByte()
{
    const std::uint8_t value = byteAt(position);
    advance(1);
    return value;
}

std::int16_t ByteArray::readShort()
{
    return static_cast<std::int16_t>(readUnsignedShort());
}

std::uint16_t ByteArray::readUnsignedShort()
{
    // A 64-bit index keeps at + 1 from overflowing when the cursor stands at its cap. Bytes 0x12
    // 0x34 give 0x1234.
    const std::int64_t at = position;
    const std::uint16_t value = static_cast<std::uint16_t>((byteAt(at) << 8) | byteAt(at + 1));
    advance(2);
    return value;
}

std::int32_t ByteArray::readInt()
{
    return static_cast<std::int32_t>(readUnsignedInt());
}

std::uint32_t ByteArray::readUnsignedInt()
{
    const std::int64_t at = position;
    // The bytes are widened to unsigned first, because a byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    const std::uint32_t value = (std::uint32_t(byteAt(at)) << 24) | (std::uint32_t(byteAt(at + 1)) << 16)
        | (std::uint32_t(byteAt(at + 2)) << 8) | std::uint32_t(byteAt(at + 3));
    advance(4);
    return value;
}

void ByteArray::readBytes(void* destination, int count)
{
    if (count <= 0) {
        return;
    }
    unsigned char* out = static_cast<unsigned char*>(destination);
    // With length 10, position 8 and count 4, two bytes are copied and two zeroed below. A cursor
    // past length makes the difference negative, which clamps to 0.
    const int available = static_cast<int>(std::clamp<std::int64_t>(std::int64_t(length) - position, 0, count));
    if (available > 0) {
        std::memcpy(out, data + position, static_cast<std::size_t>(available));
    }
    std::memset(out + available, 0, static_cast<std::size_t>(count - available));
    advance(count);
}

void ByteArray::ensureRoom(std::int64_t offset, std::int64_t needed)
{
    // Capacity 100 with offset 90 and 20 bytes needed requires 110, and the block grows to 16484.
    const std::int64_t required = offset + needed;
    if (required <= capacity) {
        return;
    }
    // Large steps, so that a long recording does not reallocate on every command; never less
    // than the cursor needs, even when it has been moved past the block.
    const std::int64_t grown = std::max(std::int64_t(capacity) + std::max(needed, kGrowthStep), required);
    if (grown > kMaxBytes) {
        throw std::bad_alloc();
    }
    // realloc leaves the old block alive on failure, so data is replaced only after the check.
    void* block = std::realloc(data, static_cast<std::size_t>(grown));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    data = static_cast<unsigned char*>(block);
    capacity = static_cast<int>(grown);
}

void ByteArray::checkBufferSize(int needed)
{
    ensureRoom(position, std::max(needed, 0));
}

void ByteArray::store(const unsigned char* bytes, int count)
{
    // Comes first, since growing may move the block that data points to.
    checkBufferSize(count);
    // A cursor moved past the valid bytes leaves a gap; it reads as zeros, not as stale memory.
    if (position > length) {
        std::memset(data + length, 0, static_cast<std::size_t>(position - length));
    }
    std::memcpy(data + position, bytes, static_cast<std::size_t>(count));
    position += count;
    // With length 10 and position 4, writing two bytes leaves length 6.
    length = position;
}

void ByteArray::writeByte(unsigned char value)
{
    store(&value, 1);
}

void ByteArray::writeShort(unsigned short value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    store(bytes, 2);
}

void ByteArray::writeInt(int value)
{
    // Unsigned bits make the shifts plain: -2 is stored as FF FF FF FE.
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    store(bytes, 4);
}

void ByteArray::writeBytes(const void* source, int count)
{
    if (count <= 0) {
        return;
    }
    store(static_cast<const unsigned char*>(source), count);
}

void ByteArray::append(const ByteArray& other)
{
    // Taken before length changes, so an array of 10 bytes appended to itself becomes 20.
    const int count = other.length;
    if (count <= 0) {
        return;
    }
    ensureRoom(length, count);
    // Read the source only now: growth may have moved it when it is this array.
    std::memcpy(data + length, other.data, static_cast<std::size_t>(count));
    length += count;
    // The cursor moves on by the same count, and ends at length only if it stood there before.
    advance(count);
}

void ByteArray::copyContents(const ByteArray& source)
{
    // An empty source leaves this array unchanged, and copying onto itself must stop before
    // clear() discards the contents.
    if (source.length == 0 || &source == this) {
        return;
    }
    clear();
    ensureRoom(0, source.length);
    std::memcpy(data, source.data, static_cast<std::size_t>(source.length));
    length = source.length;
    // The copy continues at the source's cursor, not at its start.
    position = source.position;
}

std::unique_ptr<ByteArray> ByteArray::clone() const
{
    auto copy = std::make_unique<ByteArray>(capacity);
    copy->copyContents(*this);
    return copy;
}

void ByteArray::setData(const void* bytes, int count)
{
    if (count <= 0) {
        return;
    }
    clear();
    // This leaves the cursor behind the last byte, so it has to be moved back before the data is
    // read.
    writeBytes(bytes, count);
}

void ByteArray::setData(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty()) {
        return;
    }
    // Checked before the cast below, which would otherwise cut the size down to an int.
    if (bytes.size() > static_cast<std::size_t>(kMaxBytes)) {
        throw std::bad_alloc();
    }
    setData(bytes.data(), static_cast<int>(bytes.size()));
}

// records/ByteArray.h
#pragma once

// The growable byte buffer that drawing and guessing tracks are written to and read from.
// One cursor serves reads and writes; every 16- and 32-bit value is big-endian.
//
// A write stores at the cursor, advances it, and makes the length equal to the cursor (so a
// write after a rewind truncates). The room behind the cursor is always computed from the
// capacity and the cursor at that moment; the block grows by at least 16 KiB at a time.
// Reads never check the length but never touch memory outside the valid bytes either: bytes
// past the length read as 0, and the cursor still advances by the size read, so a parser sees
// the overrun as position > size. The cursor saturates at INT32_MAX.
// Growth that cannot be satisfied (memory, or a capacity past INT32_MAX) throws std::bad_alloc.

#include <cstdint>
#include <memory>
#include <vector>

class ByteArray {
public:
    explicit ByteArray(int capacity);
    ~ByteArray();
    ByteArray(const ByteArray&) = delete;
    ByteArray& operator=(const ByteArray&) = delete;

    unsigned char* getBuffer() { return data; }
    const unsigned char* getBuffer() const { return data; }
    // The number of valid bytes.
    int getSize() const { return length; }
    int getCapacity() const { return capacity; }
    int getPosition() const { return position; }
    // Moves the cursor; a negative position becomes 0. Inline: parsers move it for every operand.
    void setPosition(int newPosition) { position = newPosition < 0 ? 0 : newPosition; }
    // Room behind the cursor before the block must grow (0 when the cursor is past the block).
    int getRemaining() const;

    // Length and cursor to 0; the block stays allocated.
    void clear();

    std::int8_t readByte();
    std::uint8_t readUnsignedByte();
    std::int16_t readShort();
    std::uint16_t readUnsignedShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    // Copies `count` bytes from the cursor (0 past the valid bytes); a count of 0 or less does nothing.
    void readBytes(void* destination, int count);

    void writeByte(unsigned char value);
    void writeShort(unsigned short value);
    void writeInt(int value);
    // A count of 0 or less does nothing.
    void writeBytes(const void* source, int count);

    // Makes sure `needed` bytes fit behind the cursor.
    void checkBufferSize(int needed);

    // Copies all of `other`'s valid bytes behind this array's last valid byte; length and cursor
    // both grow by that count. `other` may be this array.
    void append(const ByteArray& other);
    // Takes over the source's bytes, length and cursor; an empty source changes nothing.
    void copyContents(const ByteArray& source);
    // A new array of the same capacity with the same contents, length and cursor.
    std::unique_ptr<ByteArray> clone() const;

    // Clears the array and writes the bytes, so length = cursor = count afterwards: rewind
    // before reading. A count of 0 or less (an empty vector) does nothing.
    void setData(const void* bytes, int count);
    void setData(const std::vector<unsigned char>& bytes);

private:
    // Grows the block so that `needed` bytes fit from `offset` on.
    void ensureRoom(std::int64_t offset, std::int64_t needed);
    // The valid byte at `index`, or 0 past the length.
    std::uint8_t byteAt(std::int64_t index) const;
    void advance(int count);
    // Stores `count` bytes at the cursor and moves length and cursor past them.
    void store(const unsigned char* bytes, int count);

    int length = 0;
    int position = 0;
    unsigned char* data = nullptr;
    int capacity = 0;
};

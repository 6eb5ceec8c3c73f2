// framework/JsonReader.h
#pragma once

// The recursive-descent reader of JSON text, shared by the document model and the facade. It
// hands what it reads to a builder, so the facade fills its containers straight from the text
// with exactly the rules the document model reads by.
//
// Promises: no read past `length` bytes (the text needs no terminator); at most `kMaxDepth`
// nested containers, so the recursion is bounded; exponents saturate instead of overflowing.
// Failures raise `JsonError`; whatever the builder made so far is the builder's to drop.
//
// A builder provides `Slot top()`, `Slot beginObject(Slot, std::string& name)`,
// `Slot beginArray(Slot, std::string& name)` and `addString(Slot, std::string& name,
// std::string& value)`, `addNumber(Slot, std::string& name, double)`, `addBoolean(Slot,
// std::string& name, bool)`, `addNull(Slot, std::string& name)` and `endContainer(Slot)`, called
// once an object or array is complete; it may move from the strings.

#include "framework/JsonDom.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace jsondom {

template <class Builder>
class JsonReader {
public:
    JsonReader(const char* text, std::size_t length, Builder& builder)
        : pos(text), end(text + length), builder(builder)
    {
    }

    // Reads the first value of the text; what follows it is not examined.
    void read()
    {
        std::string name;
        readValue(builder.top(), name, 0);
    }

private:
    using Slot = typename Builder::Slot;

    [[noreturn]] static void fail(const char* message) { throw JsonError(message); }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void skipSpace()
    {
        while (pos < end && (*pos == ' ' || *pos == '\t' || *pos == '\r' || *pos == '\n'))
            ++pos;
    }

    bool at(char c) const { return pos < end && *pos == c; }

    void readValue(Slot parent, std::string& name, int depth)
    {
        skipSpace();
        if (pos == end)
            fail("unexpected character");
        switch (*pos) {
        case '"': {
            std::string text;
            readString(text);
            builder.addString(parent, name, text);
            return;
        }
        case '-': case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
            builder.addNumber(parent, name, readNumber());
            return;
        case '[':
            if (depth >= kMaxDepth)
                fail("nesting too deep");
            readArray(builder.beginArray(parent, name), depth + 1);
            return;
        case '{':
            if (depth >= kMaxDepth)
                fail("nesting too deep");
            readObject(builder.beginObject(parent, name), depth + 1);
            return;
        case 't':
            readWord("true", 4);
            builder.addBoolean(parent, name, true);
            return;
        case 'f':
            readWord("false", 5);
            builder.addBoolean(parent, name, false);
            return;
        case 'n':
            readWord("null", 4);
            builder.addNull(parent, name);
            return;
        default:
            fail("unexpected character");
        }
    }

    void readWord(const char* word, std::size_t size)
    {
        if (static_cast<std::size_t>(end - pos) < size || std::memcmp(pos, word, size) != 0)
            fail("unexpected character");
        pos += size;
    }

    void readArray(Slot array, int depth)
    {
        ++pos;
        skipSpace();
        if (at(']')) {
            ++pos;
            builder.endContainer(array);
            return;
        }
        std::string noName;
        for (;;) {
            readValue(array, noName, depth);
            skipSpace();
            if (at(',')) {
                ++pos;
                continue;
            }
            if (at(']')) {
                ++pos;
                builder.endContainer(array);
                return;
            }
            fail("expected ']' or ',' after array element");
        }
    }

    void readObject(Slot object, int depth)
    {
        ++pos;
        skipSpace();
        if (at('}')) {
            ++pos;
            builder.endContainer(object);
            return;
        }
        std::string name;
        for (;;) {
            skipSpace();
            name.clear();
            readString(name);
            skipSpace();
            if (!at(':'))
                fail("expected ':' before object value");
            ++pos;
            readValue(object, name, depth);
            skipSpace();
            if (at(',')) {
                ++pos;
                continue;
            }
            if (at('}')) {
                ++pos;
                builder.endContainer(object);
                return;
            }
            fail("expected '}' or ',' after object element");
        }
    }

    // The character at the start is taken for the opening quote without looking at it. The
    // string ends at the next unescaped quote or at the end of the text, a backslash at the
    // very end included.
    void readString(std::string& out)
    {
        if (pos < end)
            ++pos;
        while (pos < end) {
            const char* run = pos;
            while (pos < end && *pos != '"' && *pos != '\\')
                ++pos;
            out.append(run, static_cast<std::size_t>(pos - run));
            if (pos == end)
                return;
            if (*pos++ == '"')
                return;
            if (pos == end)
                return;
            const char c = *pos++;
            switch (c) {
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': readCodePoint(out); break;
            default: out += c; break;
            }
        }
    }

    // Four hex digits at `from`, if the text holds them.
    bool readHex(const char* from, unsigned& code) const
    {
        if (end - from < 4)
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = from[i];
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
            code = code << 4 | digit;
        }
        return true;
    }

    void readCodePoint(std::string& out)
    {
        unsigned code;
        if (!readHex(pos, code))
            fail("bad escaped character");
        pos += 4;
        if (code == 0 || (code >= 0xDC00 && code <= 0xDFFF))
            fail("bad unicode character");
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned second;
            if (end - pos < 2 || pos[0] != '\\' || pos[1] != 'u' || !readHex(pos + 2, second))
                fail("expected second unicode surrogate part");
            pos += 6;
            code = (((code & 0x3FF) << 10) | (second & 0x3FF)) + 0x10000;
        }
        appendUtf8(out, code);
    }

    static void appendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // All digits go into one double mantissa, which is then scaled by the binary powers of ten
    // that make up the exponent. Peers read numbers the same way, so this is kept bit for bit
    // (it is not correctly rounded). Exponent and digit counts saturate at the 32-bit range.
    double readNumber()
    {
        constexpr int64_t kLimit = INT32_MAX;
        double sign = 1;
        if (*pos == '-') {
            sign = -1;
            ++pos;
        }
        if (at('0') && pos + 1 < end && isDigit(pos[1]))
            fail("leading zeros are not allowed");
        double mantissa = 0;
        while (pos < end && isDigit(*pos))
            mantissa = mantissa * 10 + (*pos++ - '0');
        int64_t fractionDigits = 0;
        if (at('.')) {
            ++pos;
            if (pos == end || !isDigit(*pos))
                fail("expected digit after '.'");
            while (pos < end && isDigit(*pos)) {
                mantissa = mantissa * 10 + (*pos++ - '0');
                if (fractionDigits < kLimit)
                    ++fractionDigits;
            }
        }
        int64_t exponent = 0;
        if (at('e') || at('E')) {
            ++pos;
            bool negative = false;
            if (at('+') || at('-'))
                negative = *pos++ == '-';
            if (pos == end || !isDigit(*pos))
                fail("expected digit after 'e' or 'E'");
            while (pos < end && isDigit(*pos)) {
                exponent = exponent * 10 + (*pos++ - '0');
                if (exponent > kLimit)
                    exponent = kLimit;
            }
            if (negative)
                exponent = -exponent;
        }
        double value = sign * mantissa;
        // Zero stays zero and an infinite mantissa (more than about 309 digits) stays infinite:
        // scaling either by a factor that overflowed would give NaN, which no reader expects.
        if (mantissa == 0 || std::isinf(mantissa))
            return value;
        int64_t power = exponent - fractionDigits;
        if (power < -kLimit)
            power = -kLimit;
        uint32_t bits = static_cast<uint32_t>(power < 0 ? -power : power);
        double factor = 10.0;
        while (bits != 0) {
            if (bits & 1)
                value = power > 0 ? value * factor : value / factor;
            bits >>= 1;
            if (bits != 0)
                factor *= factor;
        }
        return value;
    }

    const char* pos;
    const char* const end;
    Builder& builder;
};

} // namespace jsondom
